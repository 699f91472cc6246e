// The keyboard half of Host: key messages for our windows go to the core, which decides what
// they do (its handlers, dialog keys, accelerators, typing into edits); the native controls get
// only what the core leaves them.
#include <vector>

#include "ui/Application.h"
#include "ui/Form.h"
#include "ui/Memo.h"
#include "ui/win32/Gdi.h"
#include "ui/win32/Host.h"
#include "ui/win32/Pointer.h"
#include "ui/win32/WindowPeer.h"

namespace ui::win32 {

namespace {

ShiftState CurrentShift(const MSG& msg) {
    ShiftState s = 0;
    if (GetKeyState(VK_SHIFT) < 0) s |= kShift;
    if (GetKeyState(VK_CONTROL) < 0) s |= kCtrl;
    const bool sys = msg.message == WM_SYSKEYDOWN || msg.message == WM_SYSKEYUP;
    if (GetKeyState(VK_MENU) < 0 || (sys && (msg.lParam & (1 << 29)))) s |= kAlt;
    return s;
}

// The keys the core turns into characters itself (letters, digits, blank, Enter, Esc,
// Backspace without Ctrl or Alt); every other typed character comes from the platform.
bool CoreTypes(WPARAM key, ShiftState shift) {
    if (shift & (kCtrl | kAlt)) return true;
    if (key >= 'A' && key <= 'Z') return true;
    if (key >= '0' && key <= '9') return !(shift & kShift);
    return key == VK_SPACE || key == VK_RETURN || key == VK_ESCAPE || key == VK_BACK;
}

void CollectTabStops(WinControl* w, std::vector<WinControl*>& out) {
    for (ui::Control* c : w->Controls()) {
        auto* wc = dynamic_cast<WinControl*>(c);
        if (wc == nullptr || !wc->Visible() || !wc->Enabled()) continue;
        if (wc->TabStop() && dynamic_cast<Form*>(wc) == nullptr && wc->CanFocus()) out.push_back(wc);
        CollectTabStops(wc, out);
    }
}

// Tab and Shift+Tab: the next control with a tab stop in the form, in the order of the controls.
void FocusNext(Application& app, bool backwards) {
    WinControl* from = app.FocusedControl();
    Form* form = from != nullptr ? from->TopForm() : app.ActiveForm();
    if (form == nullptr) return;
    std::vector<WinControl*> stops;
    CollectTabStops(form, stops);
    if (stops.empty()) return;
    size_t i = 0;
    for (; i < stops.size(); ++i)
        if (stops[i] == from) break;
    size_t next;
    if (i == stops.size())
        next = backwards ? stops.size() - 1 : 0;
    else
        next = backwards ? (i + stops.size() - 1) % stops.size() : (i + 1) % stops.size();
    stops[next]->SetFocus();
}

}  // namespace

bool Host::PreTranslate(MSG& msg) {
    const UINT m = msg.message;
    const bool down = m == WM_KEYDOWN || m == WM_SYSKEYDOWN;
    const bool up = m == WM_KEYUP || m == WM_SYSKEYUP;
    if (!down && !up && m != WM_CHAR && m != WM_SYSCHAR) return false;
    WindowPeer* peer = WindowPeer::Owning(msg.hwnd);
    Application* app = Application::Current();
    if (peer == nullptr || app == nullptr) return false;
    const WPARAM key = msg.wParam;
    if ((down || up) && key == VK_PROCESSKEY) return false;  // the input method's
    const WindowPeer::KeyRoute route = peer->RouteKey(m, key);
    if (route == WindowPeer::KeyRoute::Native) return false;
    const ShiftState shift = CurrentShift(msg);

    if (down) {
        if (key == VK_ESCAPE && Pointer::Get().Dragging()) {
            Pointer::Get().CancelDrag();
            return true;
        }
        Guard([&] { app->KeyDown(static_cast<KeyCode>(key), shift); });
        if (key == VK_F4 && (shift & kAlt)) {
            // The system's close command of the window, which reaches the form's close.
            SendMessageW(GetAncestor(msg.hwnd, GA_ROOT), WM_SYSCOMMAND, SC_CLOSE, 0);
            return true;
        }
        if (key == VK_TAB && !(shift & (kCtrl | kAlt))) {
            auto* memo = dynamic_cast<Memo*>(app->FocusedControl());
            if (memo != nullptr && memo->WantTabs())
                TranslateMessage(&msg);
            else
                Guard([&] { FocusNext(*app, (shift & kShift) != 0); });
            return true;
        }
        WindowPeer* focused = app->FocusedControl() != nullptr ? WindowPeer::Of(*app->FocusedControl()) : nullptr;
        if (focused != nullptr && focused->AfterKey(key, shift)) return true;
        if (route == WindowPeer::KeyRoute::CoreThenNative) {
            DispatchMessageW(&msg);
            return true;
        }
        if (!CoreTypes(key, shift)) TranslateMessage(&msg);
        return true;
    }
    if (up) {
        Guard([&] { app->KeyUp(static_cast<KeyCode>(key), shift); });
        if (route == WindowPeer::KeyRoute::CoreThenNative) DispatchMessageW(&msg);
        return true;
    }
    if (m == WM_CHAR) {
        const wchar_t c = static_cast<wchar_t>(key);
        if (c >= 0xD800 && c <= 0xDFFF) return true;  // beyond what GBK holds
        const std::string bytes = Narrow(std::wstring(1, c));
        for (char b : bytes) Guard([&] { app->KeyChar(b); });
        return true;
    }
    return true;  // WM_SYSCHAR: the core had the key; no beep for an Alt+letter
}

}  // namespace ui::win32
