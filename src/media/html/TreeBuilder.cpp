/*
 * Builds the Document from a stream of start tags, end tags, text, non-breaking spaces and raw
 * element content, and Finish, which must come last, returns it. contexts_ is a stack whose bottom
 * entry is the body. Each table and each table cell pushes a Context, and a flow's `blocks`
 * pointer names the vector its blocks go into: the document's or a cell's. Text gathers in the
 * current Line of the top flow, and HardBreak and EndParagraph move lines into Text blocks.
 * inline_ holds the styles of open formatting elements, each tagged with the context level it was
 * opened in, so closing a container drops them. Style-sheet rules are applied when an element
 * opens, so a <style> only reaches elements opened after it.
 */
#include "media/html/TreeBuilder.h"

#include <algorithm>

#include "base/Gbk.h"
#include "base/Text.h"
#include "media/html/Page.h"

namespace media::html {

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f'; }

bool AllSpace(std::string_view s) {
    for (char c : s)
        if (!IsSpace(c)) return false;
    return true;
}

bool OneOf(std::string_view name, std::initializer_list<std::string_view> names) {
    for (std::string_view n : names)
        if (name == n) return true;
    return false;
}

// Leading digits as a number ("12", "12px"); -1 when there are none or a percentage is given.
int PixelAttribute(const std::string* value) {
    if (value == nullptr) return -1;
    std::string_view v = *value;
    while (!v.empty() && IsSpace(v.front())) v.remove_prefix(1);
    int n = 0;
    size_t i = 0;
    for (; i < v.size() && v[i] >= '0' && v[i] <= '9'; ++i)
        if (n < 100000) n = n * 10 + (v[i] - '0');
    if (i == 0) return -1;
    // "50%" gives -1, "50px" gives 50, and an absent attribute (null) gives -1.
    if (i < v.size() && v[i] == '%') return -1;
    return n;
}

// Leading and trailing white space is dropped, and each run inside becomes one space: "  A \n B "
// gives "A B".
std::string CollapseSpaces(std::string_view s) {
    std::string out;
    bool space = false;
    for (char c : s) {
        if (IsSpace(c)) {
            space = !out.empty();
            continue;
        }
        if (space) out += ' ';
        space = false;
        out += c;
    }
    return out;
}

}  // namespace

const std::string* Tag::Get(std::string_view attribute) const {
    // The first attribute with the name wins, and the name is compared as stored.
    for (const Attribute& a : attributes)
        if (a.name == attribute) return &a.value;
    return nullptr;
}

TreeBuilder::TreeBuilder(std::string_view baseFolder) : base_folder_(baseFolder) {
    // Context 0 writes into doc_.blocks. PopContext never removes it, so it lasts until Finish.
    Context body;
    body.flow.blocks = &doc_.blocks;
    contexts_.push_back(std::move(body));
}

void TreeBuilder::StartBody() {
    // Body rules are applied once, at the first body-level tag or text, so a <style> seen later
    // does not reach the body's own style.
    if (in_body_) return;
    in_body_ = true;
    sheet_.Apply("body", contexts_.front().flow.style);
}

TreeBuilder::Flow& TreeBuilder::ContentFlow() {
    // Content arriving straight in a table has no cell to go into, so an implicit cell is opened
    // for it.
    if (Top().is_table) OpenCell(nullptr);
    return Top().flow;
}

TextStyle TreeBuilder::CurrentStyle() const {
    size_t level = contexts_.size() - 1;
    // The innermost formatting element counts only if it was opened at the current level. Inside a
    // new cell, an outer <b> is not inherited.
    if (!inline_.empty() && inline_.back().context == level) return inline_.back().style;
    const Context& c = contexts_.back();
    return c.is_table ? c.table.style : c.flow.style;
}

void TreeBuilder::AppendText(Flow& flow, std::string_view text, const TextStyle& style) {
    std::vector<Inline>& items = flow.line.items;
    // Runs of equal style merge: "a<b></b>b" stays one run "ab".
    if (!items.empty() && items.back().kind == Inline::Kind::Text && items.back().style == style) {
        items.back().text.append(text);
        return;
    }
    Inline item;
    item.text = std::string(text);
    item.style = style;
    items.push_back(std::move(item));
}

