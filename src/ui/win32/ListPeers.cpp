/*
 * Keeps the standard COMBOBOX and LISTBOX windows in step with the core's combo and list controls.
 * When a property changes, the core calls Changed: new items only mark the peer dirty, so the rows
 * are read again later, while a selection or text change runs ShowItems at once. ShowItems refills
 * the native list only if the items differ from the rows last shown, then pushes the selection.
 * While the peer sends its own messages, echo_ is set, so Command ignores the notifications those
 * messages cause. Notifications the user causes go back to the core as selections, clicks, text
 * and focus.
 */
#include "ui/win32/ListPeers.h"

#include "ui/ComboBox.h"
#include "ui/ListBox.h"
#include "ui/win32/Gdi.h"
#include "ui/win32/Host.h"

namespace ui::win32 {

namespace {

// Copies the items into a plain vector so it can be compared with, and stored as, the rows last
// shown.
std::vector<std::string> ItemsOf(const base::StringList& list) {
    std::vector<std::string> items;
    items.reserve(static_cast<size_t>(list.Count()));
    for (int i = 0; i < list.Count(); ++i) items.push_back(list[i]);
    return items;
}

}  // namespace

// ---- both ----

void ItemsPeer::ShowItems() {
    std::vector<std::string> items = ItemsOf(Items());
    // Refilling resets the native list's scroll position and selection, so an unchanged list is
    // left alone.
    if (items != shown_) {
        // Clearing and adding rows sends selection and edit notifications; echo_ makes Command
        // drop them.
        echo_ = true;
        // Turning redraw off stops each added row from repainting. The InvalidateRect after
        // turning it back on repaints everything once.
        SendMessageW(hwnd_, WM_SETREDRAW, FALSE, 0);
        SendMessageW(hwnd_, reset_, 0, 0);
        for (const std::string& item : items) SendMessageW(hwnd_, add_, 0, reinterpret_cast<LPARAM>(Wide(item).c_str()));
        SendMessageW(hwnd_, WM_SETREDRAW, TRUE, 0);
        echo_ = false;
        shown_ = std::move(items);
        InvalidateRect(hwnd_, nullptr, TRUE);
    }
    // Runs even when the rows are unchanged, because the caller may have come only for a new index
    // or text.
    ShowSelection();
}

void ItemsPeer::Refresh() {
    // A peer without a window has nothing to show. AfterCreate fills a new window.
    if (hwnd_ != nullptr) ShowItems();
}

HBRUSH ItemsPeer::ControlColor(HDC dc) {
    // The control's colour, or the system window colour when the control has none. The same colour
    // is used for the text background and the returned brush, so the text cells and the empty area
    // match.
    const COLORREF back = ToColorRef(control_.Color(), GetSysColor(COLOR_WINDOW));
    SetTextColor(dc, TextColor());
    SetBkColor(dc, back);
    return SolidBrush(back);
}

// ---- combo box ----

const base::StringList& ComboPeer::Items() const { return static_cast<const ComboBox&>(control_).Items(); }

DWORD ComboPeer::Style() const {
    auto& combo = static_cast<ComboBox&>(control_);
    // CBS_AUTOHSCROLL lets the edit field scroll sideways instead of refusing text wider than the
    // field.
    DWORD s = WindowPeer::Style() | WS_TABSTOP | WS_VSCROLL | CBS_AUTOHSCROLL;
    switch (combo.Style()) {
        case ComboStyle::DropDown: s |= CBS_DROPDOWN; break;
        case ComboStyle::Simple: s |= CBS_SIMPLE; break;
        // Any other style becomes a list the user can only pick from.
        default: s |= CBS_DROPDOWNLIST; break;
    }
    return s;
}

int ComboPeer::RowHeight() const {
    // The list's own rows once it exists; before, the font's line, which they are made of.
    if (hwnd_ != nullptr) {
        const int row = static_cast<int>(SendMessageW(hwnd_, CB_GETITEMHEIGHT, 0, 0));
        // CB_GETITEMHEIGHT gives CB_ERR (-1) on failure, so only a positive height is trusted.
        if (row > 0) return row;
    }
    // Uses a screen DC with the control's font selected, and puts the old font back before the DC
    // is released.
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, FontHandle(control_.Font()));
    const int row = LineHeight(dc);
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    return row;
}

RECT ComboPeer::NativeBounds() const {
    auto& combo = static_cast<ComboBox&>(control_);
    RECT r = WindowPeer::NativeBounds();
    // The window is the field and, below it, the dropped-down list: DropDownCount rows and the
    // list's border. The control keeps its field at the height it chooses (its window is
    // only that high between sizings), so once it exists its own field is measured.
    if (combo.Style() != ComboStyle::Simple) {
        // Before the window exists, the field is taken to be the core's height.
        int field = control_.Height();
        if (hwnd_ != nullptr) {
            RECT now{};
            GetWindowRect(hwnd_, &now);
            field = now.bottom - now.top;
        }
        // For example, a 21 px field, DropDownCount 8 and 16 px rows give a window 21 + 128 + 2 =
        // 151 px high. A Simple combo keeps the core's bounds, since its list is part of the
        // control's own height.
        r.bottom = r.top + field + combo.DropDownCount() * RowHeight() + 2;
    }
    return r;
}

