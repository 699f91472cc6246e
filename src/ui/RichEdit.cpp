/*
 * Adds character formats to a memo by keeping a table of distinct formats, with entry 0 as the
 * default, and one table index per byte of text. Replacing the whole text resets every byte to the
 * default, while ReplaceRange gives inserted bytes the caret's format. TextAttributes edits either
 * the default entry or the selection's bytes, or records a pending format for the next insertion
 * at the caret.
 */
#include "ui/RichEdit.h"

#include <algorithm>

namespace ui {

RichEdit::RichEdit() {
    CharFormat def;
    def.name = Font().Name();
    def.height = Font().Height();
    def.color = Font().Color();
    def.style = Font().Style();
    table_.push_back(def);
}

void RichEdit::FontChanged() {
    Memo::FontChanged();
    // Entry 0 follows the control's font, so all text in the default format changes along with it.
    table_[0].name = Font().Name();
    table_[0].height = Font().Height();
    table_[0].color = Font().Color();
    table_[0].style = Font().Style();
}

int RichEdit::Intern(const CharFormat& f) {
    // Linear search: equal formats share one index, and the table never shrinks.
    for (size_t i = 0; i < table_.size(); ++i)
        if (table_[i] == f) return static_cast<int>(i);
    table_.push_back(f);
    return static_cast<int>(table_.size() - 1);
}

// After Lines were changed in place the formats cannot follow: the text takes the default.
void RichEdit::SyncFormats() const {
    size_t n = Text().size();
    // A length mismatch resets every byte to the default format.
    if (formats_.size() != n) formats_.assign(n, 0);
}

const CharFormat& RichEdit::FormatAt(int pos) const {
    SyncFormats();
    if (pos < 0 || static_cast<size_t>(pos) >= formats_.size()) return table_[0];
    return table_[static_cast<size_t>(formats_[static_cast<size_t>(pos)])];
}

std::vector<TextRun> RichEdit::Runs() const {
    SyncFormats();
    std::vector<TextRun> runs;
    for (size_t i = 0; i < formats_.size(); ++i) {
        const CharFormat& f = table_[static_cast<size_t>(formats_[i])];
        // Runs merge neighbours with equal formats, so indices [0,0,1] give runs {0,2} and {2,1}.
        if (!runs.empty() && runs.back().format == f)
            ++runs.back().length;
        else
            runs.push_back({static_cast<int>(i), 1, f});
    }
    return runs;
}

// The format text typed at the caret takes: the one set for the caret, else the character before it.
const CharFormat& RichEdit::CaretFormat() const {
    // A pending format counts only while the caret is still at the position where it was set.
    if (insert_format_ >= 0 && insert_at_ == sel_start_) return table_[static_cast<size_t>(insert_format_)];
    if (sel_length_ > 0) return FormatAt(sel_start_);
    return FormatAt(sel_start_ > 0 ? sel_start_ - 1 : 0);
}

void RichEdit::StoreText(std::string text) {
    // Text replaced as a whole drops all formats; during ReplaceRange the flag keeps the formats
    // that were just spliced in.
    if (!replacing_) {
        formats_.assign(text.size(), 0);
        insert_format_ = -1;
    }
    Memo::StoreText(std::move(text));
}

void RichEdit::ReplaceRange(int start, int length, const std::string& insert) {
    SyncFormats();
    // The caret is moved to the start first so that CaretFormat looks at the text before the
    // replaced range.
    sel_start_ = start;
    int fmt = Intern(CaretFormat());
    auto b = formats_.begin() + start;
    formats_.erase(b, b + length);
    formats_.insert(formats_.begin() + start, insert.size(), fmt);
    replacing_ = true;
    Memo::ReplaceRange(start, length, insert);
    replacing_ = false;
    Changed(Prop::Formatting);
}

const CharFormat& TextAttributes::Get() const {
    if (!selection_) return edit_->table_[0];
    return edit_->CaretFormat();
}

const std::string& TextAttributes::Name() const { return Get().name; }

template <class F>
void TextAttributes::Apply(F change) {
    RichEdit& e = *edit_;
    e.SyncFormats();
    if (!selection_) {
        change(e.table_[0]);
    } else if (e.sel_length_ > 0) {
        // Each selected byte keeps its other attributes and is re-interned with the one change
        // applied.
        for (int i = e.sel_start_; i < e.sel_start_ + e.sel_length_ && i < static_cast<int>(e.formats_.size()); ++i) {
            CharFormat f = e.table_[static_cast<size_t>(e.formats_[static_cast<size_t>(i)])];
            change(f);
            e.formats_[static_cast<size_t>(i)] = e.Intern(f);
        }
    } else {
        CharFormat f = e.CaretFormat();
        change(f);
        e.insert_format_ = e.Intern(f);
        e.insert_at_ = e.sel_start_;
    }
    e.Changed(Prop::Formatting);
    e.Invalidate();
}

void TextAttributes::SetColor(ui::Color c) {
    Apply([c](CharFormat& f) { f.color = c; });
}
void TextAttributes::SetName(const std::string& name) {
    Apply([&name](CharFormat& f) { f.name = name; });
}
void TextAttributes::SetHeight(int pixels) {
    Apply([pixels](CharFormat& f) { f.height = pixels; });
}
int TextAttributes::Size() const { return PixelsToPoints(Get().height); }
void TextAttributes::SetSize(int points) { SetHeight(PointsToPixels(points)); }
void TextAttributes::SetStyle(FontStyles s) {
    Apply([s](CharFormat& f) { f.style = s; });
}

}  // namespace ui
