#include <gtest/gtest.h>

#include "base/Gbk.h"

namespace {

// The same text three times: GBK (the narrow literal), UTF-8 and UTF-16.
struct Sample {
    std::string gbk;
    std::string utf8;
    std::u16string utf16;
};

TEST(Gbk, RoundTripsChineseText) {
    const Sample samples[] = {
        {"跟读速记(&S)", u8"跟读速记(&S)", u"跟读速记(&S)"},
        {" 日期/时间：", u8" 日期/时间：", u" 日期/时间："},
        // Trail bytes that look like ASCII: 癮 B0 61, 昞 95 5C, 昜 95 5B, 昡 95 5D.
        {"癮昞昜昡", u8"癮昞昜昡", u"癮昞昜昡"},
        {"n.词；单词，字；诺言", u8"n.词；单词，字；诺言", u"n.词；单词，字；诺言"},
        {"", u8"", u""},
        {"plain ASCII", u8"plain ASCII", u"plain ASCII"},
    };
    for (const Sample& s : samples) {
        SCOPED_TRACE(s.utf8);
        EXPECT_EQ(base::GbkToUtf8(s.gbk), s.utf8);
        EXPECT_EQ(base::Utf8ToGbk(s.utf8), s.gbk);
        EXPECT_EQ(base::GbkToUtf16(s.gbk), s.utf16);
        EXPECT_EQ(base::Utf16ToGbk(s.utf16), s.gbk);
        EXPECT_EQ(base::Utf8ToUtf16(s.utf8), s.utf16);
        EXPECT_EQ(base::Utf16ToUtf8(s.utf16), s.utf8);
    }
    EXPECT_EQ(std::string("跟读速记"), "\xB8\xFA\xB6\xC1\xCB\xD9\xBC\xC7");
}

TEST(Gbk, BadBytesBecomeReplacementCharacters) {
    const std::pair<std::string, std::u16string> cases[] = {
        {"a\xFF" "b", u"a\uFFFDb"},
        {"\x81", u"\uFFFD"},                     // a lead byte at the end
        {"\x81 x", u"\uFFFD x"},                 // a lead byte without a trail byte
        {"\x80", u"\u20AC"},                     // the euro sign of code page 936
        {"词\xFF词", u"词\uFFFD词"},
    };
    for (const auto& [gbk, utf16] : cases) {
        SCOPED_TRACE(gbk);
        EXPECT_EQ(base::GbkToUtf16(gbk), utf16);
    }
    // A well-formed pair of the user-defined area: a private-use character on Windows, the
    // replacement character with iconv; one character either way.
    std::u16string got = base::GbkToUtf16("\xFE\xFE" "a");
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[1], u'a');
}

TEST(Gbk, UnmappableUnicodeBecomesQuestionMark) {
    const std::pair<std::u16string, std::string> cases[] = {
        {u"\u0E01", "?"},                      // Thai: not in GBK
        {u"a\U0001F600b", "a?b"},              // outside the BMP: one "?" for the pair
        {std::u16string(1, char16_t(0xD800)) + u"x", "?x"},  // a lone surrogate
        {u"词\u0E01词", "词?词"},
        {u"\u20AC", "\x80"},
    };
    for (const auto& [utf16, gbk] : cases) {
        SCOPED_TRACE(gbk);
        EXPECT_EQ(base::Utf16ToGbk(utf16), gbk);
    }
}

TEST(Utf8, MalformedBytesBecomeReplacementCharacters) {
    const std::pair<std::string, std::u16string> cases[] = {
        {"\xC3", u"\uFFFD"},
        {"\xE4\xBD" "a", u"\uFFFD\uFFFDa"},
        {"\xC0\xAF", u"\uFFFD\uFFFD"},          // overlong "/"
        {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},  // an encoded surrogate
        {"\xF0\x9F\x98\x80", u"\U0001F600"},
    };
    for (const auto& [utf8, utf16] : cases) {
        SCOPED_TRACE(utf8);
        EXPECT_EQ(base::Utf8ToUtf16(utf8), utf16);
    }
    EXPECT_EQ(base::Utf16ToUtf8(std::u16string(1, char16_t(0xDC00))), "\xEF\xBF\xBD");
}

TEST(GbkCharLength, LeadAndTrailRanges) {
    EXPECT_EQ(base::GbkCharLength("\x81\x40", 0), 2u);
    EXPECT_EQ(base::GbkCharLength("\xFE\xFE", 0), 2u);
    EXPECT_EQ(base::GbkCharLength("\x81\x7F", 0), 1u);
    EXPECT_EQ(base::GbkCharLength("\x81\xFF", 0), 1u);
    EXPECT_EQ(base::GbkCharLength("\x81\x3F", 0), 1u);
    EXPECT_EQ(base::GbkCharLength("\x80\x40", 0), 1u);
    EXPECT_EQ(base::GbkCharLength("\xFF\x40", 0), 1u);
    EXPECT_EQ(base::GbkCharLength("\x81", 0), 1u);
}

}  // namespace
