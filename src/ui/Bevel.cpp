/*
 * Paints a bevel in its own coordinates from two colours: shadow then highlight when lowered,
 * highlight then shadow when raised, so the same shapes look sunken or raised.
 */
#include "ui/Bevel.h"

#include "ui/Canvas.h"

namespace ui {

void Bevel::Paint(Canvas& canvas) {
    const bool lowered = style_ == BevelStyle::Lowered;
    const ui::Color c1 = lowered ? kBtnShadow : kBtnHighlight, c2 = lowered ? kBtnHighlight : kBtnShadow;
    const int w = Width(), h = Height();
    switch (kind_) {
        // Rectangles run to right and bottom exclusive, so {0, 0, w, 1} is the top row of pixels.
        case BevelShape::Box: canvas.Frame({0, 0, w, h}, c1, c2, 1); break;
        case BevelShape::Frame: canvas.Edge({0, 0, w, h}, lowered ? EdgeKind::Etched : EdgeKind::Bump); break;
        // Each line is two pixels thick, c1 on the outer row or column and c2 beside it; a lowered
        // top line is a shadow row 0 over a highlight row 1.
        case BevelShape::TopLine:
            canvas.Fill({0, 0, w, 1}, c1);
            canvas.Fill({0, 1, w, 2}, c2);
            break;
        case BevelShape::BottomLine:
            canvas.Fill({0, h - 2, w, h - 1}, c1);
            canvas.Fill({0, h - 1, w, h}, c2);
            break;
        case BevelShape::LeftLine:
            canvas.Fill({0, 0, 1, h}, c1);
            canvas.Fill({1, 0, 2, h}, c2);
            break;
        case BevelShape::RightLine:
            canvas.Fill({w - 2, 0, w - 1, h}, c1);
            canvas.Fill({w - 1, 0, w, h}, c2);
            break;
        // Nothing is painted.
        case BevelShape::Spacer: break;
    }
}

}  // namespace ui
