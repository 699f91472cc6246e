#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/Gbk.h"
#include "base/StringList.h"
#include "base/Text.h"
#include "trainer/LookupText.h"

namespace {

using namespace lookup;

std::string G(const char* utf8) { return base::Utf8ToGbk(utf8); }

TEST(LookupPages, CardRowsAndPageBytes) {
    const std::string rows = CardRows("CET4", "C:\\Sarnolet\\", "apple [5Apl] n.苹果 <b>&");
    EXPECT_EQ(rows,
              "<tr><td>《CET4》</td></tr>"
              "<tr><td>&nbsp;&nbsp;<img border=0 src=\"C:\\Sarnolet\\point.gif\" width=12 height=12><b><font "
              "color=\"Maroon\"> apple</font></b></td></tr>\r\n"
              "<tr><td><font face=\"DFPhonetic\">&nbsp;&nbsp;【5Apl】</font></td></tr>"
              "<tr><td><font color=\"#008000\">&nbsp;&nbsp; n.苹果 <b>&<hr></font></td></tr>");
    EXPECT_EQ(std::string(kPageHeader),
              "<HTML><HEAD> <meta http-equiv=\"Content-Type\" content=\"text/html\" charset=\"gb2312\"><TITLE>"
              "Tarvelo</TITLE><STYLE type=text/css> td{font-family: \"宋体\"; font-size: 16px} b{font-size: 18px}"
              "</style></HEAD><body bgcolor=\"#FFFADA\"><table border=0 width=95%>");
    EXPECT_EQ(std::string(kPageClosing), "</table></BODY></HTML>");
    EXPECT_EQ(PlaceholderPage(), std::string(kPageHeader) + "<tr><td>☆ 这里显示单词的来源和内容</td></tr>" +
                                     "</table></BODY></HTML>");
    EXPECT_EQ(BankName("CET4.core.dst"), "CET4");
    EXPECT_EQ(BankName("noext"), "noext");
}

struct SplitCase {
    const char* line;
    const char* headword;
    const char* phonetic;
    const char* meaning;
};

TEST(LookupPages, CardSplitsAtTheFirstBrackets) {
    const SplitCase cases[] = {
        {" go [ gEu ] v.去", "go", "gEu", " v.去"},
        {"no brackets at all", "", "", "no brackets at all"},
        {" x ]y", "", "x", "y"},              // no "[": the phonetic is what precedes "]"
        {"word [ph no close", "word", "", "word [ph no close"},  // no "]": all meaning
        {"a]b[c]d", "a]b", "", "b[c]d"},      // "]" before "[": no phonetic
    };
    for (const SplitCase& c : cases) {
        const std::string rows = CardRows("B", "", c.line);
        EXPECT_NE(rows.find(std::string("Maroon\"> ") + c.headword + "</font>"), std::string::npos) << c.line;
        EXPECT_NE(rows.find(std::string("【") + c.phonetic + "】"), std::string::npos) << c.line;
        EXPECT_NE(rows.find(std::string("&nbsp;&nbsp;") + c.meaning + "<hr>"), std::string::npos) << c.line;
    }
}

TEST(LookupMatching, BankLines) {
    struct Case {
        std::string line, query;
        bool english, match;
    };
    const std::vector<Case> cases = {
        {"apple[5Apl]n.苹果", "apple", true, true},
        {"Apple[5Apl]n.苹果", "apple", true, false},     // letter case counts
        {"apple [5Apl]n.苹果", "apple", true, false},    // a blank before "["
        {"apples[5Apls]n.苹果", "apple", true, false},
        {"apple", "apple", true, false},                 // no "[": the text before it is empty
        {"", "", true, true},
        {"[x]y", "", true, true},
        {"apple[5Apl]n.苹果", "苹果", false, true},
        {"apple[5Apl]n.苹果", "果", false, true},
        // "中文" is D6 D0 CE C4: the middle bytes D0 CE ("形") start on a trail byte.
        {"zhongwen[x]" + G(u8"中文"), G(u8"形"), false, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BankLineMatches(c.line, c.query, c.english), c.match)
            << "[" << base::GbkToUtf8(c.line) << "] q=[" << base::GbkToUtf8(c.query) << "]";
}

// The search of a bank's bytes as a whole finds the line a walk over its lines finds first.
TEST(LookupMatching, FirstMatchingLineOfTheBytesIsTheFirstMatchingLine) {
    const std::vector<std::string> banks = {
        "xapple[a]1\r\napple [b]2\r\napple[c]3\r\napple[d]4\r\n",
        "pear[p]梨\rapple[q]苹果\napple",         // lone CR and LF, no final break
        "apple[first]\r\n",
        "\r\n\r\nno bracket\r\n[only]\r\n",
        "中文[x]y\r\n" + G(u8"形") + "[z]w\r\n",
        "an apple[x]" + G(u8"苹果") + "\r\napple[y]\r\n",
        "\x81\r\n[\x81",  // a lead byte before a break is a character of its own
    };
    const std::vector<std::pair<std::string, bool>> queries = {
        {"apple", true}, {"", true}, {"an apple", true}, {"a[b", true}, {"pear", true},
        {G(u8"苹果"), false}, {G(u8"形"), false}, {"apple", false}, {"[", false}, {"\r", true}, {"\x81", false}};
    for (const std::string& bank : banks)
        for (const auto& [q, english] : queries) {
            std::string expected;
            bool found = false;
            base::StringList lines;
            lines.SetText(bank);
            for (const std::string& l : lines.Items())
                if (BankLineMatches(l, q, english)) {
                    expected = l;
                    found = true;
                    break;
                }
            std::string_view line;
            EXPECT_EQ(FirstMatchingLine(bank, q, english, line), found) << base::GbkToUtf8(bank) << " / " << q;
            if (found) {
                EXPECT_EQ(std::string(line), expected) << base::GbkToUtf8(bank) << " / " << q;
            }
        }
}

TEST(LookupMatching, ContainmentNeverStartsOnATrailByte) {
    // "中文中" is D6 D0 CE C4 D6 D0; "形" (D0 CE) and "闹" (C4 D6) lie across boundaries.
    const std::string text = G(u8"中文中");
    const std::vector<std::string> needles = {G(u8"形"), G(u8"文"), G(u8"中"), G(u8"闹"), G(u8"文中"), "", "x"};
    for (const std::string& n : needles)
        EXPECT_EQ(ContainsAtCharBoundary(text, n), base::ContainsGbk(text, n)) << base::GbkToUtf8(n);
    EXPECT_FALSE(ContainsAtCharBoundary(text, G(u8"形")));
    EXPECT_TRUE(ContainsAtCharBoundary(text, G(u8"文中")));
    // A trail byte that looks like a letter: "@" to "~" are trail bytes of many characters.
    const std::string gbkA = "\x81\x41";  // one character whose trail byte is "A"
    EXPECT_FALSE(ContainsAtCharBoundary(gbkA + "B", "AB"));
    EXPECT_TRUE(ContainsAtCharBoundary(gbkA + "AB", "AB"));
    // A needle ending in a lone lead byte is not the first half of a character (found by fuzzing).
    const std::string zhong = text.substr(0, 2);
    const std::vector<std::string> halves = {"\xD6", zhong + "\xCE", "\xCE", text.substr(1, 3)};
    for (const std::string& n : halves) {
        EXPECT_FALSE(ContainsAtCharBoundary(text, n)) << n.size();
        EXPECT_EQ(ContainsAtCharBoundary(text, n), base::ContainsGbk(text, n)) << n.size();
    }
    EXPECT_TRUE(ContainsAtCharBoundary(text + "\xD6", "\xD6"));  // a lone lead byte at the very end
    std::string_view line;
    EXPECT_FALSE(FirstMatchingLine(text + "\r\n", "\xD6", false, line));
}

// The boundaries found near a match, far into a text: past 16-byte blocks, after runs of high
// bytes of either parity, after bytes that end no character (0xFF, a lone lead before ASCII).
TEST(LookupMatching, BoundariesFarIntoTheText) {
    const std::string zh17 = [] {
        std::string s;
        for (int i = 0; i < 17; ++i) s += G(u8"中文");
        return s;
    }();  // 68 bytes of D6 D0 CE C4
    struct Case {
        std::string text, needle;
    };
    const std::vector<Case> cases = {
        {"abc" + zh17, G(u8"文中")},                      // at an odd offset, deep in a run
        {"abc" + zh17, G(u8"形")},                        // only on trail bytes
        {"abc" + zh17, G(u8"闹")},
        {zh17 + "x", G(u8"文") + "x"},                     // at the end
        {zh17 + "\xD6", "\xD6"},                           // a lone lead byte at the very end
        {zh17 + "\xD6", G(u8"文") + "\xD6"},
        {zh17.substr(0, 35) + "A" + zh17, "A" + G(u8"中")},  // "A" is the trail of the lead before it
        {zh17.substr(0, 36) + "A" + zh17, "A" + G(u8"中")},
        {std::string(21, 'x') + "\xFF" + zh17.substr(1), zh17.substr(1, 4)},  // 0xFF ends no character
        {std::string(21, 'x') + "\xD6 " + zh17.substr(1), zh17.substr(1, 4)},  // nor does a lead before a blank
        {std::string(21, 'x') + "\xD6" + zh17.substr(1), zh17.substr(1, 4)},
        {std::string(30, 'x') + "\x81\x7F" + zh17, "\x7F" + G(u8"中")},  // 0x7F is no trail byte
        {"", G(u8"中")},
        {G(u8"中"), G(u8"中文")},                           // longer than the text
    };
    for (const Case& c : cases) {
        const bool expected = base::ContainsGbk(c.text, c.needle);
        EXPECT_EQ(ContainsAtCharBoundary(c.text, c.needle), expected) << base::GbkToUtf8(c.needle);
        std::string_view line;
        EXPECT_EQ(FirstMatchingLine("x\r\n" + c.text + "\r\n", c.needle, false, line), expected)
            << base::GbkToUtf8(c.needle);
    }
    EXPECT_TRUE(ContainsAtCharBoundary("abc" + zh17, G(u8"文中")));
    EXPECT_FALSE(ContainsAtCharBoundary("abc" + zh17, G(u8"形")));
}

TEST(LookupMatching, SentenceRules) {
    const std::string sep = G(u8"‖");
    const std::string zh = G(u8"中文");
    struct Case {
        std::string line;
        bool qualifies;
        const char* why;
    };
    const std::vector<Case> cases = {
        {"I go home." + sep + zh, true, "a: between two blanks"},
        {"go home" + sep + zh, true, "b: at the start, then a blank"},
        {"gos home" + sep + zh, true, "c: at the start, one byte, then a blank"},
        {"go, home" + sep + zh, true, "c: a comma after the start"},
        {"I go, then" + sep + zh, false, "a comma inside the sentence"},
        {"We go." + sep + zh, false, "last word before the full stop: the line goes on"},
        {"We go.", true, "d: the full stop is the last byte of the whole line"},
        {"We go", false, "nothing follows: none of the end tests"},
        {"We go!?", true, "e: exactly two bytes follow"},
        {"We go!?!", false, "three bytes follow"},
        {"Go home" + sep + zh, false, "a capitalised form"},
        {"ago and go here" + sep + zh, false, "the first occurrence lies inside a longer word"},
        {"goes" + sep + zh, false, "at the start, no blank after one or two bytes"},
        {"no match here" + sep + zh, false, "absent"},
    };
    for (const Case& c : cases) EXPECT_EQ(SentenceQualifies(c.line, "go"), c.qualifies) << c.why;
    EXPECT_FALSE(SentenceQualifies("a b c", ""));
    // Chinese: contained at a character boundary, from byte 0x7F on.
    EXPECT_TRUE(SentenceQualifies("I go." + sep + G(u8"我去中文"), G(u8"中文")));
    EXPECT_FALSE(SentenceQualifies("x" + sep + G(u8"中文中"), G(u8"形")));
    EXPECT_TRUE(SentenceQualifies("a\x7F" "b", "\x7F"));
}

TEST(LookupSentences, TextFormatAndTheLimit) {
    const std::string sep = G(u8"‖");
    std::vector<std::string> lines;
    for (int i = 1; i <= 30; ++i) lines.push_back("I go " + std::to_string(i) + " " + sep + G(u8"我去") + std::to_string(i));
    lines.insert(lines.begin() + 1, "not this one" + sep + "x");
    const std::string text = CollectSentences(lines, "go");
    std::string expected;
    for (int i = 1; i <= 28; ++i) {
        if (i > 1) expected += "\r\n";
        expected += " I go " + std::to_string(i) + " \r\n   " + G(u8"我去") + std::to_string(i);
    }
    EXPECT_EQ(text, expected);
    EXPECT_EQ(CollectSentences(lines, "gone"), "");
    // Split at the first separator; the English part is not trimmed.
    EXPECT_EQ(SentenceEntry("  a b" + sep + "c" + sep + "d"), "   a b\r\n   c" + sep + "d");
}

TEST(LookupQuery, PureEnglishOrPureChinese) {
    struct Case {
        std::string text;
        bool valid, english;
    };
    const std::vector<Case> cases = {
        {"apple", true, true},
        {"ice-cream 2 go", true, true},
        {"", true, true},
        {G(u8"苹果"), true, false},
        {G(u8"苹 果"), false, false},   // the blank shifts the two-byte steps
        {"a" + G(u8"苹果"), false, false},
        {G(u8"苹果") + "a", false, false},
        {G(u8"苹果") + "\x81", true, false},  // a lone lead byte at the end counts by itself
    };
    for (const Case& c : cases) {
        bool english = !c.english;
        EXPECT_EQ(ClassifyQuery(c.text, english), c.valid) << base::GbkToUtf8(c.text);
        if (c.valid) {
            EXPECT_EQ(english, c.english) << base::GbkToUtf8(c.text);
        }
    }
}

}  // namespace
