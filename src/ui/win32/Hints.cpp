/*
 * Keeps one shared tooltip window and makes each hinted control a tool of it, identified by the
 * control's address. A map records the window each tool was added under. A windowed control uses
 * its own window; a graphic control uses its parent's window, with its bounds as the tool area.
 * Update removes a tool that is unwanted or whose host changed, then adds or refreshes it.
 */
#include "ui/win32/Hints.h"

#include <windows.h>
#include <commctrl.h>

#include <map>

#include "ui/WinControl.h"
#include "ui/win32/Gdi.h"
#include "ui/win32/WindowPeer.h"

namespace ui::win32 {

namespace {

std::map<const ui::Control*, HWND>& Tools() {
    static std::map<const ui::Control*, HWND> tools;
    return tools;
}

// The tooltip window is created on first use, and created again if it has been destroyed.
HWND Tip() {
    static HWND tip = nullptr;
    if (tip == nullptr || !IsWindow(tip)) {
        tip = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT,
                              CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
        SendMessageW(tip, TTM_SETMAXTIPWIDTH, 0, 400);
    }
    return tip;
}

TTTOOLINFOW ToolInfo(HWND host, const ui::Control& control) {
    TTTOOLINFOW ti{};
    ti.cbSize = TTTOOLINFOW_V2_SIZE;  // understood by every version of the common controls
    ti.uFlags = TTF_SUBCLASS;
    ti.hwnd = host;
    // The control's address serves as the tool id, so the host and this id together identify the
    // tool in later messages.
    ti.uId = reinterpret_cast<UINT_PTR>(&control);
    return ti;
}

void Update(const ui::Control& control, HWND window) {
    const bool windowed = dynamic_cast<const WinControl*>(&control) != nullptr;
    HWND host = window;
    // An explicit window takes precedence. Otherwise a windowed control uses its own peer's window
    // and a graphic control its parent's.
    if (host == nullptr && windowed) {
        if (WindowPeer* own = WindowPeer::Of(control)) host = own->Hwnd();
    } else if (host == nullptr) {
        if (WindowPeer* parent = WindowPeer::ParentOf(control)) host = parent->Hwnd();
    }
    // Only the text before the first '|' is shown: "Save|Saves the file" gives "Save". With no
    // '|', find yields npos and the whole hint is kept.
    std::string hint = control.Hint().substr(0, control.Hint().find('|'));
    const bool wanted = host != nullptr && control.ShowHint() && !hint.empty();
    auto& tools = Tools();
    auto it = tools.find(&control);
    // A tool added under a different host must be deleted under that old host, so it is removed
    // and then added afresh below.
    if (it != tools.end() && (!wanted || it->second != host)) {
        TTTOOLINFOW ti = ToolInfo(it->second, control);
        SendMessageW(Tip(), TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&ti));
        tools.erase(it);
        it = tools.end();
    }
    if (!wanted) return;
    TTTOOLINFOW ti = ToolInfo(host, control);
    if (windowed)
        GetClientRect(host, &ti.rect);
    else
        ti.rect = {control.Left(), control.Top(), control.Left() + control.Width(), control.Top() + control.Height()};
    std::wstring text = Wide(hint);
    ti.lpszText = text.data();
    if (it == tools.end()) {
        SendMessageW(Tip(), TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&ti));
        tools[&control] = host;
    } else {
        SendMessageW(Tip(), TTM_SETTOOLINFOW, 0, reinterpret_cast<LPARAM>(&ti));
    }
}

}  // namespace

void UpdateHint(const ui::Control& control, HWND window) {
    Update(control, window);
    // Children that take their ShowHint from this control follow it.
    if (auto* w = dynamic_cast<const WinControl*>(&control))
        for (const ui::Control* c : w->Controls())
            if (c->GetPeer() != nullptr && c->ParentShowHint()) UpdateHint(*c);
}

void RemoveHint(const ui::Control& control) {
    auto& tools = Tools();
    auto it = tools.find(&control);
    if (it == tools.end()) return;
    TTTOOLINFOW ti = ToolInfo(it->second, control);
    // If the host window has already been destroyed, the message is skipped, but the map entry is
    // still erased.
    if (IsWindow(it->second)) SendMessageW(Tip(), TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&ti));
    tools.erase(it);
}

}  // namespace ui::win32
