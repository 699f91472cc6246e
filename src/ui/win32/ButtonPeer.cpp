/*
 * Maps Button, CheckBox and RadioButton onto styles of the native BUTTON control. The check state
 * is pushed with BM_SETCHECK after creation and whenever Checked changes, and native clicks are
 * forwarded to the control's Click, so the core decides any toggling. Alignment and style are
 * window style bits, so changing either recreates the window.
 */
#include "ui/win32/ButtonPeer.h"

#include "ui/Button.h"
#include "ui/CheckBox.h"
#include "ui/RadioButton.h"
#include "ui/win32/Gdi.h"
#include "ui/win32/Host.h"

namespace ui::win32 {

// Plain BS_CHECKBOX and BS_RADIOBUTTON are used rather than the auto styles, so the native control
// never changes its own check state. Any other control falls back to a push button.
DWORD ButtonPeer::Style() const {
    DWORD s = WindowPeer::Style() | WS_TABSTOP;
    if (auto* b = dynamic_cast<Button*>(&control_)) return s | (b->Default() ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
    if (auto* c = dynamic_cast<CheckBox*>(&control_)) return s | BS_CHECKBOX | (c->Alignment() == HAlign::Left ? BS_LEFTTEXT : 0);
    if (auto* r = dynamic_cast<RadioButton*>(&control_))
        return s | BS_RADIOBUTTON | (r->Alignment() == HAlign::Left ? BS_LEFTTEXT : 0);
    return s | BS_PUSHBUTTON;
}

void ButtonPeer::AfterCreate() { ApplyCheck(); }

// Controls that are neither check boxes nor radio buttons get no message.
void ButtonPeer::ApplyCheck() {
    bool checked = false;
    if (auto* c = dynamic_cast<CheckBox*>(&control_))
        checked = c->Checked();
    else if (auto* r = dynamic_cast<RadioButton*>(&control_))
        checked = r->Checked();
    else
        return;
    SendMessageW(hwnd_, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

void ButtonPeer::Changed(Prop what) {
    // Until the window exists there is nothing to update; AfterCreate applies the check state once
    // it does.
    if (hwnd_ == nullptr) return;
    switch (what) {
        case Prop::Checked: ApplyCheck(); break;
        case Prop::Alignment:
        case Prop::Style: Recreate(); break;
        default: WindowPeer::Changed(what); break;
    }
}

void ButtonPeer::Command(UINT code) {
    if (code == BN_CLICKED) control_.Click();
}

WindowPeer::KeyRoute ButtonPeer::RouteKey(UINT msg, WPARAM key) const {
    // Space key messages other than WM_CHAR go to the core and then to the native control; every
    // other key goes to the core only.
    return key == VK_SPACE && msg != WM_CHAR ? KeyRoute::CoreThenNative : KeyRoute::Core;
}

// Sets both colors on the DC and returns a brush of the back color for the native control to paint
// with.
HBRUSH ButtonPeer::ControlColor(HDC dc) {
    SetTextColor(dc, TextColor());
    SetBkColor(dc, BackColor());
    return SolidBrush(BackColor());
}

}  // namespace ui::win32
