/*
 * Builds the HTML strings the trainer's pages hold, byte for byte, so tests can parse them
 * directly or write them to files first. A card page is CardHeader, then any number of Card
 * results, then kCardClosing, as the tests put them together. The page builders paste their
 * arguments in unescaped, so any markup in an argument is parsed as markup. The inspection helpers
 * read a parsed Document: Runs flattens a line's text items into Run records, ExpectRuns compares
 * those records field by field, LineText joins a line's text, and CellLine walks to the first line
 * of a block inside the body's first table.
 */
#pragma once
// The pages the trainer writes, byte for byte (GBK through the compiler's execution charset),
// and helpers to look at parsed documents.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "media/html/Document.h"

namespace html_test {

using media::html::Block;
using media::html::Document;
using media::html::Inline;
using media::html::Line;
using media::html::TextStyle;

// Written after the headword row of each card and after every page file; the page tests expect it
// to add no row and no text.
inline const std::string kCrLf = "\r\n";

// The lesson overview: one line, no table; the td rule lacks its ";".
inline std::string OverviewPage() {
    // Each of the six lines ends in "</br>", which the parser takes as a line break; three group
    // names end in a full-width colon and three in an ASCII colon plus a blank, so the layout test
    // measures different widths for them.
    return std::string("<HTML><HEAD> <meta http-equiv=\"Content-Type\" content=\"text/html\" charset=\"gb2312\">"
                       "<TITLE>Tarvelo</TITLE><STYLE type=text/css> td{font-family: \"宋体\" font-size: 14px} "
                       "b{font-size: 18px}</style></HEAD><body bgcolor=\"#FFFADA\">") +
           "&nbsp;&nbsp;长元音：&nbsp;&nbsp;<font face=\"DFPhonetic\" ><b>i:,E:,a:,C:,u:</b></font></br>" +
           "&nbsp;&nbsp;短元音：&nbsp;&nbsp;<font face=\"DFPhonetic\" color=\"Maroon\"><b>e,A,E,Q,C,u:</b></font></br>" +
           "&nbsp;&nbsp;清辅音：&nbsp;&nbsp;<font face=\"DFPhonetic\" color=\"#008000\"><b>p,t,k,f,W,s,F,h,tF,ts,tr</b></font></br>" +
           "&nbsp;&nbsp;双元音: &nbsp;&nbsp;<font face=\"DFPhonetic\" ><b>ei,ai,Ci,Eu,au,iE,ZE,uE</b></font></br>" +
           "&nbsp;&nbsp;浊辅音: &nbsp;&nbsp;<font face=\"DFPhonetic\" color=\"Maroon\"><b>dz,b,d,g,v,T,z,V,r</b></font></br>" +
           "&nbsp;&nbsp;半元音: &nbsp;&nbsp;<font face=\"DFPhonetic\" color=\"#008000\"><b>dV,dr,m,n,N,l,j,w</b></font></br>" +
           "</BODY></HTML>";
}

// The page of one phonetic symbol: caption, category, rule line and letter-combination line.
inline std::string SymbolPage(const std::string& caption, const std::string& category, const std::string& rule,
                              const std::string& combos) {
    // Caption and category share one bold cell, joined by two no-break spaces; the combos row puts
    // four ASCII blanks after its label, which collapse to one blank when parsed.
    return std::string("<HTML><HEAD> <meta http-equiv=\"Content-Type\" content=\"text/html\" charset=\"gb2312\">"
                       "<TITLE>Tarvelo</TITLE><STYLE type=text/css> td{font-family: \"宋体\"; font-size: 16px}"
                       "</style></HEAD><body bgcolor=\"#FFFADA\"><table border=0 width=98%>") +
           "<tr><td><font face=\"DFPhonetic\"  color=\"Maroon\"><B>" + caption + "&nbsp;&nbsp;" + category +
           "</B></font></td></tr>" + "<tr><td>&nbsp;&nbsp;&nbsp;&nbsp;<font face=\"DFPhonetic\" >" + rule +
           "</font></td></tr>" + "<tr><td><B><font color=\"Black\">" + "字母组合    " + combos +
           "</B></font></td></tr>" + "</table></BODY></HTML>";
}

// Opens the table that Card rows fill; its style sheet gives td text 16 px and b text 18 px, which
// sets the headword row's height in the layout test.
inline std::string CardHeader() {
    return "<HTML><HEAD> <meta http-equiv=\"Content-Type\" content=\"text/html\" charset=\"gb2312\">"
           "<TITLE>Tarvelo</TITLE><STYLE type=text/css> td{font-family: \"宋体\"; font-size: 16px} "
           "b{font-size: 18px}</style></HEAD><body bgcolor=\"#FFFADA\"><table border=0 width=95%>";
}

// Ends the table opened by CardHeader and then closes the body and the page.
inline const std::string kCardClosing = "</table></BODY></HTML>";

// The four rows of one lookup card.
inline std::string Card(const std::string& bank, const std::string& pageDir, const std::string& headword,
                        const std::string& phonetic, const std::string& meaning) {
    // The bullet's src is pageDir followed directly by point.gif, so pageDir needs a trailing
    // separator to name a file in that folder; the meaning row ends in <hr>, which gives that cell
    // a second block, a rule.
    return "<tr><td>《" + bank + "》</td></tr>" + "<tr><td>&nbsp;&nbsp;<img border=0 src=\"" + pageDir +
           "point.gif\" width=12 height=12><b><font color=\"Maroon\"> " + headword + "</font></b></td></tr>" +
           kCrLf + "<tr><td><font face=\"DFPhonetic\">&nbsp;&nbsp;【" + phonetic + "】</font></td></tr>" +
           "<tr><td><font color=\"#008000\">&nbsp;&nbsp;" + meaning + "<hr></font></td></tr>";
}

// A card page with a single one-cell row and no image.
inline std::string PlaceholderPage() {
    return CardHeader() + "<tr><td>☆ 这里显示单词的来源和内容</td></tr>" + kCardClosing;
}

// ---- looking at documents ----

// A text run as the tests name it.
struct Run {
    // Only the style fields the tests check are copied from an Inline; any other style field is
    // ignored.
    std::string text;
    std::string face;
    int size;
    ui::Color color;
    bool bold;
};

// Image items are skipped, so an index into the result does not match the item's index in the
// line.
inline std::vector<Run> Runs(const Line& line) {
    std::vector<Run> out;
    for (const Inline& i : line.items)
        if (i.kind == Inline::Kind::Text) out.push_back({i.text, i.style.face, i.style.size, i.style.color, i.style.bold});
    return out;
}

// The ASSERT on the count returns from this helper only, so the calling test goes on after a count
// mismatch; each field mismatch names where and the run index.
inline void ExpectRuns(const Line& line, const std::vector<Run>& expected, const std::string& where) {
    std::vector<Run> got = Runs(line);
    ASSERT_EQ(got.size(), expected.size()) << where;
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].text, expected[i].text) << where << " run " << i;
        EXPECT_EQ(got[i].face, expected[i].face) << where << " run " << i;
        EXPECT_EQ(got[i].size, expected[i].size) << where << " run " << i;
        EXPECT_EQ(got[i].color, expected[i].color) << where << " run " << i;
        EXPECT_EQ(got[i].bold, expected[i].bold) << where << " run " << i;
    }
}

