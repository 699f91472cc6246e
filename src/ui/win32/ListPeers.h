#pragma once
#include <string>
#include <vector>

#include "ui/win32/WindowPeer.h"

namespace base {
class StringList;
}

namespace ui::win32 {

// What combo boxes and list boxes share: their rows mirror the control's items, read again after
// the event that changed them, in the control's colours.
class ItemsPeer : public WindowPeer {
public:
    void Refresh() override;

protected:
    // The native list's messages that empty it and add a row.
    ItemsPeer(WinControl& control, UINT resetMessage, UINT addMessage)
        : WindowPeer(control), reset_(resetMessage), add_(addMessage) {}
    virtual const base::StringList& Items() const = 0;
    virtual void ShowSelection() = 0;
    // The rows again if the items changed, then the selection.
    void ShowItems();
    // For a new window: it shows no rows yet.
    void ForgetShownItems() { shown_.clear(); }
    HBRUSH ControlColor(HDC dc) override;

private:
    UINT reset_, add_;
    std::vector<std::string> shown_;
};

// Combo boxes as the standard COMBOBOX: the window's height includes the dropped-down list
// (DropDownCount rows). Items are re-read after the event that changed them.
class ComboPeer : public ItemsPeer {
public:
    explicit ComboPeer(WinControl& control) : ItemsPeer(control, CB_RESETCONTENT, CB_ADDSTRING) {}
    void Changed(Prop what) override;
    KeyRoute RouteKey(UINT msg, WPARAM key) const override;
    bool AfterKey(WPARAM key, ShiftState shift) override;

protected:
    const wchar_t* WindowClass() const override { return L"COMBOBOX"; }
    DWORD Style() const override;
    RECT NativeBounds() const override;
    void AfterCreate() override;
    void Command(UINT code) override;
    const base::StringList& Items() const override;
    void ShowSelection() override;

private:
    // The height of one row of the dropped-down list.
    int RowHeight() const;
};

// List boxes as the standard LISTBOX; owner-drawn styles draw each row's text 2 px from its
// left edge in rows of ItemHeight.
class ListBoxPeer : public ItemsPeer {
public:
    explicit ListBoxPeer(WinControl& control) : ItemsPeer(control, LB_RESETCONTENT, LB_ADDSTRING) {}
    void Changed(Prop what) override;

protected:
    const wchar_t* WindowClass() const override { return L"LISTBOX"; }
    DWORD Style() const override;
    DWORD ExStyle() const override { return WS_EX_CLIENTEDGE; }
    void AfterCreate() override;
    void Command(UINT code) override;
    void DrawItem(DRAWITEMSTRUCT* item) override;
    void MeasureItem(MEASUREITEMSTRUCT* item) override;
    const base::StringList& Items() const override;
    void ShowSelection() override;

private:
    void ShowColumns();
    bool OwnerDraw() const;
};

}  // namespace ui::win32