void TreeBuilder::FlushSpace(Flow& flow) {
    if (!flow.pending_space) return;
    flow.pending_space = false;
    // A pending space at the start of a line is dropped. Otherwise it takes the style that was
    // current when the space was read.
    if (!flow.line.items.empty()) AppendText(flow, " ", flow.space_style);
}

void TreeBuilder::AppendInline(Flow& flow, Inline item) {
    FlushSpace(flow);
    flow.line.items.push_back(std::move(item));
}

void TreeBuilder::HardBreak(Flow& flow) {
    // White space before a break is not shown.
    flow.pending_space = false;
    // The line is pushed even when empty, so "<br><br>" gives a blank line.
    flow.lines.push_back(std::move(flow.line));
    flow.line = Line{};
}

void TreeBuilder::EndParagraph(Flow& flow) {
    flow.pending_space = false;
    // A break at the very end of a paragraph adds no empty line; a break of its own does.
    if (!flow.line.items.empty()) flow.lines.push_back(std::move(flow.line));
    flow.line = Line{};
    if (flow.lines.empty()) return;
    Block b;
    b.kind = Block::Kind::Text;
    b.lines = std::move(flow.lines);
    b.style = flow.style;
    // A moved-from vector is in an unspecified state; clearing it makes sure the next paragraph
    // starts empty.
    flow.lines.clear();
    flow.blocks->push_back(std::move(b));
}

void TreeBuilder::PopContext() {
    if (contexts_.size() <= 1) return;  // the body stays
    size_t level = contexts_.size() - 1;
    if (!Top().is_table) EndParagraph(Top().flow);
    while (!inline_.empty() && inline_.back().context >= level) inline_.pop_back();
    if (Top().is_table) --table_depth_;
    contexts_.pop_back();
}

size_t TreeBuilder::InnermostTable() const {
    for (size_t i = contexts_.size(); i-- > 0;)
        if (contexts_[i].is_table) return i;
    return std::string::npos;
}

void TreeBuilder::CloseToTable(size_t index) {
    while (contexts_.size() - 1 > index) PopContext();
}

void TreeBuilder::OpenCell(const Tag* tag) {
    TableContext& t = Top().table;
    // A new row starts when no row is open or the cell is implicit.
    if (tag == nullptr || !t.row_open) t.table->rows.emplace_back();
    // Content that stands outside any cell gets a row of its own, so the columns stay as written.
    t.row_open = tag != nullptr;
    Row& row = t.table->rows.back();
    row.cells.emplace_back();
    Context c;
    c.flow.blocks = &row.cells.back().blocks;
    // Style order, where each later step overrides the earlier: the table's style, then bold for
    // th, then sheet rules for the name, then the style attribute.
    c.flow.style = t.style;
    std::string name = tag != nullptr ? tag->name : "td";
    if (name == "th") c.flow.style.bold = true;
    sheet_.Apply(name, c.flow.style);
    if (tag != nullptr)
        if (const std::string* s = tag->Get("style"))
            for (const Declaration& d : ParseDeclarations(*s)) ApplyDeclaration(d, c.flow.style);
    contexts_.push_back(std::move(c));
}

void TreeBuilder::OpenTable(const Tag& tag) {
    // Tables nested beyond kMaxTableDepth are only counted, so that EndTag can swallow their
    // "</table>". Their cells go to the enclosing table.
    if (table_depth_ >= kMaxTableDepth) {
        ++ignored_tables_;
        return;
    }
    Flow& f = ContentFlow();
    EndParagraph(f);
    Block b;
    b.kind = Block::Kind::Table;
    Table& t = b.table;
    if (const std::string* border = tag.Get("border")) {
        int n = PixelAttribute(border);
        t.border = n < 0 ? 1 : n;  // a bare "border" means 1
    }
    if (const std::string* width = tag.Get("width")) {
        std::string_view w = *width;
        int n = 0;
        size_t i = 0;
        while (i < w.size() && IsSpace(w[i])) ++i;
        size_t start = i;
        for (; i < w.size() && w[i] >= '0' && w[i] <= '9'; ++i)
            if (n < 100000) n = n * 10 + (w[i] - '0');
        if (i > start) {
            t.width = n;
            // "80%" gives 80 percent and "600" gives 600 px. Text with no digits leaves the width
            // unset.
            t.width_is_percent = i < w.size() && w[i] == '%';
        }
    }
    if (int n = PixelAttribute(tag.Get("cellspacing")); n >= 0) t.cell_spacing = n;
    if (int n = PixelAttribute(tag.Get("cellpadding")); n >= 0) t.cell_padding = n;
    // This is taken before the table context is pushed, so it is the style surrounding the table.
    TextStyle style = CurrentStyle();
    f.blocks->push_back(std::move(b));
    Context c;
    c.is_table = true;
    // The block was pushed just above, and the context points at the table inside it.
    c.table.table = &f.blocks->back().table;
    c.table.style = style;
    sheet_.Apply("table", c.table.style);
    contexts_.push_back(std::move(c));
    ++table_depth_;
}

