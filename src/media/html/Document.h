#pragma once
#include <string>
#include <vector>

#include "ui/Types.h"

namespace media::html {

// The look of a stretch of text. Sizes are CSS pixels (96 per inch): "12pt" is stored as 16.
struct TextStyle {
    std::string face = "宋体";  // GBK family name, the first of a CSS list, quotes removed
    int size = 16;              // px
    ui::Color color = ui::kBlack;
    bool bold = false;

    bool operator==(const TextStyle& o) const {
        return face == o.face && size == o.size && color == o.color && bold == o.bold;
    }
    bool operator!=(const TextStyle& o) const { return !(*this == o); }
};

// A picture placed in the text. `path` is a program path (GBK, "\" separators as written).
struct ImageRef {
    std::string src;   // the attribute as written
    std::string path;  // resolved against the page's folder, "file:" form removed
    int attr_width = -1;  // the width / height attributes in px; -1 when not given
    int attr_height = -1;
    int width = 0;  // the size it is shown at, px (attributes, else the file's own size)
    int height = 0;
    int border = 0;
    int natural_width = 0;  // the file's own size; 0 when unknown (not loaded, not readable)
    int natural_height = 0;
};

// A piece of one line: text in one style, or an image (drawn sitting on the baseline).
struct Inline {
    enum class Kind { Text, Image };
    Kind kind = Kind::Text;
    std::string text;  // GBK; entities decoded, white space collapsed, a no-break space is " "
    TextStyle style;   // for an image: the style around it (border colour, line metrics)
    ImageRef image;
};

// The content between two hard line breaks (<br>); the layout may wrap it further.
struct Line {
    std::vector<Inline> items;
};

struct Block;

struct Cell {
    std::vector<Block> blocks;
};

struct Row {
    std::vector<Cell> cells;
};

struct Table {
    int border = 0;
    int width = 0;               // px, or percent when width_is_percent; 0: as wide as the container
    bool width_is_percent = false;
    int cell_spacing = 2;
    int cell_padding = 1;
    std::vector<Row> rows;
};

// A paragraph of lines, a horizontal rule (<hr>), or a table.
struct Block {
    enum class Kind { Text, Rule, Table };
    Kind kind = Kind::Text;
    std::vector<Line> lines;  // Text
    TextStyle style;          // Text: the style of the body or cell it stands in; no line is lower than its font
    html::Table table;        // Table
};

struct Document {
    std::string title;
    ui::Color background = ui::kWhite;
    std::vector<Block> blocks;  // the body, in order

    bool Empty() const { return blocks.empty(); }
};

}  // namespace media::html
