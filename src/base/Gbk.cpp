/*
 * Converts text between GBK (code page 936), UTF-16 and UTF-8. The GBK directions split the input
 * into runs that the platform converter takes in one call: MultiByteToWideChar and
 * WideCharToMultiByte on Windows, or iconv through UTF-8 natively. When the platform rejects a
 * run, it is retried character by character, so one unmapped character affects only itself.
 * Characters that cannot be converted become U+FFFD towards Unicode and "?" towards GBK. The UTF-8
 * and UTF-16 coders are written out here, and the native runs and wide-string helpers build on
 * them.
 */
#include "base/Gbk.h"

#ifdef _WIN32
#include <windows.h>
#include "base/WideText.h"
#else
#include <iconv.h>
#endif

namespace base {

namespace {

// U+FFFD, the Unicode replacement character, marks input that has no conversion.
constexpr char16_t kReplacement = 0xFFFD;
constexpr unsigned kGbkCodePage = 936;

bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

void AppendUtf16(std::u16string& out, char32_t cp) {
    if (cp < 0x10000) {
        out += static_cast<char16_t>(cp);
    } else {
        // Above U+FFFF, a surrogate pair carries the 20 bits left after subtracting 0x10000. For
        // 0x1F600 that leaves 0xF600, so the high unit is 0xD800 + 0x3D = 0xD83D and the low unit
        // is 0xDC00 + 0x200 = 0xDE00.
        cp -= 0x10000;
        out += static_cast<char16_t>(0xD800 + (cp >> 10));
        out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
    }
}

// Length in UTF-16 units of the code point at text[pos]; a lone surrogate counts as one.
size_t Utf16CharLength(std::u16string_view text, size_t pos) {
    // The bounds check keeps a high surrogate at the end of the text from reading past it.
    if (IsHighSurrogate(text[pos]) && pos + 1 < text.size() && IsLowSurrogate(text[pos + 1])) return 2;
    return 1;
}

// Strict converters for a run of well-formed characters: false when the platform's table has
// no mapping for some character in the run; then the caller retries character by character.
#ifdef _WIN32

bool DecodeRun(std::string_view gbk, std::u16string& out) {
    // MB_ERR_INVALID_CHARS makes the call fail instead of substituting, so an unmapped pair
    // reaches the fallback. The first call measures; the second writes in place after what out
    // already holds.
    int n = MultiByteToWideChar(kGbkCodePage, MB_ERR_INVALID_CHARS, gbk.data(), static_cast<int>(gbk.size()),
                                nullptr, 0);
    if (n <= 0) return false;
    size_t start = out.size();
    out.resize(start + static_cast<size_t>(n));
    MultiByteToWideChar(kGbkCodePage, MB_ERR_INVALID_CHARS, gbk.data(), static_cast<int>(gbk.size()),
                        reinterpret_cast<wchar_t*>(&out[start]), n);
    return true;
}

bool EncodeRun(std::u16string_view text, std::string& out) {
    const wchar_t* src = reinterpret_cast<const wchar_t*>(text.data());
    int srcLen = static_cast<int>(text.size());
    BOOL usedDefault = FALSE;
    // WC_NO_BEST_FIT_CHARS stops the system from swapping in a look-alike, and usedDefault reports
    // any character it had to replace; either way the run counts as failed.
    int n = WideCharToMultiByte(kGbkCodePage, WC_NO_BEST_FIT_CHARS, src, srcLen, nullptr, 0, nullptr, &usedDefault);
    if (n <= 0 || usedDefault) return false;
    size_t start = out.size();
    out.resize(start + static_cast<size_t>(n));
    WideCharToMultiByte(kGbkCodePage, WC_NO_BEST_FIT_CHARS, src, srcLen, &out[start], n, nullptr, &usedDefault);
    return !usedDefault;
}

#else

// One converter per thread and direction: iconv descriptors keep state and are not shared.
class Converter {
public:
    Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
    ~Converter() {
        // The value -1 is what iconv_open returns on failure; such a converter then fails every
        // conversion.
        if (cd_ != reinterpret_cast<iconv_t>(-1)) iconv_close(cd_);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    bool Convert(std::string_view in, std::string& out) {
        if (cd_ == reinterpret_cast<iconv_t>(-1)) return false;
        // Resets any shift state left by an earlier call, so each conversion starts fresh.
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        // Four output bytes per input byte plus a margin is enough in either direction: a two-byte
        // GBK character becomes at most three UTF-8 bytes, and a UTF-8 character never grows in
        // GBK.
        std::string buffer(in.size() * 4 + 8, '\0');
        char* src = const_cast<char*>(in.data());
        size_t srcLeft = in.size();
        char* dst = buffer.data();
        size_t dstLeft = buffer.size();
        // Input left over, as when it ends inside a character, counts as failure just like a byte
        // iconv cannot map.
        if (iconv(cd_, &src, &srcLeft, &dst, &dstLeft) == static_cast<size_t>(-1) || srcLeft != 0) return false;
        out.append(buffer.data(), buffer.size() - dstLeft);
        return true;
    }

private:
    iconv_t cd_;
};

bool DecodeRun(std::string_view gbk, std::u16string& out) {
    // thread_local gives each thread its own descriptor, made on first use and closed when the
    // thread exits.
    thread_local Converter toUtf8("UTF-8", "CP936");
    std::string utf8;
    if (!toUtf8.Convert(gbk, utf8)) return false;
    out += Utf8ToUtf16(utf8);
    return true;
}

bool EncodeRun(std::u16string_view text, std::string& out) {
    thread_local Converter fromUtf8("CP936", "UTF-8");
    for (char16_t c : text)
        if (IsHighSurrogate(c) || IsLowSurrogate(c)) return false;  // GBK has nothing outside the BMP
    // The UTF-16 run goes through UTF-8 because this converter is opened from UTF-8.
    return fromUtf8.Convert(Utf16ToUtf8(text), out);
}

#endif

}  // namespace

std::u16string GbkToUtf16(std::string_view gbk) {
    std::u16string out;
    out.reserve(gbk.size());
    size_t i = 0;
    while (i < gbk.size()) {
        // A run of well-formed characters goes to the platform in one call.
        size_t runEnd = i;
        // A run grows over ASCII bytes and whole two-byte characters, and stops where
        // GbkCharLength reports a lone byte of 0x80 or above.
        while (runEnd < gbk.size()) {
            unsigned char c = static_cast<unsigned char>(gbk[runEnd]);
            size_t n = GbkCharLength(gbk, runEnd);
            if (n == 1 && c >= 0x80) break;
            runEnd += n;
        }
        if (runEnd > i) {
            std::string_view run = gbk.substr(i, runEnd - i);
            if (!DecodeRun(run, out)) {
                // In the fallback, every single byte inside a run is ASCII and is copied as is.
                // Each two-byte character is decoded on its own, and one with no mapping becomes
                // U+FFFD.
                for (size_t k = 0; k < run.size();) {
                    size_t n = GbkCharLength(run, k);
                    if (n == 1) {
                        out += static_cast<char16_t>(static_cast<unsigned char>(run[k]));
                    } else if (!DecodeRun(run.substr(k, 2), out)) {
                        out += kReplacement;
                    }
                    k += n;
                }
            }
            i = runEnd;
        }
        if (i < gbk.size()) {
            // A high byte that starts no character. 0x80 is the euro sign in code page 936.
            out += static_cast<unsigned char>(gbk[i]) == 0x80 ? char16_t(0x20AC) : kReplacement;
            ++i;
        }
    }
    return out;
}

std::string Utf16ToGbk(std::u16string_view text) {
    std::string out;
    // Each UTF-16 unit yields at most two GBK bytes, so this reserve covers the usual result.
    out.reserve(text.size() * 2);
    size_t i = 0;
    while (i < text.size()) {
        size_t runEnd = i;
        while (runEnd < text.size() && !IsHighSurrogate(text[runEnd]) && !IsLowSurrogate(text[runEnd])) ++runEnd;
        if (runEnd > i) {
            std::u16string_view run = text.substr(i, runEnd - i);
            std::string encoded;
            if (EncodeRun(run, encoded)) {
                out += encoded;
            } else {
                // The per-character retry copies ASCII directly, encodes other characters one at a
                // time, and writes "?" for each that has no GBK form.
                for (char16_t c : run) {
                    if (c < 0x80) {
                        out += static_cast<char>(c);
                        continue;
                    }
                    encoded.clear();
                    out += EncodeRun(std::u16string_view(&c, 1), encoded) ? encoded : std::string("?");
                }
            }
            i = runEnd;
        }
        if (i < text.size()) {
            // A surrogate pair or a lone surrogate: nothing in GBK.
            out += '?';
            // A full pair is skipped as one character, so it yields one "?", not two.
            i += Utf16CharLength(text, i);
        }
    }
    return out;
}

std::u16string Utf8ToUtf16(std::string_view utf8) {
    std::u16string out;
    out.reserve(utf8.size());
    size_t i = 0;
    while (i < utf8.size()) {
        unsigned char c = static_cast<unsigned char>(utf8[i]);
        if (c < 0x80) {
            out += c;
            ++i;
            continue;
        }
        size_t need = 0;
        char32_t cp = 0;
        char32_t minimum = 0;
        // Lead bytes C0, C1 and F5 to FF are left out because they can only start overlong or
        // out-of-range forms, so they fall to the replacement path.
        if (c >= 0xC2 && c <= 0xDF) {
            need = 1, cp = c & 0x1F, minimum = 0x80;
        } else if (c >= 0xE0 && c <= 0xEF) {
            need = 2, cp = c & 0x0F, minimum = 0x800;
        } else if (c >= 0xF0 && c <= 0xF4) {
            need = 3, cp = c & 0x07, minimum = 0x10000;
        }
        // The index i + need must still reach the last continuation byte; a sequence cut off by
        // the end of the text fails here.
        bool ok = need > 0 && i + need < utf8.size();
        if (ok) {
            for (size_t k = 1; k <= need; ++k) {
                unsigned char t = static_cast<unsigned char>(utf8[i + k]);
                if ((t & 0xC0) != 0x80) {
                    ok = false;
                    break;
                }
                cp = (cp << 6) | (t & 0x3F);
            }
        }
        // Rejects overlong forms, values above U+10FFFF and encoded surrogates; for example, E0 80
        // 80 decodes to 0, which is below the 0x800 minimum.
        if (ok && (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))) ok = false;
        // A truncated "\xE4\xB8" at the end gives two U+FFFD: the lead byte fails, and then 0xB8
        // is not a lead byte either.
        if (!ok) {
            out += kReplacement;  // one per bad byte; the next byte starts afresh
            ++i;
            continue;
        }
        AppendUtf16(out, cp);
        i += need + 1;
    }
    return out;
}

std::string Utf16ToUtf8(std::u16string_view text) {
    std::string out;
    out.reserve(text.size() * 3);
    for (size_t i = 0; i < text.size();) {
        char32_t cp = text[i];
        size_t n = Utf16CharLength(text, i);
        if (n == 2) {
            // A pair becomes one code point: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 =
            // 0x1F600.
            cp = 0x10000 + ((cp - 0xD800) << 10) + (text[i + 1] - 0xDC00);
        } else if (IsHighSurrogate(text[i]) || IsLowSurrogate(text[i])) {
            // A lone surrogate is written as U+FFFD, three bytes, so the output stays well-formed
            // UTF-8.
            cp = kReplacement;
        }
        i += n;
        // The branches emit one to four bytes by range; U+00E9 falls in the second and becomes C3
        // A9.
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (cp >> 18));
            out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }
    return out;
}

// Both combined helpers go through UTF-16, so they share its rules: "?" towards GBK and U+FFFD
// towards Unicode.
std::string GbkToUtf8(std::string_view gbk) { return Utf16ToUtf8(GbkToUtf16(gbk)); }

std::string Utf8ToGbk(std::string_view utf8) { return Utf16ToGbk(Utf8ToUtf16(utf8)); }

#ifdef _WIN32

std::wstring GbkToWide(std::string_view gbk) {
    std::u16string text = GbkToUtf16(gbk);
    // wchar_t is 16 bits on Windows, so units copy one for one; the reinterpret_cast in WideToGbk
    // relies on the same size.
    return std::wstring(text.begin(), text.end());
}

std::string WideToGbk(std::wstring_view text) {
    return Utf16ToGbk(std::u16string_view(reinterpret_cast<const char16_t*>(text.data()), text.size()));
}

#endif

}  // namespace base
