#pragma once
#include "ui/win32/WindowPeer.h"

namespace ui::win32 {

// Push buttons, check boxes and radio buttons as the standard BUTTON control. The core decides
// what a click does (check boxes toggle, radio buttons uncheck their siblings); the native
// control only shows it.
class ButtonPeer : public WindowPeer {
public:
    using WindowPeer::WindowPeer;
    void Changed(Prop what) override;
    KeyRoute RouteKey(UINT msg, WPARAM key) const override;

protected:
    const wchar_t* WindowClass() const override { return L"BUTTON"; }
    DWORD Style() const override;
    void AfterCreate() override;
    void Command(UINT code) override;
    HBRUSH ControlColor(HDC dc) override;

private:
    void ApplyCheck();
};

}  // namespace ui::win32
