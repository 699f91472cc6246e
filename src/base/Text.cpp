/*
 * GBK text helpers that walk strings with GbkCharLength, so that letter folding and matching touch
 * only bytes standing as characters of their own. Find drives both searches through MatchAt, and
 * the fold flag is all that separates PosText from PosGbk. CompareText compares first bytes,
 * folded only when single, then trail bytes; SameText builds on it. TryStrToInt parses in long
 * long and stops early on overflow.
 */
#include "base/Text.h"

#include <climits>

#include "base/Gbk.h"

namespace base {

namespace {

// Every control code and the space count as blank: the codes 0..32 the header names.
bool IsBlank(char c) { return static_cast<unsigned char>(c) <= 32; }

unsigned char FoldUpper(unsigned char c) { return (c >= 'a' && c <= 'z') ? static_cast<unsigned char>(c - 32) : c; }

// True when needle matches haystack at pos; `fold` compares single-byte letters without case.
// Both strings are walked by characters so that the match also ends on a character boundary.
bool MatchAt(std::string_view haystack, size_t pos, std::string_view needle, bool fold) {
    // Callers keep pos <= haystack.size(), so this subtraction cannot wrap.
    if (haystack.size() - pos < needle.size()) return false;
    size_t i = 0;
    while (i < needle.size()) {
        size_t n = GbkCharLength(needle, i);
        size_t m = GbkCharLength(haystack, pos + i);
        // Lengths must agree, so a single-byte needle character never matches the lead byte of a
        // double-byte one.
        if (n != m) return false;
        if (n == 1) {
            unsigned char a = static_cast<unsigned char>(haystack[pos + i]);
            unsigned char b = static_cast<unsigned char>(needle[i]);
            if (fold ? FoldUpper(a) != FoldUpper(b) : a != b) return false;
        } else if (haystack.compare(pos + i, 2, needle, i, 2) != 0) {
            return false;
        }
        i += n;
    }
    return true;
}

size_t Find(std::string_view needle, std::string_view haystack, size_t from, bool fold) {
    if (from > haystack.size()) return std::string_view::npos;
    // The position equal to haystack.size() is tried before the loop stops, which lets an empty
    // needle match at the end. Steps never pass the end, because a length of 2 needs a following
    // byte.
    for (size_t pos = from;; pos += GbkCharLength(haystack, pos)) {
        if (MatchAt(haystack, pos, needle, fold)) return pos;
        if (pos >= haystack.size()) return std::string_view::npos;
    }
}

std::string MapAscii(std::string_view s, bool upper) {
    std::string out(s);
    for (size_t i = 0; i < out.size();) {
        size_t n = GbkCharLength(out, i);
        if (n == 1) {
            char& c = out[i];
            if (upper && c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
            if (!upper && c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
        }
        i += n;
    }
    return out;
}

}  // namespace

std::string Trim(std::string_view s) { return TrimLeft(TrimRight(s)); }

std::string TrimLeft(std::string_view s) {
    size_t start = 0;
    while (start < s.size() && IsBlank(s[start])) ++start;
    return std::string(s.substr(start));
}

std::string TrimRight(std::string_view s) {
    size_t end = s.size();
    while (end > 0 && IsBlank(s[end - 1])) --end;
    return std::string(s.substr(0, end));
}

int CompareText(std::string_view a, std::string_view b) {
    size_t i = 0;
    size_t j = 0;
    while (i < a.size() && j < b.size()) {
        size_t n = GbkCharLength(a, i);
        size_t m = GbkCharLength(b, j);
        // A letter is folded only where it stands as a character of its own.
        unsigned char ca = static_cast<unsigned char>(a[i]);
        unsigned char cb = static_cast<unsigned char>(b[j]);
        if (n == 1) ca = FoldUpper(ca);
        if (m == 1) cb = FoldUpper(cb);
        if (ca != cb) return ca < cb ? -1 : 1;
        // Equal lead bytes of two double-byte characters: the trail bytes decide.
        if (n == 2 && m == 2) {
            unsigned char ta = static_cast<unsigned char>(a[i + 1]);
            unsigned char tb = static_cast<unsigned char>(b[j + 1]);
            if (ta != tb) return ta < tb ? -1 : 1;
        } else if (n != m) {
            // Same first byte, one a lone byte and one a lead byte: the lone one ends first.
            return n < m ? -1 : 1;
        }
        i += n;
        j += m;
    }
    if (i < a.size()) return 1;
    if (j < b.size()) return -1;
    return 0;
}

// The length test only saves the walk, because CompareText already returns nonzero when the
// lengths differ.
bool SameText(std::string_view a, std::string_view b) { return a.size() == b.size() && CompareText(a, b) == 0; }

size_t PosText(std::string_view needle, std::string_view haystack, size_t from) {
    return Find(needle, haystack, from, true);
}

bool ContainsText(std::string_view haystack, std::string_view needle) {
    return PosText(needle, haystack) != std::string_view::npos;
}

size_t PosGbk(std::string_view needle, std::string_view haystack, size_t from) {
    return Find(needle, haystack, from, false);
}

bool ContainsGbk(std::string_view haystack, std::string_view needle) {
    return PosGbk(needle, haystack) != std::string_view::npos;
}

std::string UpperCase(std::string_view s) { return MapAscii(s, true); }

std::string LowerCase(std::string_view s) { return MapAscii(s, false); }

std::string IntToStr(long long value) { return std::to_string(value); }

bool TryStrToInt(std::string_view text, int& value) {
    size_t i = 0;
    size_t end = text.size();
    while (i < end && IsBlank(text[i])) ++i;
    while (end > i && IsBlank(text[end - 1])) --end;
    bool negative = false;
    // A lone sign leaves i at end and fails the next test.
    if (i < end && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    if (i == end) return false;
    long long result = 0;
    for (; i < end; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        result = result * 10 + (text[i] - '0');
        // Result may reach INT_MAX + 1 so that "-2147483648" parses. Checking after each digit
        // keeps long digit strings from overflowing long long. "2147483648" passes here and is
        // rejected below unless negative.
        if (result > static_cast<long long>(INT_MAX) + 1) return false;
    }
    if (negative) result = -result;
    // Only a positive INT_MAX + 1 can still be out of range here.
    if (result > INT_MAX || result < INT_MIN) return false;
    value = static_cast<int>(result);
    return true;
}

int StrToIntDef(std::string_view text, int fallback) {
    int value = 0;
    return TryStrToInt(text, value) ? value : fallback;
}

}  // namespace base