// All the text of a line, runs joined.
inline std::string LineText(const Line& line) {
    std::string s;
    for (const Inline& i : line.items)
        if (i.kind == Inline::Kind::Text) s += i.text;
    return s;
}

// The first line of a block in a cell of the body's first table (a test failure when there is none).
inline const Line& CellLine(const Document& doc, size_t row, size_t cell = 0, size_t block = 0) {
    // Returned on failure so the caller still gets a reference that stays valid; it has no items,
    // so later run checks fail instead of reading out of range.
    static const Line empty;
    const Block* table = nullptr;
    // Only the first table is kept; any later table among doc.blocks is never looked at.
    for (const Block& b : doc.blocks)
        if (table == nullptr && b.kind == Block::Kind::Table) table = &b;
    if (table == nullptr) {
        ADD_FAILURE() << "no table";
        return empty;
    }
    const auto& rows = table->table.rows;
    // Each index is checked before it is used; a block that is a rule or a table has no lines, so
    // asking for one also reports a failure.
    if (row >= rows.size() || cell >= rows[row].cells.size() || block >= rows[row].cells[cell].blocks.size() ||
        rows[row].cells[cell].blocks[block].lines.empty()) {
        ADD_FAILURE() << "no text at row " << row << " cell " << cell << " block " << block;
        return empty;
    }
    return rows[row].cells[cell].blocks[block].lines.front();
}

}  // namespace html_test
