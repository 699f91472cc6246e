/*
 * Declares a graphic control drawn as a box, a frame or a one-sided line; both setters ignore an
 * unchanged value and otherwise tell the peer what changed and repaint.
 */
#pragma once
#include "ui/GraphicControl.h"

namespace ui {

// A box, frame or line with a lowered or raised look.
class Bevel : public GraphicControl {
public:
    // Starts 50 by 50 at the origin.
    Bevel() { SetBounds(0, 0, 50, 50); }

    BevelShape Kind() const { return kind_; }
    void SetKind(BevelShape k) {
        if (k == kind_) return;
        kind_ = k;
        Changed(Prop::Shape);
        Invalidate();
    }
    void Paint(Canvas& canvas) override;

    BevelStyle Style() const { return style_; }
    void SetStyle(BevelStyle s) {
        if (s == style_) return;
        style_ = s;
        Changed(Prop::Style);
        Invalidate();
    }

private:
    BevelShape kind_ = BevelShape::Box;
    BevelStyle style_ = BevelStyle::Lowered;
};

}  // namespace ui