void ComboPeer::AfterCreate() {
    // The edit field as high as the core's control.
    const int field = control_.Height() - 6;
    if (field > 0) SendMessageW(hwnd_, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), field);
    // The control measured its list at creation, before its field had its final height. Sized
    // once, it settles the field (which may come out higher than asked); sized again, it
    // measures the list below that field.
    ApplyBounds();
    ApplyBounds();
    // The new window has no rows yet. Without this, ShowItems would see matching items and skip
    // filling it.
    ForgetShownItems();
    ShowItems();
}

void ComboPeer::ShowSelection() {
    const auto& combo = static_cast<const ComboBox&>(control_);
    echo_ = true;
    const int index = combo.ItemIndex();
    // Set only when it differs, so a repeated call does not disturb the native list. An index of
    // -1 clears the selection.
    if (SendMessageW(hwnd_, CB_GETCURSEL, 0, 0) != index) SendMessageW(hwnd_, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    if (combo.Style() == ComboStyle::DropDown || combo.Style() == ComboStyle::Simple) {
        const std::wstring text = Wide(combo.Text());
        wchar_t current[1024] = {};
        GetWindowTextW(hwnd_, current, 1024);
        // The text is written only when it differs, because SetWindowTextW would reset the caret.
        // The caret is then put at the end of the text.
        if (text != current) {
            SetWindowTextW(hwnd_, text.c_str());
            const LPARAM end = static_cast<LPARAM>(text.size());
            SendMessageW(hwnd_, CB_SETEDITSEL, 0, MAKELPARAM(end, end));
        }
    }
    echo_ = false;
}

void ComboPeer::Changed(Prop what) {
    if (hwnd_ == nullptr) return;
    switch (what) {
        // Deferred, so several item changes in one event cost one refill.
        case Prop::Items: MarkDirty(); break;
        case Prop::ItemIndex:
        case Prop::Text:
            // The items may have been changed in the same event: show them first.
            ShowItems();
            break;
        // The combo kind is fixed when the window is created, so a new style needs a new window.
        case Prop::Style: Recreate(); break;
        case Prop::Font:
            // New rows: the list is measured again.
            WindowPeer::Changed(what);
            // A new font changes RowHeight, which is part of NativeBounds.
            ApplyBounds();
            break;
        default: WindowPeer::Changed(what); break;
    }
}

void ComboPeer::Command(UINT code) {
    auto& combo = static_cast<ComboBox&>(control_);
    if (echo_) return;
    if (code == CBN_SELCHANGE) {
        const int index = static_cast<int>(SendMessageW(hwnd_, CB_GETCURSEL, 0, 0));
        // -1 means no selection and is not passed on.
        if (index >= 0) combo.SelectItem(index);
    } else if (code == CBN_EDITCHANGE) {
        // A paste through the edit field's context menu.
        wchar_t current[1024] = {};
        GetWindowTextW(hwnd_, current, 1024);
        combo.SetText(Narrow(current));
    } else if (code == CBN_SETFOCUS && !Host::Get().InNativeCall()) {
        FocusArrived();
    }
}

WindowPeer::KeyRoute ComboPeer::RouteKey(UINT /*msg*/, WPARAM /*key*/) const {
    // A dropped-down list is the native control's business.
    return SendMessageW(hwnd_, CB_GETDROPPEDSTATE, 0, 0) != 0 ? KeyRoute::Native : KeyRoute::Core;
}

bool ComboPeer::AfterKey(WPARAM key, ShiftState shift) {
    // F4, Alt+Down or Alt+Up toggles the list. A Simple combo has no list to drop, so the key goes
    // on its normal way.
    const bool drop = key == VK_F4 || ((shift & kAlt) && (key == VK_DOWN || key == VK_UP));
    if (!drop || static_cast<const ComboBox&>(control_).Style() == ComboStyle::Simple) return false;
    // Passes TRUE when the list is closed, which opens it, and FALSE when open, which closes it.
    // Returning true tells the keyboard code the key is used up.
    SendMessageW(hwnd_, CB_SHOWDROPDOWN, SendMessageW(hwnd_, CB_GETDROPPEDSTATE, 0, 0) == 0, 0);
    return true;
}

// ---- list box ----

const base::StringList& ListBoxPeer::Items() const { return static_cast<const ListBox&>(control_).Items(); }

bool ListBoxPeer::OwnerDraw() const { return static_cast<ListBox&>(control_).Style() != ListBoxStyle::Standard; }

DWORD ListBoxPeer::Style() const {
    auto& list = static_cast<ListBox&>(control_);
    // LBS_NOINTEGRALHEIGHT keeps the window at the core's exact height instead of rounding it to
    // whole rows.
    DWORD s = WindowPeer::Style() | WS_TABSTOP | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT;
    if (list.Columns() > 0) s |= LBS_MULTICOLUMN | WS_HSCROLL;
    if (list.MultiSelect()) s |= LBS_EXTENDEDSEL;
    // LBS_HASSTRINGS keeps the row texts in the native list even when it is owner-drawn, so
    // LB_ADDSTRING works for both kinds.
    if (OwnerDraw()) s |= LBS_OWNERDRAWFIXED | LBS_HASSTRINGS;
    return s;
}

void ListBoxPeer::AfterCreate() {
    ForgetShownItems();
    // Column width and row height are set before the rows are added.
    ShowColumns();
    ShowItems();
}

void ListBoxPeer::ShowColumns() {
    auto& list = static_cast<ListBox&>(control_);
    if (list.Columns() > 0) {
        RECT client{};
        GetClientRect(hwnd_, &client);
        // Columns share the client width equally. For example, 300 px and 3 columns give columns
        // 100 px wide.
        SendMessageW(hwnd_, LB_SETCOLUMNWIDTH, static_cast<WPARAM>(client.right / list.Columns()), 0);
    }
    if (OwnerDraw()) SendMessageW(hwnd_, LB_SETITEMHEIGHT, 0, list.ItemHeight());
}

void ListBoxPeer::ShowSelection() {
    const auto& list = static_cast<const ListBox&>(control_);
    echo_ = true;
    if (list.MultiSelect()) {
        // Each row's state is set from the core's Selected(i), so rows the core has deselected are
        // cleared too. The caret then marks ItemIndex.
        for (int i = 0; i < list.Items().Count(); ++i) SendMessageW(hwnd_, LB_SETSEL, list.Selected(i), i);
        if (list.ItemIndex() >= 0) SendMessageW(hwnd_, LB_SETCARETINDEX, static_cast<WPARAM>(list.ItemIndex()), FALSE);
    } else if (SendMessageW(hwnd_, LB_GETCURSEL, 0, 0) != list.ItemIndex()) {
        SendMessageW(hwnd_, LB_SETCURSEL, static_cast<WPARAM>(list.ItemIndex()), 0);
    }
    echo_ = false;
}

void ListBoxPeer::Changed(Prop what) {
    if (hwnd_ == nullptr) return;
    switch (what) {
        case Prop::Items: MarkDirty(); break;
        case Prop::ItemIndex: ShowItems(); break;
        case Prop::Style: Recreate(); break;
        case Prop::Bounds:
            // A new size changes the client width, which the column width is worked out from.
            WindowPeer::Changed(what);
            ShowColumns();
            break;
        default: WindowPeer::Changed(what); break;
    }
}

void ListBoxPeer::Command(UINT code) {
    auto& list = static_cast<ListBox&>(control_);
    if (echo_) return;
    if (code == LBN_SELCHANGE) {
        const int index = static_cast<int>(
            SendMessageW(hwnd_, list.MultiSelect() ? LB_GETCARETINDEX : LB_GETCURSEL, 0, 0));
        if (index >= 0) list.ClickItem(index);
    } else if (code == LBN_DBLCLK) {
        list.DblClick();
    } else if (code == LBN_SETFOCUS && !Host::Get().InNativeCall()) {
        FocusArrived();
    }
}

// All rows share the control's ItemHeight.
void ListBoxPeer::MeasureItem(MEASUREITEMSTRUCT* item) { item->itemHeight = static_cast<UINT>(static_cast<ListBox&>(control_).ItemHeight()); }

void ListBoxPeer::DrawItem(DRAWITEMSTRUCT* item) {
    const auto& list = static_cast<const ListBox&>(control_);
    HDC dc = item->hDC;
    const bool selected = (item->itemState & ODS_SELECTED) != 0;
    const COLORREF back = selected ? GetSysColor(COLOR_HIGHLIGHT) : ToColorRef(list.Color(), GetSysColor(COLOR_WINDOW));
    FillSolid(dc, item->rcItem, back);
    // The native rows can lag the core's items until a dirty peer is flushed, and itemID is -1
    // when an empty list draws only its focus. The text is drawn only for an index the core's
    // items still have.
    if (item->itemID != static_cast<UINT>(-1) && static_cast<int>(item->itemID) < list.Items().Count()) {
        SelectObject(dc, FontHandle(list.Font()));
        SetTextColor(dc, selected ? GetSysColor(COLOR_HIGHLIGHTTEXT) : TextColor());
        RECT r = item->rcItem;
        r.left += 2;
        TextBlock how;
        how.layout = VAlign::Center;
        DrawTextBlock(dc, r, list.Items()[static_cast<int>(item->itemID)], how);
    }
    // The focus rectangle is drawn last, over the filled background and text.
    if (item->itemState & ODS_FOCUS) DrawFocusRect(dc, &item->rcItem);
}

}  // namespace ui::win32
