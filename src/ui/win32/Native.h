#pragma once
#include <windows.h>

#include <functional>

namespace ui {
class Control;
}

// What other Win32 code of the program (the media player's video) needs from this backend.
namespace ui::win32 {

// The window that shows a windowed control; null while it has none.
HWND WindowOf(const ui::Control& control);
// Runs `work` from a window procedure of another library: an exception the core's dispatcher
// lets pass is kept and rethrown by the message loop, as it cannot cross the platform's frames.
void RunGuarded(const std::function<void()>& work);

}  // namespace ui::win32
