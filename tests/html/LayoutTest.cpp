#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Pages.h"
#include "media/html/Layout.h"
#include "media/html/Parser.h"
#include "media/html/StyleSheet.h"

namespace {

using media::html::kBodyMargin;
using media::html::LayoutDocument;
using media::html::PageLayout;
using media::html::ParseHtml;
using media::html::PlacedText;
using media::html::SimpleMeasurer;
using namespace html_test;

// The simple metrics: 16 px text has 8 px single-byte and 16 px double-byte characters, lines
// of 16 px with the baseline at 12; 18 px text: 9 / 18, baseline at 14.

std::vector<std::string> Texts(const PageLayout& l) {
    std::vector<std::string> out;
    for (const PlacedText& t : l.texts) out.push_back(t.text);
    return out;
}

// The visual lines: texts grouped by baseline, joined.
std::vector<std::string> VisualLines(const PageLayout& l) {
    std::vector<std::string> out;
    int baseline = -1;
    for (const PlacedText& t : l.texts) {
        if (t.baseline != baseline) out.emplace_back();
        baseline = t.baseline;
        out.back() += t.text;
    }
    return out;
}

TEST(Layout, OverviewLinesShareBaselines) {
    PageLayout l = LayoutDocument(ParseHtml(OverviewPage()), 578, SimpleMeasurer());
    EXPECT_EQ(l.background, ui::Rgb(0xFF, 0xFA, 0xDA));
    ASSERT_EQ(l.texts.size(), 12u);
    // Each line: the 16 px group name, then the 18 px bold symbols; the line is 18 px high with
    // its baseline where the larger font needs it.
    for (int line = 0; line < 6; ++line) {
        const PlacedText& name = l.texts[static_cast<size_t>(2 * line)];
        const PlacedText& symbols = l.texts[static_cast<size_t>(2 * line + 1)];
        int top = kBodyMargin + 18 * line;
        EXPECT_EQ(symbols.baseline, top + 14) << line;
        EXPECT_EQ(name.baseline, symbols.baseline) << line;
        EXPECT_EQ(name.y, top + 14 - 12) << line;
        EXPECT_EQ(symbols.y, top) << line;
        EXPECT_EQ(name.x, kBodyMargin) << line;
        EXPECT_EQ(symbols.x, name.x + name.width) << line;
    }
    // "  长元音：  ": four blanks and four double-byte characters at 16 px.
    EXPECT_EQ(l.texts[0].width, 4 * 8 + 4 * 16);
    // "  双元音:   ": five blanks, three double-byte characters and a colon.
    EXPECT_EQ(l.texts[6].width, 6 * 8 + 3 * 16);
    EXPECT_EQ(l.texts[1].width, 14 * 9);
    EXPECT_EQ(l.height, kBodyMargin + 6 * 18 + kBodyMargin);
}

TEST(Layout, LinesWrapAtBlanksAndBetweenChineseCharacters) {
    struct Case {
        const char* html;
        int width;  // of the view
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        // 8 px per letter; 96 px of content in a 112 px view
        {"aaaa bbbb cccc", 112, {"aaaa bbbb", "cccc"}},
        {"aaaa bbbb cccc", 200, {"aaaa bbbb cccc"}},
        {"aaaa  &nbsp; bbbb", 96, {"aaaa", "bbbb"}},  // blanks at a wrap are dropped
        // a word wider than the whole line is cut between letters
        {"abcdefghijklmnop", 80, {"abcdefgh", "ijklmnop"}},
        // Chinese wraps between characters (16 px each), never before closing punctuation
        {"一二三四五六七八", 80, {"一二三四", "五六七八"}},
        {"一二三四，五六七", 80, {"一二三", "四，五六", "七"}},
        {"《一二三》四", 96, {"《一二三》", "四"}},
        {"一二三《四》", 80, {"一二三", "《四》"}},
        {"ab一二三四五", 96, {"ab一二三四", "五"}},
        // a run that may not break stays whole; the line breaks at the next place it may
        {"一，，，，，，二三", 48, {"一，，，，，，", "二三"}},
        {"二三一，，，，四", 64, {"二三", "一，，，，", "四"}},
        {"aa bb，，，，cc dd", 48, {"aa", "bb，，，，", "cc", "dd"}},
        // hard breaks stay; an empty line keeps its height
        {"a<br><br>b", 200, {"a", "b"}},
    };
    for (const Case& c : cases) EXPECT_EQ(VisualLines(LayoutDocument(ParseHtml(c.html), c.width, SimpleMeasurer())), c.lines) << c.html;

    PageLayout l = LayoutDocument(ParseHtml("a<br><br>b"), 200, SimpleMeasurer());
    ASSERT_EQ(l.texts.size(), 2u);
    EXPECT_EQ(l.texts[1].y - l.texts[0].y, 32);
}

TEST(Layout, TableCellsAndRules) {
    std::string page = CardHeader() +
                       Card("小学英语", "\\p\\", "apple", "5Apl", "n. 苹果") + kCardClosing;
    media::html::Document doc = ParseHtml(page);
    doc.blocks.back().table.rows[1].cells[0].blocks[0].lines[0].items[1].image.height = 12;  // as LoadPage would
    doc.blocks.back().table.rows[1].cells[0].blocks[0].lines[0].items[1].image.width = 12;
    PageLayout l = LayoutDocument(doc, 578, SimpleMeasurer());
    // 95% of the 562 px inside the margins; one column: 533 - 2 - 2 spacing - 2 padding.
    const int table_x = kBodyMargin, cell_x = table_x + 2 + 1;
    ASSERT_EQ(Texts(l), (std::vector<std::string>{"《小学英语》", "  ", " apple", "  【5Apl】", "  n. 苹果"}));
    for (const PlacedText& t : l.texts) EXPECT_GE(t.x, cell_x) << t.text;
    EXPECT_EQ(l.texts[0].x, cell_x);
    EXPECT_EQ(l.texts[0].y, kBodyMargin + 2 + 1);  // table top, spacing, padding
    // Row 2: two blanks, the 12 px bullet sitting on the baseline, the 18 px bold headword.
    ASSERT_EQ(l.images.size(), 1u);
    EXPECT_EQ(l.images[0].path, "\\p\\point.gif");
    EXPECT_EQ(l.images[0].x, cell_x + 16);
    EXPECT_EQ(l.images[0].y + l.images[0].height, l.texts[2].baseline);
    EXPECT_EQ(l.texts[2].x, cell_x + 16 + 12);
    EXPECT_EQ(l.texts[2].style.size, 18);
    // Rows follow each other with 2 px spacing and 1 px padding around 16 px lines (18 for row 2).
    EXPECT_EQ(l.texts[1].y - l.texts[0].y, 16 + 2 + 2 + (14 - 12));
    // The rule under the meaning spans the cell, 8 px below the text.
    ASSERT_EQ(l.rules.size(), 1u);
    EXPECT_EQ(l.rules[0].x, cell_x);
    EXPECT_EQ(l.rules[0].width, 562 * 95 / 100 - 2 * 2 - 2 * 1);
    EXPECT_EQ(l.rules[0].y, l.texts[4].y + 16 + 8);
    EXPECT_TRUE(l.frames.empty());  // border=0
    EXPECT_EQ(l.height, l.rules[0].y + 2 + 8 + 1 + 2 + kBodyMargin);
}

TEST(Layout, CellsOfARowShareItsHeightAndBordersFrameThem) {
    PageLayout l = LayoutDocument(ParseHtml("<table border=3 width=200 cellspacing=0 cellpadding=0>"
                                            "<tr><td>a<br>b<br>c</td><td>x</td></tr></table>"),
                                  400, SimpleMeasurer());
    ASSERT_EQ(Texts(l), (std::vector<std::string>{"a", "b", "c", "x"}));
    // Columns share the inside: 200 - 2 * 3 border - 2 * 2 cell frames = 190, 95 each.
    EXPECT_EQ(l.texts[0].x, kBodyMargin + 3 + 1);
    EXPECT_EQ(l.texts[3].x, kBodyMargin + 3 + 1 + 95 + 1 + 1);
    // "x" is centred in the three-line row.
    EXPECT_EQ(l.texts[3].y, l.texts[1].y);
    ASSERT_EQ(l.frames.size(), 3u);
    EXPECT_EQ(l.frames.back().rect, (ui::Rect{kBodyMargin, kBodyMargin, kBodyMargin + 200, kBodyMargin + 3 + 50 + 3}));
    EXPECT_EQ(l.frames.back().thickness, 3);
    EXPECT_TRUE(l.frames[0].sunken);
}

TEST(Layout, EmptyPageIsJustTheMargins) {
    PageLayout l = LayoutDocument(ParseHtml("\r\n"), 300, SimpleMeasurer());
    EXPECT_TRUE(l.texts.empty());
    EXPECT_TRUE(l.images.empty());
    EXPECT_EQ(l.height, 2 * kBodyMargin);
    EXPECT_EQ(l.background, ui::kWhite);
}

TEST(Layout, HugeSizesStayWithinReach) {
    // Percentages of percentages, borders, spacing and font sizes far beyond a screen: every
    // position is still an int that sums of a few of them cannot overflow.
    std::string page;
    for (int i = 0; i < 4; ++i) page += "<table width=999999% border=999999 cellspacing=999999 cellpadding=999999><tr><td>";
    page += "<table width=200000><tr><td><span style=\"font-size: 99999999999999999999px\">x</span>"
            "<img width=999999 height=999999 border=999999></table>";
    for (int i = 0; i < 3000; ++i) page += "<img width=999999 height=999999 border=999999><br>";
    PageLayout l = LayoutDocument(ParseHtml(page), 600, SimpleMeasurer());
    ASSERT_FALSE(l.texts.empty());
    EXPECT_EQ(l.texts[0].style.size, media::html::kMaxFontSize);
    const int limit = 1 << 26;
    EXPECT_LE(l.height, limit);
    EXPECT_GT(l.height, 0);
    for (const auto& f : l.frames) {
        EXPECT_LE(f.rect.right, limit);
        EXPECT_LE(f.rect.bottom, limit);
        EXPECT_LE(f.rect.left, f.rect.right);
        EXPECT_LE(f.rect.top, f.rect.bottom);
    }
    for (const auto& i : l.images) EXPECT_LE(i.y, limit);
}

TEST(Layout, ANarrowViewNeverLoops) {
    // Widths down to nothing still place every character, one per line at worst.
    for (int width : {0, 1, 17, 20}) {
        PageLayout l = LayoutDocument(ParseHtml(OverviewPage()), width, SimpleMeasurer());
        std::string all;
        for (const PlacedText& t : l.texts) all += t.text;
        EXPECT_NE(all.find("p,t,k,f,W,s,F,h,tF,ts,tr"), std::string::npos) << width;
        EXPECT_GT(l.height, 6 * 18) << width;
    }
}

}  // namespace
