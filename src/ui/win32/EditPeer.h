#pragma once
#include <string>

#include "ui/win32/WindowPeer.h"

namespace ui::win32 {

// Edits and memos as the standard EDIT control, rich edits as the rich edit control. The core
// owns the text and the selection: typing reaches the core through the loop, the control shows
// the result. What the user does with the mouse (caret, selection, the context menu's paste)
// goes back to the core.
class EditPeer : public WindowPeer {
public:
    using WindowPeer::WindowPeer;
    void Changed(Prop what) override;
    void Refresh() override;
    bool AfterKey(WPARAM key, ShiftState shift) override;
    KeyRoute RouteKey(UINT msg, WPARAM key) const override;

protected:
    const wchar_t* WindowClass() const override { return L"EDIT"; }
    DWORD Style() const override;
    DWORD ExStyle() const override;
    void AfterCreate() override;
    LRESULT Message(UINT msg, WPARAM wp, LPARAM lp) override;
    void Command(UINT code) override;
    HBRUSH ControlColor(HDC dc) override;

    // Puts the core's text into the control when it differs.
    virtual void ShowText();
    void ShowSelection();
    void TakeSelection();
    std::wstring NativeText() const;
    bool Multiline() const;
};

}  // namespace ui::win32
