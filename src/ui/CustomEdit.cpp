/*
 * Keeps an edit's text and its byte-based selection, and applies typing, deletion and caret keys
 * to them, stepping over whole characters as base::GbkCharLength measures them. In this file the
 * text is stored only by StoreText, which notifies the peer, repaints and fires OnChange.
 * ReplaceRange builds on StoreText and leaves the caret after the inserted bytes. SetText and
 * TextEditedByUser return early on an unchanged text, so neither fires OnChange then.
 */
#include "ui/CustomEdit.h"

#include <algorithm>

#include "base/Gbk.h"

namespace ui {

CustomEdit::CustomEdit() {
    SetTabStop(true);
    SetParentColor(false);
    SetColor(kWindow);
    SetBounds(0, 0, 121, 21);
}

void CustomEdit::SetText(std::string text) {
    // An unchanged text keeps the selection and fires no OnChange.
    if (text == Text()) return;
    // As the platform's edit: setting the text puts the caret at the start.
    sel_start_ = 0;
    sel_length_ = 0;
    StoreText(std::move(text));
}

// text_ is stored before OnChange fires, so a handler that reads Text sees the new value.
void CustomEdit::StoreText(std::string text) {
    text_ = std::move(text);
    Changed(Prop::Text);
    Invalidate();
    Fire(OnChange, this);
}

void CustomEdit::SetReadOnly(bool on) {
    if (on == read_only_) return;
    read_only_ = on;
    Changed(Prop::ReadOnly);
}

void CustomEdit::SetMaxLength(int n) {
    // A negative limit becomes 0, which means no limit, so SetMaxLength(-5) stores 0.
    if (n < 0) n = 0;
    if (n == max_length_) return;
    max_length_ = n;
    Changed(Prop::Style);
}

void CustomEdit::SetBorderStyle(ui::BorderStyle s) {
    if (s == border_style_) return;
    border_style_ = s;
    Changed(Prop::Border);
    Invalidate();
}

// Pulls the selection back inside the text, with start in [0, len] and length in [0, len - start];
// for example, a 5-byte text with start 7 and length 3 becomes start 5 and length 0.
void CustomEdit::ClampSelection() {
    int len = static_cast<int>(Text().size());
    sel_start_ = std::clamp(sel_start_, 0, len);
    sel_length_ = std::clamp(sel_length_, 0, len - sel_start_);
}

void CustomEdit::SetSelStart(int pos) {
    sel_start_ = pos;
    sel_length_ = 0;
    ClampSelection();
    Changed(Prop::Selection);
}

// The length is clamped against the current start: with a 5-byte text and start 3,
// SetSelLength(10) leaves 2.
void CustomEdit::SetSelLength(int len) {
    sel_length_ = len;
    ClampSelection();
    Changed(Prop::Selection);
}

std::string CustomEdit::SelText() const {
    std::string t = Text();
    // The start is capped at the size so substr never throws; substr itself stops at the end for
    // any length.
    int start = std::min(sel_start_, static_cast<int>(t.size()));
    return t.substr(static_cast<size_t>(start), static_cast<size_t>(sel_length_));
}

void CustomEdit::SetSelText(const std::string& text) {
    // ReplaceRange does no clamping of its own, so the range must be brought into the text first.
    ClampSelection();
    ReplaceRange(sel_start_, sel_length_, text);
}

// The start must not exceed the text size, or std::string::replace throws. For example, "abcd"
// with ReplaceRange(1, 2, "X") gives "aXd" and the caret at 2. The caret is set before StoreText,
// so OnChange handlers see it, and the selection notice follows OnChange.
void CustomEdit::ReplaceRange(int start, int length, const std::string& insert) {
    std::string t = Text();
    t.replace(static_cast<size_t>(start), static_cast<size_t>(length), insert);
    sel_start_ = start + static_cast<int>(insert.size());
    sel_length_ = 0;
    StoreText(std::move(t));
    Changed(Prop::Selection);
}

void CustomEdit::SelectAll() {
    sel_start_ = 0;
    sel_length_ = static_cast<int>(Text().size());
    Changed(Prop::Selection);
}

void CustomEdit::FocusEntered() {
    if (auto_select_) SelectAll();
}

void CustomEdit::TextEditedByUser(std::string text) {
    // The store runs as one dispatched event, as a user action would; the selection is left
    // untouched.
    if (text == Text()) return;
    FireImpl([&] { StoreText(std::move(text)); });
}

namespace {
// Start of the character before byte `pos`, walking from the start so that a trail byte is
// never taken for a character of its own.
int PreviousCharStart(const std::string& t, int pos) {
    // Walks from byte 0 one character at a time, and prev ends at the last character start below
    // pos; pos 0 gives 0. For example, if the lengths are 1 and then 2, pos 3 takes i through 0, 1
    // and 3, so prev is 1.
    int i = 0, prev = 0;
    while (i < pos) {
        prev = i;
        i += static_cast<int>(base::GbkCharLength(t, static_cast<size_t>(i)));
    }
    return prev;
}
}  // namespace

void CustomEdit::KeyPressDefault(char& key) {
    unsigned char c = static_cast<unsigned char>(key);
    // A read-only edit ignores every key press, Backspace included.
    if (read_only_) return;
    ClampSelection();
    // Backspace deletes the selection when there is one, and otherwise the whole character before
    // the caret.
    if (c == kKeyBack) {
        if (sel_length_ > 0) {
            ReplaceRange(sel_start_, sel_length_, std::string());
        } else if (sel_start_ > 0) {
            int from = PreviousCharStart(Text(), sel_start_);
            ReplaceRange(from, sel_start_ - from, std::string());
        }
        return;
    }
    // Other control characters insert nothing.
    if (c < 32) return;
    // The length after the selection is replaced by one byte must stay within MaxLength. With a
    // limit of 5, a 5-byte text and no selection gives 5 - 0 + 1 = 6 and is refused; with 2 bytes
    // selected it gives 4 and is accepted.
    if (max_length_ > 0 && static_cast<int>(Text().size()) - sel_length_ + 1 > max_length_) return;
    ReplaceRange(sel_start_, sel_length_, std::string(1, key));
}

void CustomEdit::KeyDownDefault(KeyCode& key, ShiftState /*shift*/) {
    // Caret keys work even when the edit is read-only; only Delete checks the flag.
    ClampSelection();
    int len = static_cast<int>(Text().size());
    switch (key) {
        case kKeyHome: SetSelStart(0); break;
        case kKeyEnd: SetSelStart(len); break;
        case kKeyLeft:
            // With a selection, Left collapses it to its start; otherwise it steps back one whole
            // character.
            SetSelStart(sel_length_ > 0 ? sel_start_ : PreviousCharStart(Text(), sel_start_));
            break;
        case kKeyRight:
            // With a selection, Right collapses it to its end; otherwise it steps over the
            // character at the caret.
            if (sel_length_ > 0)
                SetSelStart(sel_start_ + sel_length_);
            else if (sel_start_ < len)
                SetSelStart(sel_start_ + static_cast<int>(base::GbkCharLength(Text(), static_cast<size_t>(sel_start_))));
            break;
        case kKeyDelete:
            if (read_only_) break;
            if (sel_length_ > 0)
                ReplaceRange(sel_start_, sel_length_, std::string());
            else if (sel_start_ < len)
                ReplaceRange(sel_start_, static_cast<int>(base::GbkCharLength(Text(), static_cast<size_t>(sel_start_))),
                             std::string());
            break;
        default: break;
    }
}

}  // namespace ui
