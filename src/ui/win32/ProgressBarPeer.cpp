/*
 * Shows a ProgressBar in the standard progress control. Apply sends the core's range and position
 * after creation and again on each position change; other changes go to WindowPeer.
 */
#include "ui/win32/ProgressBarPeer.h"

#include <commctrl.h>

#include "ui/ProgressBar.h"

namespace ui::win32 {

const wchar_t* ProgressBarPeer::WindowClass() const { return PROGRESS_CLASSW; }

void ProgressBarPeer::Apply() {
    auto& bar = static_cast<ProgressBar&>(control_);
    SendMessageW(hwnd_, PBM_SETRANGE32, static_cast<WPARAM>(bar.Min()), static_cast<LPARAM>(bar.Max()));
    SendMessageW(hwnd_, PBM_SETPOS, static_cast<WPARAM>(bar.Position()), 0);
}

void ProgressBarPeer::Changed(Prop what) {
    if (hwnd_ == nullptr) return;
    if (what == Prop::Position)
        Apply();
    else
        WindowPeer::Changed(what);
}

}  // namespace ui::win32
