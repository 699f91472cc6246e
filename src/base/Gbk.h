#pragma once
#include <string>
#include <string_view>

namespace base {

// Conversions between the program's GBK text (Windows code page 936) and Unicode, used at the
// edges only (Win32 W calls, POSIX paths, speech).
//
// Bad input never throws: a GBK byte that does not start a character (0x80, 0xFF, a lead byte
// without a valid trail byte, a pair that maps to nothing) becomes U+FFFD, one per byte or per
// unmapped pair; a malformed UTF-8 byte or a lone surrogate becomes U+FFFD as well; a Unicode
// character that GBK cannot hold becomes "?".
std::u16string GbkToUtf16(std::string_view gbk);
std::string Utf16ToGbk(std::u16string_view text);
std::string GbkToUtf8(std::string_view gbk);
std::string Utf8ToGbk(std::string_view utf8);

std::u16string Utf8ToUtf16(std::string_view utf8);
std::string Utf16ToUtf8(std::u16string_view text);

// Byte length of the GBK character starting at gbk[pos]: 2 for a lead byte (0x81..0xFE) followed
// by a trail byte (0x40..0xFE except 0x7F), otherwise 1. Text helpers walk strings with this so
// that a trail byte is never mistaken for an ASCII letter or bracket.
inline size_t GbkCharLength(std::string_view gbk, size_t pos) {
    unsigned char lead = static_cast<unsigned char>(gbk[pos]);
    if (lead < 0x81 || lead == 0xFF || pos + 1 >= gbk.size()) return 1;
    unsigned char trail = static_cast<unsigned char>(gbk[pos + 1]);
    return (trail >= 0x40 && trail <= 0xFE && trail != 0x7F) ? 2 : 1;
}

}  // namespace base
