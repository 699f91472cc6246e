#pragma once
#include <vector>

#include "base/StringList.h"
#include "ui/WinControl.h"

namespace ui {

// A list of rows, in one column or several, with a selected row (or rows, with MultiSelect).
class ListBox : public WinControl {
public:
    ListBox();
    const char* PeerKind() const override { return "ListBox"; }

    // The rows, to read or change in place (the backend re-reads them).
    base::StringList& Items();
    const base::StringList& Items() const { return items_; }
    int ItemIndex() const;
    // Selects without events.
    void SetItemIndex(int index);
    int Columns() const { return columns_; }
    void SetColumns(int n);
    int ItemHeight() const { return item_height_; }
    void SetItemHeight(int h);
    ListBoxStyle Style() const { return style_; }
    void SetStyle(ListBoxStyle s);
    bool MultiSelect() const { return multi_select_; }
    void SetMultiSelect(bool on);
    bool Selected(int index) const;
    void SetSelected(int index, bool on);
    int SelCount() const;

    // The user picks a row (mouse or keyboard): selection, then OnClick.
    void ClickItem(int index);
    // The user double-clicks a row: selection, OnClick, then OnDblClick.
    void DblClickItem(int index);

    bool TakesCharacters() const override { return true; }
    void KeyDownDefault(KeyCode& key, ShiftState shift) override;

private:
    base::StringList items_;
    int item_index_ = -1;
    int columns_ = 0;
    int item_height_ = 16;
    ListBoxStyle style_ = ListBoxStyle::Standard;
    bool multi_select_ = false;
    std::vector<int> selected_;
};

}  // namespace ui
