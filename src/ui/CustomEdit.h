#pragma once
#include <string>

#include "ui/WinControl.h"

namespace ui {

// What edits, memos and rich edits share: text with a selection, typing, read-only, maximum
// length (bytes), OnChange on every change of the text (by the program too).
class CustomEdit : public WinControl {
public:
    CustomEdit();
    const char* PeerKind() const override { return "Edit"; }

    void SetText(std::string text) override;
    // The class library clicks an edit on a release inside it, as its own painted controls.
    bool ClicksOnRelease() const override { return true; }
    bool ReadOnly() const { return read_only_; }
    void SetReadOnly(bool on);
    // In bytes; 0: no limit. Limits typing and SelText, not Text.
    int MaxLength() const { return max_length_; }
    void SetMaxLength(int n);
    ui::BorderStyle BorderStyle() const { return border_style_; }
    void SetBorderStyle(ui::BorderStyle s);
    // The whole text is selected when the control takes the focus.
    bool AutoSelect() const { return auto_select_; }
    void SetAutoSelect(bool on) { auto_select_ = on; }

    // Byte positions. Setting the start removes the selection.
    int SelStart() const { return sel_start_; }
    void SetSelStart(int pos);
    int SelLength() const { return sel_length_; }
    void SetSelLength(int len);
    std::string SelText() const;
    // Replaces the selection; the caret ends after the new text.
    void SetSelText(const std::string& text);
    void SelectAll();
    void Clear() { SetText(std::string()); }

    bool TakesCharacters() const override { return true; }
    void KeyPressDefault(char& key) override;
    void KeyDownDefault(KeyCode& key, ShiftState shift) override;

    // The user changed the text in the native control (backends).
    void TextEditedByUser(std::string text);

    NotifyEvent OnChange;

protected:
    // Stores a new text (no comparison) and runs OnChange.
    virtual void StoreText(std::string text);
    // Text with bytes [start, start + length) replaced by `insert`; the caret after it.
    virtual void ReplaceRange(int start, int length, const std::string& insert);
    void FocusEntered() override;
    void ClampSelection();

    int sel_start_ = 0;
    int sel_length_ = 0;

private:
    bool read_only_ = false;
    int max_length_ = 0;
    ui::BorderStyle border_style_ = ui::BorderStyle::Single;
    bool auto_select_ = true;
};

}  // namespace ui
