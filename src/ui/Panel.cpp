/*
 * Holds a panel's bevel, border and caption-alignment settings, and each setter ignores an
 * unchanged value. Bevel and border changes also realign the children, because AlignRect insets
 * the client area by the border width, by each bevel that is present and by one pixel for a single
 * border.
 */
#include "ui/Panel.h"

namespace ui {

Panel::Panel() {
    SetParentColor(false);
    SetColor(kBtnFace);
    SetBounds(0, 0, 185, 41);
}

void Panel::BevelChanged() {
    Changed(Prop::Bevel);
    Realign();
    Invalidate();
}

void Panel::SetBevelOuter(BevelCut b) {
    if (b == bevel_outer_) return;
    bevel_outer_ = b;
    BevelChanged();
}

void Panel::SetBevelInner(BevelCut b) {
    if (b == bevel_inner_) return;
    bevel_inner_ = b;
    BevelChanged();
}

void Panel::SetBevelWidth(int w) {
    if (w == bevel_width_) return;
    bevel_width_ = w;
    BevelChanged();
}

void Panel::SetBorderWidth(int w) {
    if (w == border_width_) return;
    border_width_ = w;
    BevelChanged();
}

void Panel::SetBorderStyle(ui::BorderStyle s) {
    if (s == border_style_) return;
    border_style_ = s;
    BevelChanged();
}

void Panel::SetAlignment(HAlign a) {
    if (a == alignment_) return;
    alignment_ = a;
    Changed(Prop::Alignment);
    Invalidate();
}

// Example: the defaults (border 0, a raised outer bevel of width 1, no inner bevel and no border
// style) give an inset of 1.
Rect Panel::AlignRect() const {
    int inset = border_width_;
    if (bevel_outer_ != BevelCut::None) inset += bevel_width_;
    if (bevel_inner_ != BevelCut::None) inset += bevel_width_;
    if (border_style_ == ui::BorderStyle::Single) inset += 1;
    Rect r = ClientRect();
    return {r.left + inset, r.top + inset, r.right - inset, r.bottom - inset};
}

}  // namespace ui