void TreeBuilder::OpenInline(const Tag& tag) {
    // Formatting outside any cell of a table has nothing to apply to.
    if (Top().is_table || inline_.size() >= kMaxInlineDepth) return;
    TextStyle style = CurrentStyle();
    if (tag.name == "b" || tag.name == "strong") style.bold = true;
    if (tag.name == "font") {
        if (const std::string* face = tag.Get("face")) {
            std::string_view f = *face;
            size_t comma = f.find(',');
            std::string first = base::Trim(f.substr(0, comma));
            if (!first.empty()) style.face = first;
        }
        if (const std::string* color = tag.Get("color")) {
            ui::Color c;
            if (ParseColor(*color, c)) style.color = c;
        }
        if (const std::string* size = tag.Get("size")) {
            int px;
            if (FontSizeFromAttribute(*size, px)) style.size = px;
        }
    }
    sheet_.Apply(tag.name, style);
    if (const std::string* s = tag.Get("style"))
        for (const Declaration& d : ParseDeclarations(*s)) ApplyDeclaration(d, style);
    // The recorded level lets CurrentStyle and CloseInline tell which container the element
    // belongs to.
    inline_.push_back({tag.name, style, contexts_.size() - 1});
}

void TreeBuilder::CloseInline(std::string_view name) {
    size_t level = contexts_.size() - 1;
    for (size_t i = inline_.size(); i-- > 0;) {
        // The search runs from the innermost element outward. A name with no match at this level
        // is ignored.
        if (inline_[i].context != level) return;  // an element of an outer container: not ours
        if (inline_[i].tag == name) {
            // Whatever was opened inside it and is still open ends with it.
            inline_.resize(i);
            return;
        }
    }
}

std::string TreeBuilder::ResolvePath(const std::string& src) const {
    std::string path = UrlToPath(src);
    if (path.empty()) return path;
    // A path is absolute when it starts with a slash or backslash, or has a drive letter such as
    // "C:".
    bool absolute = path[0] == '\\' || path[0] == '/' || (path.size() >= 2 && path[1] == ':');
    if (!absolute) path = base_folder_ + path;
    // A picture elsewhere than on a local drive is never opened: it shows as a missing one.
    return IsLocalPicturePath(path) ? path : std::string();
}

void TreeBuilder::AddImage(const Tag& tag) {
    Flow& f = ContentFlow();
    Inline item;
    item.kind = Inline::Kind::Image;
    item.style = CurrentStyle();
    if (const std::string* src = tag.Get("src")) item.image.src = *src;
    item.image.path = ResolvePath(item.image.src);
    // The attr_ fields keep -1 when the attribute is absent, while width and height are clamped to
    // 0. A missing src leaves both the src and the path empty.
    item.image.attr_width = PixelAttribute(tag.Get("width"));
    item.image.attr_height = PixelAttribute(tag.Get("height"));
    item.image.width = std::max(0, item.image.attr_width);
    item.image.height = std::max(0, item.image.attr_height);
    item.image.border = std::max(0, PixelAttribute(tag.Get("border")));
    AppendInline(f, std::move(item));
}

