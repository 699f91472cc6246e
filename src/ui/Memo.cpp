/*
 * Keeps a memo's content in either text_ or lines_, whichever was written last, and copies between
 * them only on demand.
 */
#include "ui/Memo.h"

namespace ui {

Memo::Memo() {
    SetAutoSelect(false);
    SetBounds(0, 0, 185, 89);
}

std::string Memo::Text() const { return lines_master_ ? lines_.Text() : text_; }

// Splits text_ into lines_ only when text_ owns the content and the copy is stale.
void Memo::SyncLines() const {
    if (lines_master_ || lines_fresh_) return;
    lines_.SetText(text_);
    lines_fresh_ = true;
}

base::StringList& Memo::Lines() {
    SyncLines();
    // Once the mutable list is handed out, lines_ owns the content and Text is rebuilt from it.
    lines_master_ = true;
    Changed(Prop::Items);
    Invalidate();
    return lines_;
}

const base::StringList& Memo::Lines() const {
    SyncLines();
    return lines_;
}

void Memo::StoreText(std::string text) {
    // New text takes ownership back and marks the line copy stale.
    lines_master_ = false;
    lines_fresh_ = false;
    CustomEdit::StoreText(std::move(text));
}

void Memo::SetWordWrap(bool on) {
    if (on == word_wrap_) return;
    word_wrap_ = on;
    Changed(Prop::Style);
}

void Memo::SetScrollBars(ScrollStyle s) {
    if (s == scroll_bars_) return;
    scroll_bars_ = s;
    Changed(Prop::Style);
}

void Memo::KeyPressDefault(char& key) {
    if (ReadOnly()) return;
    // Enter inserts CR LF over the selection only with WantReturns; otherwise the character is
    // dropped.
    if (key == '\r') {
        if (!want_returns_) return;
        ClampSelection();
        ReplaceRange(sel_start_, sel_length_, "\r\n");
        return;
    }
    if (key == '\t') {
        // A tab is dropped unless WantTabs is on; otherwise it replaces the selection.
        if (!want_tabs_) return;
        ClampSelection();
        ReplaceRange(sel_start_, sel_length_, "\t");
        return;
    }
    CustomEdit::KeyPressDefault(key);
}

}  // namespace ui
