#pragma once
// Byte search of our own: the C library's memchr and memcmp are many times slower under Wine
// than natively, and the lookup searches megabytes with them on every request. The answers are
// those of std::string_view::find; GBK character boundaries are the callers' business.
#include <cstddef>
#include <string_view>

namespace base {

// The first position at or after `from` where `needle` starts in `haystack`; npos when there is
// none. An empty needle is found at `from` when `from` <= the haystack's size.
size_t FindBytes(std::string_view haystack, std::string_view needle, size_t from = 0);
// The first position at or after `from` that holds `c`; npos when there is none.
size_t FindByte(std::string_view haystack, char c, size_t from = 0);

}  // namespace base