void TreeBuilder::StartTag(const Tag& tag) {
    const std::string& name = tag.name;
    // These do not start the body. The content of title and style comes through RawText.
    if (OneOf(name, {"html", "head", "meta", "link", "base", "title", "style", "script"})) return;
    StartBody();
    if (name == "body") {
        ui::Color c;
        if (const std::string* bg = tag.Get("bgcolor"); bg != nullptr && ParseColor(*bg, c)) doc_.background = c;
        if (const std::string* text = tag.Get("text"); text != nullptr && ParseColor(*text, c))
            contexts_.front().flow.style.color = c;
        return;
    }
    if (name == "br") {
        HardBreak(ContentFlow());
    } else if (name == "hr") {
        Flow& f = ContentFlow();
        EndParagraph(f);
        Block b;
        b.kind = Block::Kind::Rule;
        f.blocks->push_back(std::move(b));
    } else if (name == "img") {
        AddImage(tag);
    } else if (name == "table") {
        OpenTable(tag);
    } else if (name == "tr" || name == "td" || name == "th") {
        size_t t = InnermostTable();
        if (t == std::string::npos) return;  // a cell outside any table is ignored
        CloseToTable(t);
        if (name == "tr") {
            // The new row is marked open, so the cells that follow join it.
            Top().table.table->rows.emplace_back();
            Top().table.row_open = true;
        } else {
            OpenCell(&tag);
        }
    } else if (OneOf(name, {"p", "div", "center", "h1", "h2", "h3", "h4", "h5", "h6", "ul", "ol", "li",
                            "dl", "dt", "dd", "blockquote", "pre"})) {
        // Blocks of their own: their content starts on a new line.
        if (!Top().is_table) EndParagraph(Top().flow);
    } else if (OneOf(name, {"font", "b", "strong", "span"})) {
        OpenInline(tag);
    }
    // Anything else (tbody, unknown names) is left out; its content is shown as it comes.
}

void TreeBuilder::EndTag(std::string_view name) {
    // Before the body only "</br>" counts; every other end tag is dropped.
    if (!in_body_ && name != "br") return;
    if (name == "br") {
        // "</br>" breaks the line as "<br>" does.
        StartBody();
        HardBreak(ContentFlow());
    } else if (name == "table" && ignored_tables_ > 0) {
        --ignored_tables_;
    } else if (name == "td" || name == "th" || name == "tr" || name == "table") {
        size_t t = InnermostTable();
        if (t == std::string::npos) return;
        CloseToTable(t);
        // Closing the row makes the next cell start a new row.
        if (name == "tr") Top().table.row_open = false;
        if (name == "table") PopContext();
    } else if (OneOf(name, {"p", "div", "center", "h1", "h2", "h3", "h4", "h5", "h6", "ul", "ol", "li",
                            "dl", "dt", "dd", "blockquote", "pre"})) {
        if (!Top().is_table) EndParagraph(Top().flow);
    } else if (OneOf(name, {"font", "b", "strong", "span"})) {
        CloseInline(name);
    }
}

void TreeBuilder::Text(std::string_view gbk) {
    // White space before the body, or directly inside a table, is dropped, so indentation between
    // table tags opens no implicit cells.
    if (AllSpace(gbk) && (!in_body_ || Top().is_table)) return;
    StartBody();
    Flow& f = ContentFlow();
    TextStyle style = CurrentStyle();
    size_t i = 0;
    while (i < gbk.size()) {
        // A run of spaces becomes one pending space, and a space at the start of a line is not
        // kept.
        if (IsSpace(gbk[i])) {
            if (!f.line.items.empty() && !f.pending_space) {
                f.pending_space = true;
                f.space_style = style;
            }
            ++i;
            continue;
        }
        size_t start = i;
        while (i < gbk.size() && !IsSpace(gbk[i])) i += base::GbkCharLength(gbk, i);
        FlushSpace(f);
        AppendText(f, gbk.substr(start, i - start), style);
    }
}

void TreeBuilder::NoBreakSpace() {
    StartBody();
    Flow& f = ContentFlow();
    FlushSpace(f);
    // Unlike a space in Text, this one is appended at once: it shows at the start of a line and is
    // never merged with a neighbour.
    AppendText(f, " ", CurrentStyle());
}

void TreeBuilder::RawText(std::string_view tag, std::string_view content) {
    if (tag == "title") {
        // Only the first title is kept.
        if (doc_.title.empty()) doc_.title = CollapseSpaces(content);
    } else if (tag == "style") {
        // The new rules reach only elements opened after this point.
        sheet_.Parse(content);
    }
}

Document TreeBuilder::Finish() {
    while (contexts_.size() > 1) PopContext();
    EndParagraph(contexts_.front().flow);
    inline_.clear();
    return std::move(doc_);
}

}  // namespace media::html
