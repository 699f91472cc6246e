#pragma once
#include <windows.h>

#include "ui/win32/WindowPeer.h"

namespace ui {
class Control;
}

namespace ui::win32 {

// Paints a graphic control (label, speed button, image, shape, bevel, splitter) into its
// parent's DC, whose origin is at the control's top-left corner and whose clip is its bounds.
// What the parent painted before shows through wherever the control paints nothing.
void PaintGraphic(HDC dc, ui::Control& control, const GraphicState& state);

}  // namespace ui::win32
