#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/ByteSearch.h"

namespace {

using base::FindByte;
using base::FindBytes;
constexpr size_t npos = std::string_view::npos;

TEST(ByteSearch, Cases) {
    const std::string x40(40, 'x');
    struct Case {
        std::string text, needle;
        size_t from, at;
    };
    const std::vector<Case> cases = {
        {"apple", "apple", 0, 0},                        // the whole text
        {"apple pie", "app", 0, 0},                      // at the start
        {"a pie apple", "apple", 0, 6},                  // at the end
        {"apple", "apples", 0, npos},                    // longer than the text
        {"", "a", 0, npos},
        {"abc", "", 0, 0},                               // empty needle
        {"abc", "", 3, 3},
        {"abc", "", 4, npos},
        {"abc", "c", 3, npos},
        {"abc", "abc", 1, npos},
        {"abcabc", "abc", 1, 3},
        {x40 + "ab", "ab", 0, 40},                       // past the 16-byte blocks
        {x40.substr(0, 15) + "ab" + x40, "ab", 0, 15},   // across a block boundary
        {x40.substr(0, 14) + "abc" + x40, "abc", 0, 14},
        {x40.substr(0, 31) + "abc", "abc", 0, 31},       // the last start, in the tail
        {x40.substr(0, 16) + "abc", "abc", 0, 16},
        {"ax" + x40 + "ab", "ab", 0, 42},                // the first byte fits, the last not
        {"a" + x40.substr(0, 3) + "b" + x40 + "axxb", "axxb", 0, 45},  // first and last fit, not the middle
        {x40 + "abc", "abc", 41, npos},
        {x40 + "abc", "abc", 40, 40},
        // GBK bytes are plain bytes here: "中文" is D6 D0 CE C4, "形" D0 CE starts inside it.
        {x40.substr(0, 15) + "\xD6\xD0\xCE\xC4", "\xD0\xCE", 0, 16},
        {x40 + "\xD6", "\xD6", 0, 40},                   // a lone lead byte at the end
        {x40 + "\xD6", "\xD6\xD0", 0, npos},
        {std::string("a\0b", 3) + x40 + std::string("\0b", 2), std::string("\0b", 2), 2, 43},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FindBytes(c.text, c.needle, c.from), c.at) << c.text << " / " << c.needle << " from " << c.from;
        EXPECT_EQ(std::string_view(c.text).find(c.needle, c.from), c.at) << "the case itself: " << c.text;
    }
}

// Every start, length and piece of a text with repeats, high bytes and a NUL: the answers of
// std::string_view::find.
TEST(ByteSearch, AgreesWithTheStandardFind) {
    std::string text;
    for (int i = 0; i < 70; ++i) text += "ab\xD6\xD0\0a"[(i * 7 + i / 5) % 6];
    const std::string_view all(text);
    for (size_t begin = 0; begin < all.size(); begin += 3)
        for (size_t len = 0; len <= 5 && begin + len <= all.size(); ++len) {
            const std::string_view needle = all.substr(begin, len);
            for (size_t from = 0; from <= all.size() + 1; ++from)
                ASSERT_EQ(FindBytes(all, needle, from), all.find(needle, from)) << begin << "+" << len << " from " << from;
        }
    for (char c : std::string("ab\xD6\0z", 5))
        for (size_t from = 0; from <= all.size() + 1; ++from)
            ASSERT_EQ(FindByte(all, c, from), all.find(c, from)) << int(c) << " from " << from;
    EXPECT_EQ(FindByte(all, 'a', npos), npos);
    EXPECT_EQ(FindBytes(all, "ab", npos), npos);
}

}  // namespace
