/*
 * Turns a location into a Document. UrlToPath strips "file:" prefixes, LoadPage reads the file and
 * passes it to ParseHtml with the file's folder, and ResolveImageSizes walks blocks and table
 * cells recursively to give each picture its shown size from the attributes and, when needed, its
 * GIF header. IsLocalPicturePath is a separate test of a picture path's form: drive prefix,
 * colons, leading double separators and reserved device names.
 */
#include "media/html/Page.h"

#include "base/Error.h"
#include "base/FileStream.h"
#include "base/Gbk.h"
#include "base/Path.h"
#include "base/Text.h"
#include "media/html/Gif.h"
#include "media/html/Parser.h"

namespace media::html {

namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

void ResolveImage(ImageRef& image) {
    // The header is read only while both natural sizes are still 0 and the path is non-empty. A
    // file that is not a GIF keeps 0 x 0.
    if (image.natural_width == 0 && image.natural_height == 0 && !image.path.empty()) {
        try {
            // Only the header is needed; GIF keeps the size in its first ten bytes.
            base::FileStream file(image.path, base::FileStream::OpenRead);
            char head[10];
            // Read may return fewer than ten bytes, and only the bytes read are passed on.
            size_t n = file.Read(head, sizeof head);
            int w, h;
            if (ReadGifSize(std::string_view(head, n), w, h)) {
                image.natural_width = w;
                image.natural_height = h;
            }
        } catch (const base::Error&) {
            // A missing picture takes no room unless the page gives its size.
        }
    }
    int nw = image.natural_width, nh = image.natural_height;
    int aw = image.attr_width, ah = image.attr_height;
    // A negative attribute counts as absent, so 0 is a given size. The missing side is scaled with
    // rounding. Example: width 100 on a 30 x 20 picture gives (2000 + 15) / 30 = 67. With no
    // natural size, the missing side is 0.
    if (aw >= 0 && ah >= 0) {
        image.width = aw;
        image.height = ah;
    } else if (aw >= 0) {
        image.width = aw;
        image.height = nw > 0 ? static_cast<int>((static_cast<long long>(aw) * nh + nw / 2) / nw) : 0;
    } else if (ah >= 0) {
        image.height = ah;
        image.width = nh > 0 ? static_cast<int>((static_cast<long long>(ah) * nw + nh / 2) / nh) : 0;
    } else {
        image.width = nw;
        image.height = nh;
    }
}

void ResolveBlocks(std::vector<Block>& blocks) {
    for (Block& b : blocks) {
        for (Line& line : b.lines)
            for (Inline& item : line.items)
                if (item.kind == Inline::Kind::Image) ResolveImage(item.image);
        for (Row& row : b.table.rows)
            for (Cell& cell : row.cells) ResolveBlocks(cell.blocks);
    }
}

bool IsReservedDeviceName(std::string_view name) {
    // The part before the first "." counts, without trailing blanks and dots.
    name = name.substr(0, name.find('.'));
    while (!name.empty() && (name.back() == ' ' || name.back() == '.')) name.remove_suffix(1);
    for (const char* device : {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"})
        if (base::SameText(name, device)) return true;
    // COM and LPT followed by one decimal digit match, COM0 and LPT0 included.
    return name.size() == 4 && (base::SameText(name.substr(0, 3), "COM") || base::SameText(name.substr(0, 3), "LPT")) &&
           name[3] >= '0' && name[3] <= '9';
}

}  // namespace

bool IsLocalPicturePath(std::string_view path) {
    if (path.empty()) return false;
    size_t rest = 0;
    const bool letter = (path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z');
    // Only a drive prefix with a separator is skipped. That lets "C:\" pass the colon test, while
    // "C:x" keeps rest at 0 and fails it.
    if (path.size() >= 3 && letter && path[1] == ':' && IsSeparator(path[2]))
        rest = 3;
    else if (path.size() >= 2 && IsSeparator(path[0]) && IsSeparator(path[1]))
        return false;
    if (path.find(':', rest) != std::string_view::npos) return false;
    // Each name of the path, walked by characters (a GBK trail byte may be 0x5C).
    size_t start = rest;
    // The loop also runs at i == size to test the last name. Stepping by GBK character keeps a
    // 0x5C trail byte from being taken for a separator. Empty names, from doubled or trailing
    // separators, pass.
    for (size_t i = rest; i <= path.size();) {
        if (i == path.size() || IsSeparator(path[i])) {
            if (IsReservedDeviceName(path.substr(start, i - start))) return false;
            start = ++i;
        } else {
            i += base::GbkCharLength(path, i);
        }
    }
    return true;
}

std::string UrlToPath(std::string_view url) {
    // An about: location gives the empty path, which LoadPage turns into the empty document
    // without touching the disk.
    if (base::SameText(url.substr(0, 6), "about:")) return std::string();
    if (!base::SameText(url.substr(0, 5), "file:")) return std::string(url);
    std::string_view rest = url.substr(5);
    size_t separators = 0;
    while (separators < rest.size() && IsSeparator(rest[separators])) ++separators;
    // A separator before a drive ("file:///C:/x", "file:\C:\x") is not part of the path.
    auto drive_after_separator = [](std::string_view r) {
        return r.size() >= 3 && IsSeparator(r[0]) && r[2] == ':' &&
               ((r[1] >= 'A' && r[1] <= 'Z') || (r[1] >= 'a' && r[1] <= 'z'));
    };
    if (separators >= 2) {
        rest.remove_prefix(2);
        if (drive_after_separator(rest)) rest.remove_prefix(1);
    } else if (separators == 1 && drive_after_separator(rest)) {
        rest.remove_prefix(1);
    }
    return std::string(rest);
}

Document LoadPage(std::string_view location) {
    std::string path = UrlToPath(location);
    if (path.empty()) return Document{};
    std::string bytes;
    try {
        bytes = base::ReadFileBytes(path);
    } catch (const base::Error&) {
        return Document{};  // a missing page shows as an empty one
    }
    // The parser gets the page's own folder, presumably for relative references. Image sizes are
    // resolved only after parsing, so every picture is known.
    Document doc = ParseHtml(bytes, base::ExtractFilePath(path));
    ResolveImageSizes(doc);
    return doc;
}

void ResolveImageSizes(Document& doc) { ResolveBlocks(doc.blocks); }

}  // namespace media::html
