// The pages the trainer writes, from their files, as a learner would see them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../base/TempFolder.h"
#include "Pages.h"
#include "TestGifs.h"
#include "base/FileStream.h"
#include "media/html/Page.h"

namespace {

using media::html::Block;
using media::html::Document;
using media::html::Inline;
using media::html::LoadPage;
using namespace html_test;

// Each test gets a fresh temporary folder; Write and FileUrl both name files inside it.
class Pages : public ::testing::Test {
protected:
    // Written as the trainer writes its pages: the page text, then CR LF.
    std::string Write(const std::string& name, const std::string& page) {
        // Writes the page followed by CR LF and returns the full path, ready to pass to LoadPage.
        base::WriteFileBytes(dir / name, page + kCrLf);
        return dir / name;
    }
    // Joins the scheme, the folder path and the name with nothing in between, which relies on
    // Path() ending in a separator, as the card tests' bullet paths also do.
    std::string FileUrl(const std::string& name) const { return "file:\\\\" + dir.Path() + name; }

    base_test::TempFolder dir;
};

// The title and body colour that every trainer page writes.
void ExpectPageFrame(const Document& doc) {
    EXPECT_EQ(doc.title, "Tarvelo");
    EXPECT_EQ(doc.background, ui::Rgb(0xFF, 0xFA, 0xDA));
}

TEST_F(Pages, OverviewShowsTheSixGroupsInTheirColours) {
    Document doc = LoadPage(Write("3.htm", OverviewPage()));
    ExpectPageFrame(doc);
    // Without a table the whole body is a single text block, and each "</br>" starts a new line in
    // it.
    ASSERT_EQ(doc.blocks.size(), 1u);  // no table: one paragraph of six lines
    const Block& b = doc.blocks[0];
    ASSERT_EQ(b.kind, Block::Kind::Text);
    ASSERT_EQ(b.lines.size(), 6u);
    struct Group {
        const char* name;  // the full-width colon, or the ASCII one and a blank, then two no-break spaces
        const char* symbols;
        ui::Color color;
    };
    const Group groups[] = {
        {"  长元音：  ", "i:,E:,a:,C:,u:", ui::kBlack},
        {"  短元音：  ", "e,A,E,Q,C,u:", ui::kMaroon},
        {"  清辅音：  ", "p,t,k,f,W,s,F,h,tF,ts,tr", ui::Rgb(0, 0x80, 0)},
        {"  双元音:   ", "ei,ai,Ci,Eu,au,iE,ZE,uE", ui::kBlack},
        {"  浊辅音:   ", "dz,b,d,g,v,T,z,V,r", ui::kMaroon},
        {"  半元音:   ", "dV,dr,m,n,N,l,j,w", ui::Rgb(0, 0x80, 0)},
    };
    // The two runs of each line are the group name and the symbols; only the symbols' colour
    // changes from group to group.
    for (size_t i = 0; i < 6; ++i) {
        // The group name in the body's default font; the symbols in the phonetic font, bold, at
        // the b rule's 18 px: the broken td rule before it does not take the b rule with it.
        ExpectRuns(b.lines[i],
                   {{groups[i].name, "宋体", 16, ui::kBlack, false},
                    {groups[i].symbols, "DFPhonetic", 18, groups[i].color, true}},
                   groups[i].symbols);
    }
}

TEST_F(Pages, SymbolPageRowsCarryCaptionCategoryRuleAndCombinations) {
    struct Symbol {
        const char* caption;
        const char* category;
        const char* rule;
        const char* combos;
    };
    const Symbol symbols[] = {
        {"p", "清辅音", "双唇紧闭，憋住气流，然后突然张开，让气流爆破而出。", "p: pen, map；pp: apple, happy"},
        {"n", "浊辅音", "舌尖抵住上齿龈，软腭下垂，让气流从鼻腔出来。", "n: no, ten；kn: know, knife"},
        {"w", "半元音(或浊辅音)", "双唇收圆并向前突出，像汉语的“乌”。", "w: we, win；wh: what, when"},
        {"i:", "长元音", "舌尖抵住下齿，嘴角向两边展开。", "ee: see, feet；ea: tea, read"},
    };
    for (const Symbol& s : symbols) {
        // Every symbol rewrites the same 3.htm, so each pass loads only its own page.
        Document doc = LoadPage(Write("3.htm", SymbolPage(s.caption, s.category, s.rule, s.combos)));
        ExpectPageFrame(doc);
        ASSERT_EQ(doc.blocks.size(), 1u);
        const auto& table = doc.blocks[0].table;
        ASSERT_EQ(doc.blocks[0].kind, Block::Kind::Table);
        // width=98% is stored as the number 98, with the percent flag set.
        EXPECT_EQ(table.width, 98);
        EXPECT_TRUE(table.width_is_percent);
        EXPECT_EQ(table.border, 0);
        ASSERT_EQ(table.rows.size(), 3u);
        // The caption row is one run, because the no-break spaces and the category sit inside the
        // same bold phonetic font.
        ExpectRuns(CellLine(doc, 0),
                   {{std::string(s.caption) + "  " + s.category, "DFPhonetic", 16, ui::kMaroon, true}}, "caption");
        ExpectRuns(CellLine(doc, 1),
                   {{"    ", "宋体", 16, ui::kBlack, false}, {s.rule, "DFPhonetic", 16, ui::kBlack, false}}, "rule");
        // The four blanks after the word collapse to one; "</B></font>" ends both.
        ExpectRuns(CellLine(doc, 2), {{std::string("字母组合 ") + s.combos, "宋体", 16, ui::kBlack, true}}, "combos");
    }
}

TEST_F(Pages, MarkupInALessonLineIsShownAsMarkup) {
    // The rule argument goes in raw, so its tags become styled runs and its <br> splits the cell
    // into two lines; in the combos, a "<" followed by a blank and a bare "&" stay text, while
    // &lt;b&gt; decodes to a literal "<b>".
    Document doc = LoadPage(Write("3.htm", SymbolPage("i:", "长元音", "<font color=\"red\">ee</font> 在 <b>see</b> 中；<br>第二行",
                                                      "ee & ea: see < sea &lt;b&gt;")));
    // at() is used so that a table shaped differently fails the test instead of reading out of
    // range.
    const auto& cell = doc.blocks.at(0).table.rows.at(1).cells.at(0);
    ASSERT_EQ(cell.blocks.size(), 1u);
    ASSERT_EQ(cell.blocks[0].lines.size(), 2u);
    ExpectRuns(cell.blocks[0].lines[0],
               {{"    ", "宋体", 16, ui::kBlack, false},
                {"ee", "DFPhonetic", 16, ui::kRed, false},
                {" 在 ", "DFPhonetic", 16, ui::kBlack, false},
                {"see", "DFPhonetic", 16, ui::kBlack, true},
                {" 中；", "DFPhonetic", 16, ui::kBlack, false}},
               "rule with markup");
    // The second line keeps the phonetic font, because the <br> does not close the surrounding
    // font tag.
    ExpectRuns(cell.blocks[0].lines[1], {{"第二行", "DFPhonetic", 16, ui::kBlack, false}}, "second line");
    ExpectRuns(CellLine(doc, 2), {{"字母组合 ee & ea: see < sea <b>", "宋体", 16, ui::kBlack, true}}, "stray < and &");
}

// One card's fields as they are passed to Card; the expected shown meaning is given separately
// because blanks in it collapse.
struct CardData {
    const char* bank;
    const char* headword;
    const char* phonetic;
    const char* meaning;  // as it follows the "]", not trimmed
};

// Checks the four rows of card `n` (rows 4n .. 4n + 3) of a card page.
void ExpectCard(const Document& doc, size_t n, const CardData& c, const std::string& meaningShown,
                const std::string& gifPath) {
    // Rows 4n to 4n + 3 hold the bank, the bullet with the headword, the phonetic and the meaning;
    // ASSERT_GE stops this helper before CellLine is asked for a missing row.
    const auto& rows = doc.blocks.at(0).table.rows;
    ASSERT_GE(rows.size(), 4 * n + 4);
    std::string where = std::string("card ") + c.bank;
    ExpectRuns(CellLine(doc, 4 * n), {{std::string("《") + c.bank + "》", "宋体", 16, ui::kBlack, false}}, where);

    // Three items: two no-break spaces, the bullet image and the bold headword, with the image at
    // index 1.
    const auto& items = CellLine(doc, 4 * n + 1).items;
    ASSERT_EQ(items.size(), 3u) << where;
    EXPECT_EQ(items[0].text, "  ");
    ASSERT_EQ(items[1].kind, Inline::Kind::Image) << where;
    EXPECT_EQ(items[1].image.path, gifPath);
    EXPECT_EQ(items[1].image.width, 12);
    EXPECT_EQ(items[1].image.height, 12);
    EXPECT_EQ(items[1].image.border, 0);
    EXPECT_EQ(items[1].image.natural_width, 12);  // read from the file
    // Runs leaves out the image, so this row yields only two runs; the leading blank of the
    // headword run comes from the space written inside the font tag.
    ExpectRuns(CellLine(doc, 4 * n + 1),
               {{"  ", "宋体", 16, ui::kBlack, false}, {std::string(" ") + c.headword, "宋体", 18, ui::kMaroon, true}},
               where);

    ExpectRuns(CellLine(doc, 4 * n + 2),
               {{std::string("  【") + c.phonetic + "】", "DFPhonetic", 16, ui::kBlack, false}}, where);
    // The meaning keeps the two leading no-break spaces and the green colour of its font tag.
    ExpectRuns(CellLine(doc, 4 * n + 3), {{"  " + meaningShown, "宋体", 16, ui::Rgb(0, 0x80, 0), false}}, where);
    // The <hr> inside the meaning cell ends its text block and adds a Rule block after it.
    const auto& last = rows[4 * n + 3].cells.at(0).blocks;
    ASSERT_EQ(last.size(), 2u) << where;
    EXPECT_EQ(last[1].kind, Block::Kind::Rule) << where;
}

TEST_F(Pages, CardPageWithThreeCardsAndTheBullet) {
    // The bullet file is written first so that LoadPage can read its natural width of 12.
    base::WriteFileBytes(dir / "point.gif", Bytes(kPointGif));
    const CardData cards[] = {
        {"小学英语", "apple", "5ApEl", "n.苹果；苹果树"},
        {"初中英语", "apple", "5ApEl", " n. 苹果"},
        {"高中英语", "apple", "'Apl", "n.  苹果  (复数 apples)"},
    };
    // Blank runs inside a meaning collapse to one and the blanks before <hr> drop, but a blank
    // right after the no-break spaces stays: " n. 苹果" keeps its leading blank, and "n.  苹果  (复数
    // apples)" becomes "n. 苹果 (复数 apples)".
    const std::string shown[] = {"n.苹果；苹果树", " n. 苹果", "n. 苹果 (复数 apples)"};
    std::string page = CardHeader();
    // The folder path serves as pageDir, so every bullet src is an absolute path to the point.gif
    // written above.
    for (const CardData& c : cards) page += Card(c.bank, dir.Path(), c.headword, c.phonetic, c.meaning);
    page += kCardClosing;

    // Shown through "file:\\" + folder + name, as the lookup navigates.
    Write("1.htm", page);
    Document doc = LoadPage(FileUrl("1.htm"));
    ExpectPageFrame(doc);
    ASSERT_EQ(doc.blocks.size(), 1u);
    const auto& table = doc.blocks[0].table;
    EXPECT_EQ(table.width, 95);
    EXPECT_TRUE(table.width_is_percent);
    // Three cards of four rows each give 12 rows.
    ASSERT_EQ(table.rows.size(), 12u);  // the CR LF after each headword row adds nothing
    for (size_t n = 0; n < 3; ++n) ExpectCard(doc, n, cards[n], shown[n], dir / "point.gif");

    // The first card's page alone, as 2.htm holds it.
    Write("2.htm", CardHeader() + Card(cards[0].bank, dir.Path(), "apple", "5ApEl", cards[0].meaning) + kCardClosing);
    // A page holding a single card parses to exactly four rows and passes the same card checks.
    Document first = LoadPage(FileUrl("2.htm"));
    ASSERT_EQ(first.blocks.at(0).table.rows.size(), 4u);
    ExpectCard(first, 0, cards[0], shown[0], dir / "point.gif");
}

// The written file is only CR LF, which gives no blocks, no title and the default white
// background.
TEST_F(Pages, EmptyPageHoldsOnlyALineBreak) {
    Write("1.htm", "");
    Document doc = LoadPage(FileUrl("1.htm"));
    EXPECT_TRUE(doc.Empty());
    EXPECT_EQ(doc.title, "");
    EXPECT_EQ(doc.background, ui::kWhite);
}

TEST_F(Pages, PlaceholderPage) {
    Document doc = LoadPage(Write("1.htm", PlaceholderPage()));
    ExpectPageFrame(doc);
    ASSERT_EQ(doc.blocks.size(), 1u);
    ASSERT_EQ(doc.blocks[0].table.rows.size(), 1u);
    // The placeholder row is a single plain run in the default face, size and colour.
    ExpectRuns(CellLine(doc, 0), {{"☆ 这里显示单词的来源和内容", "宋体", 16, ui::kBlack, false}}, "placeholder");
}

// One card full of stray markup sits between two good ones; the checks show that each card still
// has its four rows in place, 12 rows in all.
TEST_F(Pages, StrayMarkupInAnEntryLeavesTheOtherCardsWhole) {
    base::WriteFileBytes(dir / "point.gif", Bytes(kPointGif));
    const CardData good{"小学英语", "apple", "5ApEl", "n.苹果"};
    // Unknown tags and <i> vanish, while "&foo;", a bare "&", "a<b" and the trailing "3 < 4 <"
    // stay as text; the headword and phonetic are compared exactly as written, "&" and "<"
    // included.
    const CardData bad{"坏词库", "a&b", "5Ap<l", "n. <i>苹果</i> & 梨; a<b; x &foo; <unknown k=v>树</unknown> 3 < 4 <"};
    const CardData after{"高中英语", "apple", "'Apl", "n.苹果"};
    std::string page = CardHeader();
    for (const CardData* c : {&good, &bad, &after}) page += Card(c->bank, dir.Path(), c->headword, c->phonetic, c->meaning);
    page += kCardClosing;
    Document doc = LoadPage(Write("1.htm", page));
    ASSERT_EQ(doc.blocks.size(), 1u);
    ASSERT_EQ(doc.blocks[0].table.rows.size(), 12u);
    ExpectCard(doc, 0, good, "n.苹果", dir / "point.gif");
    ExpectCard(doc, 1, bad, "n. 苹果 & 梨; a<b; x &foo; 树 3 < 4 <", dir / "point.gif");
    ExpectCard(doc, 2, after, "n.苹果", dir / "point.gif");
}

// Missing sides come from the file's natural size and keep its proportions: dot.gif is 2 x 9, so
// width=4 gives a height of 4 * 9 / 2 = 18, and height=3 gives 3 * 2 / 9, about 0.67, which comes
// out as 1.
TEST_F(Pages, ImagesTakeTheirFilesSizeWhenThePageGivesNone) {
    base::WriteFileBytes(dir / "dot.gif", Bytes(kInterlacedGif));  // 2 x 9
    // With no readable natural size, a given width of 5 stays and the height is 0.
    base::WriteFileBytes(dir / "fake.gif", "not a picture");
    struct Case {
        const char* tag;
        int w, h;
    };
    const Case cases[] = {
        {"<img src=\"dot.gif\">", 2, 9},                      // relative to the page's folder
        {"<img src=\"dot.gif\" width=4>", 4, 18},             // the other side keeps the proportions
        {"<img src=\"dot.gif\" height=3>", 1, 3},
        {"<img src=\"dot.gif\" width=12 height=12>", 12, 12},
        {"<img src=\"missing.gif\">", 0, 0},                  // takes no room
        {"<img src=\"missing.gif\" width=12 height=12>", 12, 12},
        {"<img src=\"fake.gif\" width=5>", 5, 0},
    };
    for (const Case& c : cases) {
        // Each case rewrites i.htm with only a body tag before the image, so the image is the
        // first item of the first line.
        Document doc = LoadPage(Write("i.htm", std::string("<body>") + c.tag));
        const Inline& img = doc.blocks.at(0).lines.at(0).items.at(0);
        ASSERT_EQ(img.kind, Inline::Kind::Image) << c.tag;
        EXPECT_EQ(img.image.width, c.w) << c.tag;
        EXPECT_EQ(img.image.height, c.h) << c.tag;
    }
}

TEST_F(Pages, MissingPagesAreEmpty) {
    // A missing file, a missing folder, a bare folder, an empty string, about:blank and a bare
    // scheme each name no readable page.
    const std::string locations[] = {dir / "none.htm", FileUrl("none.htm"), dir / "no folder\\3.htm", dir.Path(),
                                     "", "about:blank", "file:"};
    for (const std::string& l : locations) {
        Document doc = LoadPage(l);
        EXPECT_TRUE(doc.Empty()) << l;
        EXPECT_EQ(doc.background, ui::kWhite) << l;
    }
}

// Plain paths pass through unchanged; a "file:" prefix in any case is removed together with the
// separators after it, but a path with no drive letter keeps its own leading separators:
// file:\\\tmp gives \tmp and file:\\\\server gives \\server.
TEST(PageUrl, LocationsBecomeProgramPaths) {
    struct Case {
        const char* url;
        const char* path;
    };
    const Case cases[] = {
        {"C:\\Prog\\3.htm", "C:\\Prog\\3.htm"},
        {"file:\\\\C:\\Prog\\1.htm", "C:\\Prog\\1.htm"},
        {"FILE:\\\\C:\\Prog\\1.htm", "C:\\Prog\\1.htm"},
        {"file:\\\\\\tmp\\x\\1.htm", "\\tmp\\x\\1.htm"},  // a native folder keeps its own leading "\"
        {"file:///C:/Prog/2.htm", "C:/Prog/2.htm"},
        {"file://C:/Prog/2.htm", "C:/Prog/2.htm"},
        {"file:\\\\\\\\server\\share\\1.htm", "\\\\server\\share\\1.htm"},
        {"file:C:\\a.htm", "C:\\a.htm"},
        {"file:\\C:\\Prog\\1.htm", "C:\\Prog\\1.htm"},  // one backslash, as browsers also take it
        {"about:blank", ""},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(media::html::UrlToPath(c.url), c.path) << c.url;
}

}  // namespace
