#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "media/html/Document.h"

namespace media::html {

struct FontMetrics {
    int height = 0;  // the line height of the font, px
    int ascent = 0;  // baseline below the top, px
};

// What the layout asks of the fonts it is drawn with: the Win32 painter answers with GDI, tests
// and the headless view with SimpleMeasurer.
struct Measurer {
    std::function<int(const TextStyle& style, std::string_view gbk)> text_width;
    std::function<FontMetrics(const TextStyle& style)> metrics;
};

// Fixed metrics, as the headless backend measures: a single-byte character is half the size
// wide, a double-byte one the full size; a line is the size high with the baseline at 4/5.
Measurer SimpleMeasurer();

// Positions are page coordinates in px: x from the left of the view, y from the top of the page
// (the painter subtracts the scroll position).
struct PlacedText {
    int x = 0, y = 0;  // top left of the text
    int width = 0, height = 0;
    int baseline = 0;  // y of the baseline
    TextStyle style;
    std::string text;  // GBK
};

struct PlacedImage {
    int x = 0, y = 0, width = 0, height = 0;  // the picture itself, inside its border
    int border = 0;                           // drawn around it in the text colour
    ui::Color border_color = ui::kBlack;
    std::string path;  // program path
};

// A horizontal rule: an etched line (dark top and left, light bottom and right) height px high.
struct PlacedRule {
    int x = 0, y = 0, width = 0, height = 2;
};

// A table or cell border: a raised outer frame of `thickness` px, or a sunken 1 px cell frame.
struct PlacedFrame {
    ui::Rect rect;
    int thickness = 1;
    bool sunken = false;
};

struct PageLayout {
    int width = 0;   // the width laid out for
    int height = 0;  // the whole page, margins included; the view scrolls when it is taller
    ui::Color background = ui::kWhite;
    std::vector<PlacedText> texts;  // in reading order
    std::vector<PlacedImage> images;
    std::vector<PlacedRule> rules;
    std::vector<PlacedFrame> frames;
};

// The page laid out for a view `width` px wide:
// - the body has a margin of 8 px on every side;
// - a paragraph's lines wrap at blanks and on either side of a double-byte character (never
//   before closing punctuation such as "，。：）》】"), a word wider than the whole line is cut
//   between characters; blanks at a wrap are dropped; every line is at least as high as the
//   font of its body or cell; runs and images share the baseline (images sit on it);
// - a rule takes the whole width, 2 px high, with 8 px above and below;
// - a table is its width attribute wide (percent of the width it stands in, or px; without one,
//   the whole width), at the left; its columns share the inside equally; cell spacing and padding
//   as the attributes say (2 and 1 by default); a cell's content is centred in the row's height;
//   a border > 0 frames the table with that many px and each cell with 1 px.
PageLayout LayoutDocument(const Document& doc, int width, const Measurer& measurer);

// The body margin, the same on every side.
constexpr int kBodyMargin = 8;

}  // namespace media::html
