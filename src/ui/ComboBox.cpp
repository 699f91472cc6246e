/*
 * Keeps a combo box's items, selected index and edit text in step. The setters SetItemIndex and
 * SetText update one another without events. The user's picks and keys go through them and then
 * fire OnChange and OnSelect. In the editable styles the typed text is kept apart from the items;
 * a plain list shows only its selected item.
 */
#include "ui/ComboBox.h"

#include "base/Gbk.h"

namespace ui {

ComboBox::ComboBox() {
    SetTabStop(true);
    SetParentColor(false);
    SetColor(kWindow);
    SetBounds(0, 0, 145, 21);
}

base::StringList& ComboBox::Items() {
    // Reported before returning, since the reference lets the caller edit the items in place.
    Changed(Prop::Items);
    return items_;
}

int ComboBox::ItemIndex() const { return item_index_ < items_.Count() ? item_index_ : -1; }

void ComboBox::SetItemIndex(int index) {
    // Any index outside the items clears the selection: with three items, 5 or -2 become -1 and
    // the text empties.
    if (index < -1 || index >= items_.Count()) index = -1;
    item_index_ = index;
    text_ = index >= 0 ? items_[index] : std::string();
    Changed(Prop::ItemIndex);
    Invalidate();
}

std::string ComboBox::Text() const {
    if (Editable()) return text_;
    int i = ItemIndex();
    return i >= 0 ? items_[i] : std::string();
}

void ComboBox::SetText(std::string text) {
    if (Editable()) {
        if (text == text_) return;
        text_ = std::move(text);
        item_index_ = items_.IndexOf(text_);
        Changed(Prop::Text);
        Invalidate();
    } else {
        // A list without an edit field can only show one of its items.
        SetItemIndex(items_.IndexOf(text));
    }
}

void ComboBox::SetDropDownCount(int n) {
    if (n == drop_down_count_) return;
    drop_down_count_ = n;
    // A backend whose window holds the dropped-down list sizes it again.
    Changed(Prop::Bounds);
}

void ComboBox::SetStyle(ComboStyle s) {
    if (s == style_) return;
    style_ = s;
    Changed(Prop::Style);
}

void ComboBox::SelectItem(int index) {
    if (!Visible() || !Enabled() || index < 0 || index >= items_.Count()) return;
    FireImpl([&] {
        SetItemIndex(index);
        if (OnChange) OnChange(this);
        if (OnSelect) OnSelect(this);
    });
}

void ComboBox::KeyPressDefault(char& key) {
    unsigned char c = static_cast<unsigned char>(key);
    if (!Editable()) return;
    std::string t = text_;
    if (c == kKeyBack) {
        if (t.empty()) return;
        // Steps through the text with base::GbkCharLength so prev ends at the start of the last
        // character, which may span several bytes, and only that character is erased.
        size_t i = 0, prev = 0;
        while (i < t.size()) {
            prev = i;
            i += base::GbkCharLength(t, i);
        }
        t.erase(prev);
    } else if (c >= 32) {
        // MaxLength counts bytes; zero means no limit.
        if (max_length_ > 0 && static_cast<int>(t.size()) >= max_length_) return;
        t += key;
    } else {
        return;
    }
    text_ = std::move(t);
    // Typing always clears the selection, even when the text now equals an item.
    item_index_ = -1;
    Changed(Prop::Text);
    Fire(OnChange, this);
}

void ComboBox::KeyDownDefault(KeyCode& key, ShiftState /*shift*/) {
    int i = ItemIndex();
    // With nothing selected, Down picks the first item; Down on the last item or Up on the first
    // does nothing.
    if (key == kKeyDown && i + 1 < items_.Count())
        SelectItem(i + 1);
    else if (key == kKeyUp && i > 0)
        SelectItem(i - 1);
}

}  // namespace ui
