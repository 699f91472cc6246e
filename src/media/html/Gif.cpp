/*
 * Decodes the first image of a GIF into an RGBA buffer the size of the logical screen. The screen
 * size is checked first. The bytes are then walked with a bounds-checked Reader through the
 * optional global colour table and extension blocks, where only the graphic-control transparency
 * index is kept. The first image descriptor's LZW data is decoded, and its indices are placed
 * through the active palette, following the interlaced row order when the image is interlaced.
 */
#include "media/html/Gif.h"

#include <algorithm>
#include <string>

#include "base/PictureSize.h"

namespace media::html {

namespace {

// Every read is bounded: the reads return -1 and Skip stops at the end, so a cut file never reads
// past the buffer.
class Reader {
public:
    explicit Reader(std::string_view b) : b_(b) {}
    bool Has(size_t n) const { return pos_ + n <= b_.size(); }
    int U8() { return Has(1) ? static_cast<unsigned char>(b_[pos_++]) : -1; }
    int U16() {
        if (!Has(2)) return -1;
        int v = static_cast<unsigned char>(b_[pos_]) | (static_cast<unsigned char>(b_[pos_ + 1]) << 8);
        pos_ += 2;
        return v;
    }
    void Skip(size_t n) { pos_ = std::min(b_.size(), pos_ + n); }
    // Data sub-blocks up to the empty one; appended to `out` when given.
    bool SubBlocks(std::string* out) {
        while (true) {
            int n = U8();
            if (n < 0) return false;
            if (n == 0) return true;
            size_t take = std::min<size_t>(static_cast<size_t>(n), b_.size() - pos_);
            if (out != nullptr) out->append(b_.substr(pos_, take));
            pos_ += take;
            if (take < static_cast<size_t>(n)) return false;
        }
    }
    bool ReadColors(int count, std::vector<std::uint8_t>& rgb) {
        // `count` entries of three bytes, red, green and blue; it fails without moving if they are
        // not all there.
        if (!Has(static_cast<size_t>(count) * 3)) return false;
        rgb.assign(b_.begin() + static_cast<std::ptrdiff_t>(pos_), b_.begin() + static_cast<std::ptrdiff_t>(pos_ + count * 3));
        pos_ += static_cast<size_t>(count) * 3;
        return true;
    }

private:
    std::string_view b_;
    size_t pos_ = 0;
};

// Variable-length LZW codes, least significant bit first, as GIF packs them. Stops at the end
// code, at the end of the data, or when `count` indices have come.
std::vector<std::uint8_t> Lzw(std::string_view data, int minCodeSize, size_t count) {
    // The output never grows past `count`, which callers set to the frame's pixel count.
    std::vector<std::uint8_t> out;
    out.reserve(count);
    // Code sizes above 11 would start past the 12-bit table limit.
    if (minCodeSize < 1 || minCodeSize > 11) return out;
    // For example, minCodeSize 8 gives clear 256 and end 257; new codes start at 258 with 9-bit
    // codes.
    const int clear = 1 << minCodeSize, end = clear + 1;
    // Entries below `clear` are the single colours; the ones above hold a prefix code and a last
    // byte.
    std::vector<std::uint16_t> prefix(4096);
    std::vector<std::uint8_t> suffix(4096), stack(4097);
    int size = minCodeSize + 1, next = end + 1, previous = -1;
    std::uint8_t first = 0;
    std::uint32_t bits = 0;
    int nbits = 0;
    size_t pos = 0;
    for (int i = 0; i < clear; ++i) suffix[static_cast<size_t>(i)] = static_cast<std::uint8_t>(i);
    while (out.size() < count) {
        // Bytes enter the bit buffer at its top, so codes come out of the low bits first.
        while (nbits < size && pos < data.size()) {
            bits |= static_cast<std::uint32_t>(static_cast<unsigned char>(data[pos++])) << nbits;
            nbits += 8;
        }
        // When the data runs out in the middle of a code, decoding stops with what it has.
        if (nbits < size) break;
        int code = static_cast<int>(bits & ((1u << size) - 1));
        bits >>= size;
        nbits -= size;
        // A clear code drops every learned code and returns to the starting width.
        if (code == clear) {
            size = minCodeSize + 1;
            next = end + 1;
            previous = -1;
            continue;
        }
        if (code == end) break;
        if (previous < 0) {
            if (code >= clear) break;  // the first code after a clear must be a colour
            out.push_back(static_cast<std::uint8_t>(code));
            first = static_cast<std::uint8_t>(code);
            previous = code;
            continue;
        }
        int c = code;
        size_t sp = 0;
        // A code may name at most the entry being defined now; anything above it stops decoding.
        if (code > next || (code == next && next >= 4096)) break;  // corrupt data
        if (code == next) {
            stack[sp++] = first;  // the "KwKwK" case: the code being defined right now
            c = previous;
        }
        // The chain is walked from the last byte back to its single-colour root, so the stack
        // holds the string reversed.
        while (c >= clear) {
            stack[sp++] = suffix[static_cast<size_t>(c)];
            c = prefix[static_cast<size_t>(c)];
        }
        stack[sp++] = static_cast<std::uint8_t>(c);
        // `first` keeps the string's first byte, needed both for the new entry and for the next
        // KwKwK case.
        first = static_cast<std::uint8_t>(c);
        while (sp > 0 && out.size() < count) out.push_back(stack[--sp]);
        // Once 4096 entries exist, the table stays frozen until a clear code.
        if (next < 4096) {
            prefix[static_cast<size_t>(next)] = static_cast<std::uint16_t>(previous);
            suffix[static_cast<size_t>(next)] = first;
            ++next;
            // The width grows by one bit when the next code no longer fits, for example from 9 to
            // 10 bits at 512, up to 12 bits.
            if (next == (1 << size) && size < 12) ++size;
        }
        previous = code;
    }
    return out;
}

}  // namespace

bool ReadGifSize(std::string_view bytes, int& width, int& height) {
    // The signature takes 6 bytes and the screen size the next 4, both fields little-endian.
    if (bytes.size() < 10 || (bytes.substr(0, 6) != "GIF87a" && bytes.substr(0, 6) != "GIF89a")) return false;
    auto u16 = [&](size_t i) {
        return static_cast<unsigned char>(bytes[i]) | (static_cast<unsigned char>(bytes[i + 1]) << 8);
    };
    width = u16(6);
    height = u16(8);
    // The size is valid only within the limits the picture code allows.
    return base::PictureSizeAllowed(width, height);
}

bool DecodeGif(std::string_view bytes, GifImage& image) {
    int width, height;
    if (!ReadGifSize(bytes, width, height)) return false;
    Reader r(bytes);
    r.Skip(10);
    // The packed screen byte: bit 7 means a global colour table follows, and the low three bits
    // give its size.
    int packed = r.U8();
    r.Skip(2);  // background index, aspect ratio
    if (packed < 0) return false;
    std::vector<std::uint8_t> global;
    // The table holds 2 << n entries: n = 0 gives 2 colours, n = 7 gives 256.
    if ((packed & 0x80) != 0 && !r.ReadColors(2 << (packed & 7), global)) return false;
    int transparent = -1;
    // Blocks are read until the first image; a trailer or any unknown block before it means there
    // is no picture.
    while (true) {
        int kind = r.U8();
        if (kind < 0 || kind == 0x3B) return false;  // no frame before the end
        if (kind == 0x21) {
            int label = r.U8();
            // Only the graphic control extension is read, for its transparency flag and index;
            // every extension's sub-blocks are then skipped.
            if (label == 0xF9) {
                int n = r.U8();
                int flags = r.U8();
                r.Skip(2);  // delay
                int index = r.U8();
                // The block must hold at least its 4 fixed bytes, and any extra bytes are skipped.
                if (n < 4 || index < 0) return false;
                r.Skip(static_cast<size_t>(n - 4));
                if ((flags & 1) != 0) transparent = index;
            }
            if (!r.SubBlocks(nullptr)) return false;
            continue;
        }
        // Anything other than an image descriptor at this point fails the decode.
        if (kind != 0x2C) return false;
        int left = r.U16(), top = r.U16(), w = r.U16(), h = r.U16(), flags = r.U8();
        if (left < 0 || top < 0 || w < 0 || h < 0 || flags < 0) return false;
        // The frame's indices are held whole before they are placed: it is bounded as the screen is.
        if (w > 0 && h > 0 && !base::PictureSizeAllowed(w, h)) return false;
        std::vector<std::uint8_t> local;
        if ((flags & 0x80) != 0 && !r.ReadColors(2 << (flags & 7), local)) return false;
        // A local table replaces the global one for this image only.
        const std::vector<std::uint8_t>& palette = local.empty() ? global : local;
        int min_code = r.U8();
        std::string data;
        r.SubBlocks(&data);  // a cut file keeps what it has
        // A frame with zero width or height gives no indices, and the canvas stays empty.
        std::vector<std::uint8_t> indices = Lzw(data, min_code, static_cast<size_t>(w) * static_cast<size_t>(h));

        image.width = width;
        image.height = height;
        // Pixels the image does not cover, or marks transparent, stay 0 in all four channels.
        image.rgba.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0);
        // Interlaced rows come in four passes: every 8th from 0, every 8th from 4, every 4th
        // from 2, every 2nd from 1.
        std::vector<int> rows;
        // For example, with h = 10 the order is 0, 8, then 4, then 2, 6, then 1, 3, 5, 7, 9.
        if ((flags & 0x40) != 0) {
            const int starts[] = {0, 4, 2, 1}, steps[] = {8, 8, 4, 2};
            for (int pass = 0; pass < 4; ++pass)
                for (int y = starts[pass]; y < h; y += steps[pass]) rows.push_back(y);
        } else {
            for (int y = 0; y < h; ++y) rows.push_back(y);
        }
        for (size_t i = 0; i < indices.size(); ++i) {
            // Index i lands at column i mod w of the i / w-th row in `rows`, which maps the
            // interlaced order back to screen rows.
            int fy = rows[i / static_cast<size_t>(w)], fx = static_cast<int>(i % static_cast<size_t>(w));
            int x = left + fx, y = top + fy;
            int index = indices[i];
            // Parts of the image beyond the screen are clipped.
            if (x >= width || y >= height || index == transparent) continue;
            // An index past the end of the palette, or any index when there is no palette, leaves
            // that pixel empty.
            if (static_cast<size_t>(index) * 3 + 2 >= palette.size()) continue;
            std::uint8_t* px = &image.rgba[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
            px[0] = palette[static_cast<size_t>(index) * 3];
            px[1] = palette[static_cast<size_t>(index) * 3 + 1];
            px[2] = palette[static_cast<size_t>(index) * 3 + 2];
            px[3] = 255;
        }
        // Only the first image is decoded; later frames are never read.
        return true;
    }
}

}  // namespace media::html
