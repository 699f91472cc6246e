/*
 * Checks the HTML style-sheet helpers through tables of inputs and expected results.
 * ParseDeclarations splits declaration text, and StyleSheet collects rules from repeated Parse
 * calls and applies them to a TextStyle by element name. ParseColor and ParseFontSize report
 * success and write through an out parameter, and FontSizeFromAttribute maps the HTML size
 * attribute to pixels.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "media/html/StyleSheet.h"

namespace {

using media::html::Declaration;
using media::html::FontSizeFromAttribute;
using media::html::ParseColor;
using media::html::ParseDeclarations;
using media::html::ParseFontSize;
using media::html::StyleSheet;
using media::html::TextStyle;

// Flattens declarations to "property=value" joined by "|", so an empty list gives "" and a
// mismatch shows as one readable string, e.g. "font-family=\"宋体\"|font-size=16px".
std::string Joined(const std::vector<Declaration>& decls) {
    std::string s;
    // The separator is added only once s holds an earlier entry, so the first entry has no leading
    // "|".
    for (const Declaration& d : decls) s += (s.empty() ? "" : "|") + d.property + "=" + d.value;
    return s;
}

// The cases show that a name following a value starts a new declaration even without a semicolon.
// Names are lowercased while values keep their case ("18PX"). Parts with no name or no value are
// dropped, and a colon inside quotes or a comment does not split.
TEST(StyleSheet, DeclarationsSurviveAMissingSemicolon) {
    struct Case {
        const char* text;
        const char* parsed;
    };
    const Case cases[] = {
        {"font-family: \"宋体\"; font-size: 16px", "font-family=\"宋体\"|font-size=16px"},
        {"font-family: \"宋体\" font-size: 14px", "font-family=\"宋体\"|font-size=14px"},
        {"font-family: 宋体 font-size: 14px color:red", "font-family=宋体|font-size=14px|color=red"},
        {"FONT-SIZE:18PX;;", "font-size=18PX"},
        {"color: red; junk; : nothing; size", "color=red"},
        {"font-family: \"a:b\"; color: #FFF /* c: d */", "font-family=\"a:b\"|color=#FFF"},
        {"", ""},
    };
    // Streaming the input as context makes a failing row name itself.
    for (const Case& c : cases) EXPECT_EQ(Joined(ParseDeclarations(c.text)), c.parsed) << c.text;
}

TEST(StyleSheet, RulesApplyByElementName) {
    StyleSheet sheet;
    sheet.Parse(" td{font-family: \"宋体\" font-size: 14px} b{font-size: 18px}");
    // Rules from this second Parse add to those of the first; the comment markers around them are
    // skipped, and "TD, th" is a selector list.
    sheet.Parse("<!-- TD, th {color: #008000} p b {color: red} .x {color: red} -->");
    TextStyle td;
    td.face = "Arial";
    sheet.Apply("td", td);
    EXPECT_EQ(td.face, "宋体");
    EXPECT_EQ(td.size, 14);
    // The green comes from the second Parse, so rules from both calls count together, and the
    // selector matches "td" regardless of case.
    EXPECT_EQ(td.color, ui::kGreen);
    TextStyle b;
    sheet.Apply("b", b);
    EXPECT_EQ(b.size, 18);
    // Expects b's size from its own rule but its colour unchanged, because selectors with a
    // descendant or class part are not applied to a bare element name.
    EXPECT_EQ(b.color, ui::kBlack);  // "p b" and ".x" match nothing here
    TextStyle th;
    sheet.Apply("th", th);
    EXPECT_EQ(th.color, ui::kGreen);
    // An element with no rule gets an empty list from For.
    EXPECT_TRUE(sheet.For("font").empty());

    // An unclosed rule still counts up to the end of the text.
    StyleSheet open;
    open.Parse("b{font-weight: normal; font-family: 'DFPhonetic', serif");
    TextStyle bold;
    bold.bold = true;
    open.Apply("b", bold);
    // "normal" clears a weight that was set before Apply, so Apply can undo as well as set.
    EXPECT_FALSE(bold.bold);
    // From the family list only the first name is taken, with its single quotes removed.
    EXPECT_EQ(bold.face, "DFPhonetic");
}

// Names match regardless of case ("grey" gives kGray), and surrounding spaces or double quotes are
// ignored. Six hex digits work with or without "#", three only with it. Five digits, non-hex
// digits, empty text and rgb() are refused.
TEST(StyleSheet, Colours) {
    struct Case {
        const char* text;
        bool ok;
        ui::Color color;
    };
    const Case cases[] = {
        {"Maroon", true, ui::kMaroon},   {"#008000", true, ui::kGreen},         {"Black", true, ui::kBlack},
        {"#FFFADA", true, ui::Rgb(0xFF, 0xFA, 0xDA)}, {"fffada", true, ui::Rgb(0xFF, 0xFA, 0xDA)},
        {"#0f8", true, ui::Rgb(0, 0xFF, 0x88)}, {" RED ", true, ui::kRed}, {"grey", true, ui::kGray},
        {"\"navy\"", true, ui::kNavy},   {"#12345", false, 0},                  {"#GGGGGG", false, 0},
        {"0f8", false, 0},               {"", false, 0},                        {"rgb(1,2,3)", false, 0},
    };
    for (const Case& c : cases) {
        // The seed lets a success that never writes the out value show up as a wrong colour.
        ui::Color got = 0x123456;
        EXPECT_EQ(ParseColor(c.text, got), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(got, c.color) << c.text;
        }
    }
}

// With a 20 px parent: 12pt is 16, 1.5em is 30, 50% is 10, larger is 24 (20 × 1.2) and smaller is
// 17 (20 / 1.2 ≈ 16.7, rounded). A bare number counts as pixels, and zero or a missing number is
// refused.
TEST(StyleSheet, FontSizesInPixels) {
    struct Case {
        const char* text;
        bool ok;
        int px;
    };
    // The parent is 20 px.
    const Case cases[] = {
        {"14px", true, 14}, {"18PX", true, 18}, {"12pt", true, 16}, {"9pt", true, 12}, {"13", true, 13},
        {"1.5em", true, 30}, {"50%", true, 10}, {"medium", true, 16}, {"x-large", true, 24},
        {"larger", true, 24}, {"smaller", true, 17}, {"0px", false, 0}, {"px", false, 0}, {"12furlongs", false, 0},
    };
    for (const Case& c : cases) {
        int px = -1;
        EXPECT_EQ(ParseFontSize(c.text, 20, px), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(px, c.px) << c.text;
        }
    }
    struct Attr {
        const char* text;
        bool ok;
        int px;
    };
    // Sizes 1 to 7 map to pixels, and values outside that range are clamped (0 to 10, 9 to 48).
    // Signed values are relative to 3, so "+1" is size 4 (18) and "-2" is size 1 (10). Spaces are
    // trimmed.
    const Attr attrs[] = {{"1", true, 10}, {"3", true, 16}, {"4", true, 18}, {"7", true, 48}, {"0", true, 10},
                          {"9", true, 48}, {"+1", true, 18}, {"-2", true, 10}, {" 5 ", true, 24}, {"big", false, 0},
                          {"", false, 0}};
    for (const Attr& a : attrs) {
        int px = -1;
        EXPECT_EQ(FontSizeFromAttribute(a.text, px), a.ok) << a.text;
        if (a.ok) {
            EXPECT_EQ(px, a.px) << a.text;
        }
    }
}

}  // namespace
