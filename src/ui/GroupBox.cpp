/*
 * Gives a group box its defaults and insets its children's area below the caption.
 */
#include "ui/GroupBox.h"

namespace ui {

GroupBox::GroupBox() {
    SetParentColor(false);
    SetColor(kBtnFace);
    SetBounds(0, 0, 185, 105);
}

Rect GroupBox::AlignRect() const {
    Rect r = ClientRect();
    return {r.left + 2, r.top + Font().Height() + 2, r.right - 2, r.bottom - 2};
}

}  // namespace ui
