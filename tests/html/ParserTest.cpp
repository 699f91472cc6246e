/*
 * Feeds HTML strings straight to ParseHtml and checks the Document it builds. The checks cover the
 * text a learner sees after white space, entities and stray markup are handled, the title and
 * colours taken from the head, nesting of font and bold, and tables with rows and cells, including
 * content outside cells. They also cover image paths resolved against a base folder and limited to
 * local drives, a bound on nesting depth, and parsing of every prefix of a page. BodyText flattens
 * a document into one string so that many small cases fit in one table, and TableDepth walks
 * nested tables without recursion.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Pages.h"
#include "media/html/Layout.h"
#include "media/html/Page.h"
#include "media/html/Parser.h"
#include "media/html/TreeBuilder.h"

namespace {

using media::html::Block;
using media::html::Document;
using media::html::Inline;
using media::html::ParseHtml;
using namespace html_test;

// The text of every line of the body's paragraphs, lines joined by "|", blocks by "#".
std::string BodyText(const Document& doc) {
    std::string s;
    for (const Block& b : doc.blocks) {
        // A separator goes before every block but the first; rules and tables show as fixed
        // markers, without their contents.
        if (!s.empty()) s += "#";
        if (b.kind == Block::Kind::Rule) {
            s += "<hr>";
            continue;
        }
        if (b.kind == Block::Kind::Table) {
            s += "<table>";
            continue;
        }
        // Lines are joined with "|", so an empty line after a break shows as a trailing "|":
        // "a</br></br>" gives "a|".
        for (size_t i = 0; i < b.lines.size(); ++i) s += (i ? "|" : "") + LineText(b.lines[i]);
    }
    return s;
}

TEST(Parser, TextAsALearnerSeesIt) {
    struct Case {
        const char* html;
        const char* shown;
    };
    // Each case is a piece of HTML and the string BodyText gives for it; a "<" that starts no tag,
    // an unclosed quote or a comment that never closes is shown as typed, while a script element
    // vanishes together with its contents.
    const Case cases[] = {
        // white space
        {"a  \r\n\t b", "a b"},
        {"  lead and trail  ", "lead and trail"},
        {"a <b> b </b> c", "a b c"},
        {"a<b> </b>c", "a c"},
        {"&nbsp;&nbsp;x&nbsp; y", "  x  y"},
        {"字母组合    p: pen", "字母组合 p: pen"},
        // line breaks: a break at the end of a paragraph adds no line; one of its own does
        {"a<br>b</br>c<BR/>d", "a|b|c|d"},
        {"a</br>", "a"},
        {"a</br></br>", "a|"},
        {"<br>", ""},
        {"a <br> b", "a|b"},
        // entities
        {"&lt;b&gt; &amp; &quot;q&quot; &apos;", "<b> & \"q\" '"},
        {"&#65;&#x42;&#X43;&#26391;&#x6717;", "ABC朗朗"},
        {"&nbsp x&lt", "  x<"},
        {"&copy;&times;&middot;&hellip;&ldquo;", "?×·…“"},
        {"AT&T &foo; & &#; &", "AT&T &foo; & &#; &"},
        {"&nbspx &ampamp;", " x &amp;"},
        // stray "<"
        {"a < b", "a < b"},
        {"a<b", "a<b"},
        {"3<4 and 5 <= 6", "3<4 and 5 <= 6"},
        {"x <<b>y</b>", "x <y"},
        {"if a <b then <b>bold</b>", "if a <b then bold"},
        {"<b中文</b>", "<b中文"},
        {"end <", "end <"},
        {"</ x> </3", "</ x> </3"},
        {"<img src=\"never closed>after", "<img src=\"never closed>after"},
        // markup that is not shown
        {"a<!-- note -->b<!DOCTYPE html>c<?xml x?>d", "abcd"},
        {"a<!-- never closed", "a<!-- never closed"},
        {"<unknown attr=1>text</unknown> <i>it</i> <u>u</u> <xyz/>z", "text it u z"},
        {"</nothing>a</b></font></td></tr></table>", "a"},
        {"<script>var a = '<b>';</script>shown", "shown"},
        // block elements start new paragraphs
        {"a<p>b</p>c<div>d</div>", "a#b#c#d"},
        {"a<hr>b", "a#<hr>#b"},
    };
    for (const Case& c : cases) EXPECT_EQ(BodyText(ParseHtml(c.html)), c.shown) << c.html;
}

TEST(Parser, HeadGivesTitleAndStyleButNoText) {
    Document doc = ParseHtml(
        "<HTML><HEAD> <meta http-equiv=\"Content-Type\" content=\"text/html\" charset=\"gb2312\">"
        "<TITLE> Tarvelo &amp; co </TITLE><STYLE>b{color:#FF0000} </STYLE></HEAD>"
        "<BODY bgcolor=\"#FFFADA\" text=\"navy\">t<b>b</b></BODY></HTML>");
    // The title is trimmed and its entities are decoded.
    EXPECT_EQ(doc.title, "Tarvelo & co");
    EXPECT_EQ(doc.background, ui::Rgb(0xFF, 0xFA, 0xDA));
    ASSERT_EQ(doc.blocks.size(), 1u);
    // The body's text attribute colours plain text navy, and the style sheet's b rule turns bold
    // text red.
    ExpectRuns(doc.blocks[0].lines[0], {{"t", "宋体", 16, ui::kNavy, false}, {"b", "宋体", 16, ui::kRed, true}}, "body");
}

TEST(Parser, FontAndBoldNestAndUnwind) {
    const TextStyle plain;
    Document doc = ParseHtml(
        "a<font face=\"DFPhonetic, Arial\" color=maroon size=5>b<b>c<font color=\"#00f\" size=-1>d</font>e</b>f</font>g"
        "<font size=\"+9\">h</font><font size=x color=nonsense face=\"\">i</font>");
    ASSERT_EQ(doc.blocks.size(), 1u);
    // The face list takes its first name; size 5 gives 24 px and +9 gives 48 px; an unreadable
    // size, a nonsense colour and an empty face leave the inherited style.
    ExpectRuns(doc.blocks[0].lines[0],
               {{"a", "宋体", 16, ui::kBlack, false},
                {"b", "DFPhonetic", 24, ui::kMaroon, false},
                {"c", "DFPhonetic", 24, ui::kMaroon, true},
                {"d", "DFPhonetic", 13, ui::kBlue, true},  // size -1 counts from 3, not from 5
                {"e", "DFPhonetic", 24, ui::kMaroon, true},
                {"f", "DFPhonetic", 24, ui::kMaroon, false},
                {"g", "宋体", 16, ui::kBlack, false},
                {"h", "宋体", 48, ui::kBlack, false},
                {"i", "宋体", 16, ui::kBlack, false}},
               "nesting");
}

TEST(Parser, MisnestedEndTagsCloseWhatWasOpenedInside) {
    // "</B>" before "</font>": the bold ends and takes the font with it; the stray "</font>" is
    // ignored, and what follows has the style from before both.
    Document doc = ParseHtml("<B><font color=\"Black\">x</B></font>y<font color=red>z</b>w</font>v");
    // In z and w the stray </b> inside the red font changes nothing, so they merge into one run; v
    // drops the red again.
    ExpectRuns(doc.blocks[0].lines[0],
               {{"x", "宋体", 16, ui::kBlack, true},
                {"y", "宋体", 16, ui::kBlack, false},
                {"zw", "宋体", 16, ui::kRed, false},
                {"v", "宋体", 16, ui::kBlack, false}},
               "misnested");
}

TEST(Parser, TablesRowsAndCells) {
    Document doc = ParseHtml(
        "<style>td{font-size:12pt; color:green} th{color:blue}</style>before<table border width=\"300\" "
        "cellpadding=4><tr><td>a</td><td>b<tr><th>c</table>after");
    // Text before and after the table becomes a block of its own on each side.
    ASSERT_EQ(doc.blocks.size(), 3u);
    EXPECT_EQ(LineText(doc.blocks[0].lines[0]), "before");
    EXPECT_EQ(LineText(doc.blocks[2].lines[0]), "after");
    const auto& t = doc.blocks[1].table;
    // A bare border attribute gives 1, and cell spacing defaults to 2.
    EXPECT_EQ(t.border, 1);
    EXPECT_EQ(t.width, 300);
    EXPECT_FALSE(t.width_is_percent);
    EXPECT_EQ(t.cell_padding, 4);
    EXPECT_EQ(t.cell_spacing, 2);
    ASSERT_EQ(t.rows.size(), 2u);
    ASSERT_EQ(t.rows[0].cells.size(), 2u);
    ASSERT_EQ(t.rows[1].cells.size(), 1u);
    // In the td rule, 12pt becomes 16 px, and green applies to every td.
    ExpectRuns(CellLine(doc, 0, 0), {{"a", "宋体", 16, ui::kGreen, false}}, "td");
    ExpectRuns(CellLine(doc, 0, 1), {{"b", "宋体", 16, ui::kGreen, false}}, "td without end");
    // A new <tr> closes the unfinished cell and row; the th cell is bold and takes the th rule's
    // blue.
    ExpectRuns(CellLine(doc, 1, 0), {{"c", "宋体", 16, ui::kBlue, true}}, "th");
}

TEST(Parser, ContentOutsideCellsGetsARowOfItsOwn) {
    // "</td>" inside an entry closes the cell early; what follows is still shown, below.
    Document doc = ParseHtml("<table><tr><td>one</td> two <b>bold</b><hr></td></tr><tr><td>three</td></tr></table>"
                             "<td>stray cell</td>tail");
    // The table, then one text block: the stray cell outside any table becomes plain text that
    // joins the tail.
    ASSERT_EQ(doc.blocks.size(), 2u);
    const auto& rows = doc.blocks[0].table.rows;
    // The text after the early </td> goes into a new one-cell row between the first row and the
    // next real one, with the <hr> as that cell's second block.
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(LineText(rows[0].cells.at(0).blocks.at(0).lines.at(0)), "one");
    ASSERT_EQ(rows[1].cells.size(), 1u);
    ASSERT_EQ(rows[1].cells[0].blocks.size(), 2u);
    EXPECT_EQ(LineText(rows[1].cells[0].blocks[0].lines[0]), "two bold");
    EXPECT_EQ(rows[1].cells[0].blocks[1].kind, Block::Kind::Rule);
    EXPECT_EQ(LineText(rows[2].cells[0].blocks[0].lines[0]), "three");
    EXPECT_EQ(LineText(doc.blocks[1].lines[0]), "stray celltail");
}

TEST(Parser, NestedTablesCloseFromTheInside) {
    Document doc = ParseHtml("<table><tr><td>a<table><tr><td>in</td></tr></table>b</td></tr></table>c");
    ASSERT_EQ(doc.blocks.size(), 2u);
    const auto& cell = doc.blocks[0].table.rows.at(0).cells.at(0);
    // The inner table splits the outer cell into a text block, a table block and a text block.
    ASSERT_EQ(cell.blocks.size(), 3u);
    EXPECT_EQ(LineText(cell.blocks[0].lines[0]), "a");
    ASSERT_EQ(cell.blocks[1].kind, Block::Kind::Table);
    EXPECT_EQ(LineText(cell.blocks[1].table.rows.at(0).cells.at(0).blocks.at(0).lines.at(0)), "in");
    EXPECT_EQ(LineText(cell.blocks[2].lines[0]), "b");
    EXPECT_EQ(LineText(doc.blocks[1].lines[0]), "c");
}

TEST(Parser, ImagesResolveAgainstThePageFolder) {
    struct Case {
        const char* tag;
        const char* path;
        int w, h, border;
    };
    // A missing or percentage size stays -1 and "20px" reads as 20; a relative src is joined to
    // the base folder, and a file: URL becomes its path.
    const Case cases[] = {
        {"<img border=0 src=\"C:\\Prog\\point.gif\" width=12 height=12>", "C:\\Prog\\point.gif", 12, 12, 0},
        {"<img src=\"\\tmp\\x\\p.gif\">", "\\tmp\\x\\p.gif", -1, -1, 0},
        {"<img src=pics\\p.gif width=\"20px\" height=50% border=2>", "\\base\\pics\\p.gif", 20, -1, 2},
        {"<IMG SRC='file:///C:/a/b.gif'/>", "C:/a/b.gif", -1, -1, 0},
        {"<img>", "", -1, -1, 0},
    };
    for (const Case& c : cases) {
        // The second argument is the folder that relative image sources resolve against.
        Document doc = ParseHtml(std::string("x ") + c.tag + " y", "\\base\\");
        ASSERT_EQ(doc.blocks.size(), 1u) << c.tag;
        const auto& items = doc.blocks[0].lines.at(0).items;
        ASSERT_EQ(items.size(), 3u) << c.tag;
        EXPECT_EQ(items[0].text, "x ");
        ASSERT_EQ(items[1].kind, Inline::Kind::Image) << c.tag;
        EXPECT_EQ(items[1].image.path, c.path) << c.tag;
        EXPECT_EQ(items[1].image.attr_width, c.w) << c.tag;
        EXPECT_EQ(items[1].image.attr_height, c.h) << c.tag;
        EXPECT_EQ(items[1].image.border, c.border) << c.tag;
        EXPECT_EQ(items[2].text, " y");
    }
}

// How many tables deep the document goes, walked without recursion.
int TableDepth(const Document& doc) {
    int depth = 0;
    const std::vector<Block>* blocks = &doc.blocks;
    // Takes the last table in each block list and goes into the first cell of its first row.
    for (;;) {
        const Block* table = nullptr;
        for (const Block& b : *blocks)
            if (b.kind == Block::Kind::Table) table = &b;
        if (table == nullptr || table->table.rows.empty() || table->table.rows.front().cells.empty()) {
            // A table with no rows, or with a first row without cells, still counts as one level.
            return depth + (table != nullptr ? 1 : 0);
        }
        ++depth;
        blocks = &table->table.rows.front().cells.front().blocks;
    }
}

TEST(Parser, NestingIsBoundedAndTheContentStays) {
    using media::html::TreeBuilder;
    auto repeat = [](const char* s, int n) {
        std::string out;
        for (int i = 0; i < n; ++i) out += s;
        return out;
    };
    // A bank line can hold any markup: far deeper than any stack would take if walked by recursion.
    const int deep = 20000;
    {
        // Out of 20000 nested tables, only kMaxTableDepth become tables, yet the text inside and
        // after them survives, and laying out the result still works.
        Document doc = ParseHtml(repeat("<table><tr><td>", deep) + "inside" + repeat("</td></tr></table>", deep) + "after");
        EXPECT_EQ(TableDepth(doc), TreeBuilder::kMaxTableDepth);
        media::html::PageLayout l = LayoutDocument(doc, 600, media::html::SimpleMeasurer());
        std::string shown;  // the innermost cell is narrow: its text comes in pieces
        for (const auto& t : l.texts) shown += t.text;
        EXPECT_EQ(shown, "insideafter");
        EXPECT_EQ(l.texts.back().text, "after");  // the left-out tables' end tags were left out too
        // After the tables, "after" ends up in a text block at the top level.
        EXPECT_EQ(doc.blocks.back().kind, Block::Kind::Text);
    }
    {
        // Deep inline nesting causes no failure: x still carries the bold and the red, and y comes
        // as a second run.
        Document doc = ParseHtml(repeat("<b><font color=red><span>", deep) + "x" + repeat("</span></font></b>", deep) + "y");
        EXPECT_EQ(BodyText(doc), "xy");
        const auto& items = doc.blocks.at(0).lines.at(0).items;
        ASSERT_EQ(items.size(), 2u);
        EXPECT_TRUE(items[0].style.bold);
        EXPECT_EQ(items[0].style.color, ui::kRed);
    }
    // Within the bound nothing changes: each table still holds the next.
    Document doc = ParseHtml(repeat("<table><tr><td>", 3) + "in" + repeat("</table>", 3) + "out");
    EXPECT_EQ(TableDepth(doc), 3);
    EXPECT_EQ(BodyText(doc), "<table>#out");
}

TEST(Parser, PicturesComeOnlyFromLocalDrives) {
    struct Case {
        const char* src;
        const char* path;  // "" when nothing may be opened
    };
    // Shares, device namespaces, other schemes, drive-relative paths, alternate streams and
    // reserved device names give an empty path; names that only start like a device name resolve
    // as ordinary files.
    const Case cases[] = {
        {"\\\\server\\share\\x.gif", ""},
        {"//server/share/x.gif", ""},
        {"\\\\?\\C:\\x.gif", ""},
        {"\\\\.\\pipe\\p", ""},
        {"file:////server/share/x.gif", ""},
        {"http://example.invalid/x.gif", ""},
        {"res:x.gif", ""},
        {"C:x.gif", ""},
        {"x.gif:stream", ""},
        {"nul", ""},
        {"C:\\a\\com1.gif", ""},
        {"con .gif", ""},
        {"aux\\x.gif", ""},
        {"C:\\a\\x.gif", "C:\\a\\x.gif"},
        {"file:///C:/a/b.gif", "C:/a/b.gif"},
        {"x.gif", "\\base\\x.gif"},
        {"\\tmp\\x.gif", "\\tmp\\x.gif"},
        {"com10.gif", "\\base\\com10.gif"},
        {"nulx.gif", "\\base\\nulx.gif"},
        {"\xB0\\nul.gif", "\\base\\\xB0\\nul.gif"},  // the "\\" is a trail byte: one name
    };
    for (const Case& c : cases) {
        Document doc = ParseHtml(std::string("<img src=\"") + c.src + "\">", "\\base\\");
        const Inline& img = doc.blocks.at(0).lines.at(0).items.at(0);
        EXPECT_EQ(img.image.path, c.path) << c.src;
        // src keeps the attribute exactly as written, even when the path is refused.
        EXPECT_EQ(img.image.src, c.src);
    }
    // A rooted forward-slash path counts as local, and an empty one does not.
    EXPECT_TRUE(media::html::IsLocalPicturePath("/tmp/x.gif"));
    EXPECT_FALSE(media::html::IsLocalPicturePath(""));
}

TEST(Parser, EveryCutOfAPageStillParses) {
    // A file cut short (inside a tag, an entity, a quoted value or a double-byte character)
    // still gives a document, and the sanitizers watch every cut.
    std::string page = OverviewPage() + SymbolPage("p", "清辅音", "<b>规则</b>&nbsp;", "p: pen") +
                       "<!-- c --><img src='x' width=1><table><tr><td>&#x41;</table>";
    // n runs from 0 up to the full size, so both the empty string and the whole page are among the
    // inputs.
    for (size_t n = 0; n <= page.size(); ++n) {
        Document doc = ParseHtml(page.substr(0, n));
        (void)doc;
    }
    // The uncut page must still give a document with content.
    Document whole = ParseHtml(page);
    EXPECT_FALSE(whole.Empty());
}

}  // namespace
