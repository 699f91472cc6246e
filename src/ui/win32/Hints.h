#pragma once
#include <windows.h>

namespace ui {
class Control;
}

namespace ui::win32 {

// Hints: one tooltip window; every control whose ShowHint is on and whose hint is not empty is
// a tool of it (graphic controls as an area of their parent's window).
// `window` is the control's own window for a windowed control (it may not be its peer's yet).
void UpdateHint(const ui::Control& control, HWND window = nullptr);
void RemoveHint(const ui::Control& control);

}  // namespace ui::win32
