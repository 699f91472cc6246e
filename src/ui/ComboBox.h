#pragma once
#include "base/StringList.h"
#include "ui/WinControl.h"

namespace ui {

// A drop-down list: Items, the selected ItemIndex and the text of the edit field (DropDown) or
// of the selected item (DropDownList).
class ComboBox : public WinControl {
public:
    ComboBox();
    const char* PeerKind() const override { return "ComboBox"; }

    // The items, to read or change in place (the backend re-reads them).
    base::StringList& Items();
    const base::StringList& Items() const { return items_; }
    // -1 when nothing is selected (also when the items no longer reach the stored index).
    int ItemIndex() const;
    // Selects without events; the edit field shows the item.
    void SetItemIndex(int index);
    std::string Text() const override;
    void SetText(std::string text) override;
    ComboStyle Style() const { return style_; }
    void SetStyle(ComboStyle s);
    int DropDownCount() const { return drop_down_count_; }
    void SetDropDownCount(int n);
    int MaxLength() const { return max_length_; }
    void SetMaxLength(int n) { max_length_ = n; }

    // The user picks an item from the list: OnChange, then OnSelect.
    void SelectItem(int index);

    bool TakesCharacters() const override { return true; }
    void KeyPressDefault(char& key) override;
    void KeyDownDefault(KeyCode& key, ShiftState shift) override;

    NotifyEvent OnChange;
    NotifyEvent OnSelect;

private:
    bool Editable() const { return style_ == ComboStyle::DropDown || style_ == ComboStyle::Simple; }

    base::StringList items_;
    int item_index_ = -1;
    ComboStyle style_ = ComboStyle::DropDown;
    int drop_down_count_ = 8;
    int max_length_ = 0;
};

}  // namespace ui
