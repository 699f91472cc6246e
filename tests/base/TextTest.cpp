#include <gtest/gtest.h>

#include "base/Text.h"

namespace {

// In GBK 癮 is B0 61 and 癆 is B0 41: the trail bytes are "a" and "A".
const char kTrailLower[] = "癮";
const char kTrailUpper[] = "癆";

TEST(Trim, RemovesCodesUpToBlankAtBothEnds) {
    const std::pair<std::string, std::string> cases[] = {
        {"  Word[wE:d]n.词 \t\r\n", "Word[wE:d]n.词"},
        {std::string("\0\x01 a b \x20", 7), "a b"},
        {"", ""},
        {" \t ", ""},
        {"\x21x\x21", "\x21x\x21"},
        // The full-width blank A1 A1 is a character, not a code below 33.
        {"　词　", "　词　"},
    };
    for (const auto& [in, out] : cases) {
        SCOPED_TRACE(in);
        EXPECT_EQ(base::Trim(in), out);
    }
    EXPECT_EQ(base::TrimLeft(" a "), "a ");
    EXPECT_EQ(base::TrimRight(" a "), " a");
}

struct CompareCase {
    std::string a;
    std::string b;
    int sign;
};

int Sign(int v) { return v < 0 ? -1 : v > 0 ? 1 : 0; }

TEST(CompareText, FoldsOnlySingleByteLetters) {
    const CompareCase cases[] = {
        {"abc", "ABC", 0},
        {"Word[wE:d]", "WORD[WE:D]", 0},
        {"a", "b", -1},
        {"B", "a", 1},
        {"ab", "abc", -1},
        {"", "", 0},
        {"", "a", -1},
        // Only letters fold: "[" (5B) and "{" (7B) stay apart, "_" sorts after the upper case.
        {"[", "{", -1},
        {"_", "a", 1},
        {kTrailLower, kTrailUpper, 1},
        {std::string(kTrailLower) + "x", std::string(kTrailLower) + "X", 0},
        {std::string("A") + kTrailLower, std::string("a") + kTrailUpper, 1},
        {"单词", "单词", 0},
        {"学", "单", 1},
    };
    for (const CompareCase& c : cases) {
        SCOPED_TRACE(c.a + " | " + c.b);
        EXPECT_EQ(Sign(base::CompareText(c.a, c.b)), c.sign);
        EXPECT_EQ(Sign(base::CompareText(c.b, c.a)), -c.sign);
        EXPECT_EQ(base::SameText(c.a, c.b), c.sign == 0);
    }
}

struct FindCase {
    std::string haystack;
    std::string needle;
    size_t textPos;  // case-insensitive
    size_t gbkPos;   // case-sensitive
};

TEST(PosText, MatchesOnlyAtCharacterBoundaries) {
    const size_t npos = std::string::npos;
    const FindCase cases[] = {
        {"Word[wE:d]n.词", "WORD", 0, npos},
        {"Word[wE:d]n.词", "wE:d", 5, 5},
        {"Word[wE:d]n.词", "", 0, 0},
        {"", "a", npos, npos},
        // The trail byte of 癮 is "a": it is not a match for "a" or "A".
        {kTrailLower, "a", npos, npos},
        {kTrailLower, "A", npos, npos},
        {std::string(kTrailLower) + "a", "A", 2, npos},
        {std::string(kTrailLower) + "a", "a", 2, 2},
        // 啊 is B0 A1: "A1 B0" spans two characters.
        {"啊啊", "\xA1\xB0", npos, npos},
        {"n.词；单词", "单词", 6, 6},
        // A needle that ends on a lead byte does not match half of a character.
        {"啊", "\xB0", npos, npos},
        {kTrailLower, kTrailUpper, npos, npos},
    };
    for (const FindCase& c : cases) {
        SCOPED_TRACE(c.haystack + " | " + c.needle);
        EXPECT_EQ(base::PosText(c.needle, c.haystack), c.textPos);
        EXPECT_EQ(base::ContainsText(c.haystack, c.needle), c.textPos != npos);
        EXPECT_EQ(base::PosGbk(c.needle, c.haystack), c.gbkPos);
        EXPECT_EQ(base::ContainsGbk(c.haystack, c.needle), c.gbkPos != npos);
    }
    EXPECT_EQ(base::PosText("ab", "abxab", 1), 3u);
}

TEST(UpperCase, LeavesTrailBytesAlone) {
    EXPECT_EQ(base::UpperCase(std::string("ab") + kTrailLower + "z"), std::string("AB") + kTrailLower + "Z");
    EXPECT_EQ(base::LowerCase(std::string("AB") + kTrailUpper + "Z"), std::string("ab") + kTrailUpper + "z");
}

TEST(IntToStr, AndBack) {
    EXPECT_EQ(base::IntToStr(0), "0");
    EXPECT_EQ(base::IntToStr(-12), "-12");
    EXPECT_EQ(base::StrToIntDef(" 42 ", 7), 42);
    EXPECT_EQ(base::StrToIntDef("-2147483648", 7), -2147483647 - 1);
    const char* bad[] = {"", "x", "4x", "2147483648", "- 1", "+"};
    for (const char* text : bad) EXPECT_EQ(base::StrToIntDef(text, 7), 7) << text;
}

}  // namespace
