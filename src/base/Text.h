#pragma once
#include <string>
#include <string_view>

namespace base {

// Text helpers on GBK bytes. Case-insensitive operations fold only single-byte ASCII letters,
// walking the strings character by character, so that a trail byte (0x40..0x7E looks like
// "@", a letter, "[" or "]") is never folded or matched on its own.

// Removes the characters with codes 0..32 at both ends.
std::string Trim(std::string_view s);
std::string TrimLeft(std::string_view s);
std::string TrimRight(std::string_view s);

// <0, 0, >0 like strcmp on the bytes, with ASCII letters folded to upper case.
int CompareText(std::string_view a, std::string_view b);
bool SameText(std::string_view a, std::string_view b);

// Position of the first case-insensitive match of needle in haystack that starts at a character
// boundary, searching from byte `from` (itself a boundary); npos when there is none. An empty
// needle matches at `from`.
size_t PosText(std::string_view needle, std::string_view haystack, size_t from = 0);
bool ContainsText(std::string_view haystack, std::string_view needle);
// The same, case-sensitive.
size_t PosGbk(std::string_view needle, std::string_view haystack, size_t from = 0);
bool ContainsGbk(std::string_view haystack, std::string_view needle);

// ASCII letters to upper / lower case; other bytes (trail bytes included) unchanged.
std::string UpperCase(std::string_view s);
std::string LowerCase(std::string_view s);

std::string IntToStr(long long value);
// Decimal text, optional sign, surrounding codes 0..32 ignored; false when it is not a number.
bool TryStrToInt(std::string_view text, int& value);
int StrToIntDef(std::string_view text, int fallback);

}  // namespace base
