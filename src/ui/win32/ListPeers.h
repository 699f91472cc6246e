#pragma once
#include <string>
#include <vector>

#include "ui/win32/WindowPeer.h"

namespace ui::win32 {

// Combo boxes as the standard COMBOBOX: the window's height includes the dropped-down list
// (DropDownCount rows). Items are re-read after the event that changed them.
class ComboPeer : public WindowPeer {
public:
    using WindowPeer::WindowPeer;
    void Changed(Prop what) override;
    void Refresh() override;
    KeyRoute RouteKey(UINT msg, WPARAM key) const override;
    bool AfterKey(WPARAM key, ShiftState shift) override;

protected:
    const wchar_t* WindowClass() const override { return L"COMBOBOX"; }
    DWORD Style() const override;
    RECT NativeBounds() const override;
    void AfterCreate() override;
    void Command(UINT code) override;
    HBRUSH ControlColor(HDC dc) override;

private:
    // The height of one row of the dropped-down list.
    int RowHeight() const;
    void ShowItems();
    void ShowSelection();
    std::vector<std::string> shown_;
};

// List boxes as the standard LISTBOX; owner-drawn styles draw each row's text 2 px from its
// left edge in rows of ItemHeight.
class ListBoxPeer : public WindowPeer {
public:
    using WindowPeer::WindowPeer;
    void Changed(Prop what) override;
    void Refresh() override;

protected:
    const wchar_t* WindowClass() const override { return L"LISTBOX"; }
    DWORD Style() const override;
    DWORD ExStyle() const override { return WS_EX_CLIENTEDGE; }
    void AfterCreate() override;
    void Command(UINT code) override;
    HBRUSH ControlColor(HDC dc) override;
    void DrawItem(DRAWITEMSTRUCT* item) override;
    void MeasureItem(MEASUREITEMSTRUCT* item) override;

private:
    void ShowItems();
    void ShowSelection();
    void ShowColumns();
    bool OwnerDraw() const;
    std::vector<std::string> shown_;
};

}  // namespace ui::win32
