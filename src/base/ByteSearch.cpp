/*
 * Finds a byte or a byte string in a view and returns the lowest position at or after `from`, or
 * npos. With SSE2, both functions test sixteen positions per step using unaligned loads that stay
 * inside the haystack, and a byte loop covers the rest. FindBytes hands one-byte needles to
 * FindByte. For longer needles it compares the middle bytes only where the first and last bytes
 * already match.
 */
#include "base/ByteSearch.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace base {

namespace {

constexpr size_t npos = std::string_view::npos;

bool SameBytes(const char* a, const char* b, size_t n) {
    for (size_t i = 0; i < n; ++i)
        if (a[i] != b[i]) return false;
    return true;
}

}  // namespace

size_t FindByte(std::string_view haystack, char c, size_t from) {
    const char* const p = haystack.data();
    const size_t size = haystack.size();
    if (from >= size) return npos;
    size_t i = from;
#if defined(__SSE2__)
    const __m128i wanted = _mm_set1_epi8(c);
    // The loop runs only while a whole 16-byte load fits, so nothing past size is read. The lowest
    // set bit of the mask is the first match.
    for (; i + 16 <= size; i += 16) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
        const unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, wanted)));
        if (mask != 0) return i + static_cast<size_t>(__builtin_ctz(mask));
    }
#endif
    for (; i < size; ++i)
        if (p[i] == c) return i;
    return npos;
}

size_t FindBytes(std::string_view haystack, std::string_view needle, size_t from) {
    const size_t size = haystack.size(), n = needle.size();
    // Written as n > size - from rather than from + n > size, so large values cannot wrap.
    if (from > size || n > size - from) return npos;
    if (n == 0) return from;
    if (n == 1) return FindByte(haystack, needle[0], from);
    const char* const p = haystack.data();
    const char* const q = needle.data();
    // The last position a match can start at.
    const size_t last = size - n;
    size_t i = from;
#if defined(__SSE2__)
    // Sixteen starts at a time: those whose first and last bytes both fit; the rest compared.
    const __m128i first = _mm_set1_epi8(q[0]), final = _mm_set1_epi8(q[n - 1]);
    // The bound i + 15 <= last keeps the second load, whose last byte is i + n + 14, inside the
    // haystack.
    for (; i + 15 <= last; i += 16) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i + n - 1));
        unsigned mask = static_cast<unsigned>(
            _mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(a, first), _mm_cmpeq_epi8(b, final))));
        while (mask != 0) {
            const size_t at = i + static_cast<size_t>(__builtin_ctz(mask));
            if (SameBytes(p + at + 1, q + 1, n - 2)) return at;
            // Clearing the lowest bit tries candidates in order, so the first full match wins.
            mask &= mask - 1;
        }
    }
#endif
    for (; i <= last; ++i)
        if (p[i] == q[0] && p[i + n - 1] == q[n - 1] && SameBytes(p + i + 1, q + 1, n - 2)) return i;
    return npos;
}

}  // namespace base
