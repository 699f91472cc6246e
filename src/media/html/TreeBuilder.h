#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "media/html/Document.h"
#include "media/html/StyleSheet.h"

namespace media::html {

struct Attribute {
    std::string name;   // lower case
    std::string value;  // entities decoded
};

struct Tag {
    std::string name;  // lower case
    std::vector<Attribute> attributes;
    // The value of an attribute; null when the tag has none of that name (the first one counts).
    const std::string* Get(std::string_view attribute) const;
};

// Turns the tokenizer's tags and text into the document: head and body, the paragraph being
// filled, the open inline elements with their styles, and the tables and cells being built.
//
// Nesting is bounded so that nothing that walks the document (layout, painting, the destructor)
// recurses deeper than kMaxTableDepth tables: a table start tag beyond it is ignored, and so is
// its end tag; inline elements beyond kMaxInlineDepth open nothing.
class TreeBuilder {
public:
    static constexpr int kMaxTableDepth = 100;
    static constexpr size_t kMaxInlineDepth = 256;

    explicit TreeBuilder(std::string_view baseFolder);
    // The flows point into the document being built.
    TreeBuilder(const TreeBuilder&) = delete;
    TreeBuilder& operator=(const TreeBuilder&) = delete;

    void StartTag(const Tag& tag);
    void EndTag(std::string_view name);
    // Text as it stands in the page: white space collapses.
    void Text(std::string_view gbk);
    // A no-break space: shown as " ", never collapsed.
    void NoBreakSpace();
    // The content of a title, style or script element.
    void RawText(std::string_view tag, std::string_view content);

    Document Finish();

private:
    struct Flow {
        std::vector<Block>* blocks = nullptr;
        std::vector<Line> lines;  // lines of the paragraph being filled
        Line line;                // the line being filled
        bool pending_space = false;
        TextStyle space_style;
        TextStyle style;  // the style of the flow's own element (body, cell)
    };
    struct TableContext {
        html::Table* table = nullptr;
        TextStyle style;
        bool row_open = false;
    };
    // The stack of containers: the body's flow at the bottom, then tables and their cells.
    struct Context {
        bool is_table = false;
        Flow flow;
        TableContext table;
    };
    struct OpenElement {
        std::string tag;
        TextStyle style;
        size_t context = 0;  // index of the context it was opened in
    };

    void StartBody();
    Context& Top() { return contexts_.back(); }
    // The flow content goes to; opens a cell first when the innermost container is a table.
    Flow& ContentFlow();
    TextStyle CurrentStyle() const;
    void AppendText(Flow& flow, std::string_view text, const TextStyle& style);
    void AppendInline(Flow& flow, Inline item);
    void FlushSpace(Flow& flow);
    void HardBreak(Flow& flow);
    void EndParagraph(Flow& flow);
    void PopContext();
    // Index of the innermost table context, or npos.
    size_t InnermostTable() const;
    void CloseToTable(size_t index);
    void OpenCell(const Tag* tag);
    void OpenTable(const Tag& tag);
    void OpenInline(const Tag& tag);
    void CloseInline(std::string_view name);
    void AddImage(const Tag& tag);
    std::string ResolvePath(const std::string& src) const;

    std::string base_folder_;
    Document doc_;
    StyleSheet sheet_;
    bool in_body_ = false;
    std::vector<Context> contexts_;
    std::vector<OpenElement> inline_;
    int table_depth_ = 0;
    int ignored_tables_ = 0;  // table start tags left out for depth, whose end tags are left out too
};

}  // namespace media::html
