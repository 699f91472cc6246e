/*
 * Keeps a list box's rows and selection, and turns user picks into selection plus events.
 * item_index_ is the current row and selected_ the selected rows; in single-select mode selected_
 * mirrors item_index_, while in multi-select it is kept apart. Rows can change underneath through
 * Items(), so reads check against the current count. ClickItem and DblClickItem wrap their work in
 * FireImpl.
 */
#include "ui/ListBox.h"

#include <algorithm>

namespace ui {

ListBox::ListBox() {
    SetTabStop(true);
    SetParentColor(false);
    SetColor(kWindow);
    SetBounds(0, 0, 121, 97);
}

base::StringList& ListBox::Items() {
    // Handing out the list for editing counts as a change at once, since callers may alter it
    // freely afterwards.
    Changed(Prop::Items);
    Invalidate();
    return items_;
}

// Rows may have been removed since the index was set, so an index past the end reads as -1.
int ListBox::ItemIndex() const { return item_index_ < items_.Count() ? item_index_ : -1; }

void ListBox::SetItemIndex(int index) {
    // Any out-of-range index becomes -1, meaning no selection.
    if (index < -1 || index >= items_.Count()) index = -1;
    item_index_ = index;
    if (!multi_select_) {
        selected_.clear();
        if (index >= 0) selected_.push_back(index);
    }
    Changed(Prop::ItemIndex);
    Invalidate();
}

void ListBox::SetColumns(int n) {
    if (n == columns_) return;
    columns_ = n;
    Changed(Prop::Style);
    Invalidate();
}

void ListBox::SetItemHeight(int h) {
    if (h == item_height_ || h <= 0) return;
    item_height_ = h;
    Changed(Prop::Style);
    Invalidate();
}

void ListBox::SetStyle(ListBoxStyle s) {
    if (s == style_) return;
    style_ = s;
    Changed(Prop::Style);
}

void ListBox::SetMultiSelect(bool on) {
    if (on == multi_select_) return;
    multi_select_ = on;
    // Reapplying the current index rebuilds selected_ for the new mode; turning multi-select off
    // leaves only the current row selected.
    SetItemIndex(ItemIndex());
    Changed(Prop::Style);
}

bool ListBox::Selected(int index) const {
    if (index < 0 || index >= items_.Count()) return false;
    return std::find(selected_.begin(), selected_.end(), index) != selected_.end();
}

void ListBox::SetSelected(int index, bool on) {
    if (index < 0 || index >= items_.Count()) return;
    if (!multi_select_) {
        // Single-select: on selects the row; off clears the selection only if that row is current,
        // and otherwise keeps the current row.
        SetItemIndex(on ? index : (index == ItemIndex() ? -1 : ItemIndex()));
        return;
    }
    auto it = std::find(selected_.begin(), selected_.end(), index);
    if (on && it == selected_.end()) selected_.push_back(index);
    if (!on && it != selected_.end()) selected_.erase(it);
    Changed(Prop::ItemIndex);
    Invalidate();
}

int ListBox::SelCount() const {
    int n = 0;
    // Stale indices past the end are skipped, not removed.
    for (int i : selected_)
        if (i < items_.Count()) ++n;
    return n;
}

void ListBox::ClickItem(int index) {
    // Hidden or disabled boxes and out-of-range rows are ignored without events.
    if (!Visible() || !Enabled() || index < 0 || index >= items_.Count()) return;
    FireImpl([&] {
        SetItemIndex(index);
        if (multi_select_) SetSelected(index, true);
        if (OnClick) OnClick(this);
    });
}

void ListBox::DblClickItem(int index) {
    if (!Visible() || !Enabled() || index < 0 || index >= items_.Count()) return;
    FireImpl([&] {
        ClickItem(index);
        if (OnDblClick) OnDblClick(this);
    });
}

void ListBox::KeyDownDefault(KeyCode& key, ShiftState /*shift*/) {
    int i = ItemIndex();
    // Arrow keys move one row through ClickItem, so OnClick fires; with no selection (-1), Down
    // goes to row 0 and Up does nothing.
    if (key == kKeyDown && i + 1 < items_.Count())
        ClickItem(i + 1);
    else if (key == kKeyUp && i > 0)
        ClickItem(i - 1);
}

}  // namespace ui
