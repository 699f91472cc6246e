/*
 * Implements a painted button that can stay down as part of a group of sibling buttons sharing a
 * nonzero group index. Click toggles the down state through SetDown, which releases any other down
 * button of the group, and then raises OnClick. Mouse presses only track whether the pointer is
 * inside, for painting. Paint lays out the glyph and the caption as one block.
 */
#include "ui/SpeedButton.h"

#include <algorithm>

#include "ui/Accelerator.h"
#include "ui/Canvas.h"
#include "ui/WinControl.h"

namespace ui {

SpeedButton::SpeedButton() {
    SetBounds(0, 0, 23, 22);
    // Any change to the glyph picture repaints the button.
    glyph_.SetOnChange([this] {
        Changed(Prop::Picture);
        Invalidate();
    });
}

void SpeedButton::SetFlat(bool on) {
    if (on == flat_) return;
    flat_ = on;
    Changed(Prop::Style);
    Invalidate();
}

void SpeedButton::SetNumGlyphs(int n) {
    // The glyph strip holds one to four images; other counts are clamped to that range.
    if (n < 1) n = 1;
    if (n > 4) n = 4;
    if (n == num_glyphs_) return;
    num_glyphs_ = n;
    Changed(Prop::Picture);
    Invalidate();
}

void SpeedButton::SetLayout(GlyphLayout l) {
    if (l == layout_) return;
    layout_ = l;
    Changed(Prop::Layout);
    Invalidate();
}

void SpeedButton::SetSpacing(int s) {
    if (s == spacing_) return;
    spacing_ = s;
    Changed(Prop::Layout);
    Invalidate();
}

void SpeedButton::SetMargin(int m) {
    if (m == margin_) return;
    margin_ = m;
    Changed(Prop::Layout);
    Invalidate();
}

void SpeedButton::SetTransparent(bool on) {
    if (on == transparent_) return;
    transparent_ = on;
    Changed(Prop::Style);
    Invalidate();
}

void SpeedButton::SetDown(bool down) {
    // A button outside any group can never stay down.
    if (group_index_ == 0) down = false;
    if (down == down_) return;
    down_ = down;
    if (down && Parent() != nullptr)
        for (Control* c : Parent()->Controls())
            if (auto* b = dynamic_cast<SpeedButton*>(c))
                if (b != this && b->group_index_ == group_index_ && b->down_) {
                    // Siblings are released directly, without their own SetDown, so releasing them
                    // triggers no further cascade.
                    b->down_ = false;
                    b->Changed(Prop::Checked);
                    b->Invalidate();
                }
    Changed(Prop::Checked);
    Invalidate();
}

void SpeedButton::Click() {
    if (!Visible() || !Enabled()) return;
    FireImpl([this] {
        if (group_index_ != 0) {
            // Clicking an up button pushes it down; a down button comes up only when all-up is
            // allowed.
            if (!down_)
                SetDown(true);
            else if (allow_all_up_)
                SetDown(false);
        }
        if (OnClick) OnClick(this);
    });
}


void SpeedButton::PressBegin(MouseButton button, int /*x*/, int /*y*/) {
    if (button != MouseButton::Left || !Enabled()) return;
    pressed_ = inside_ = true;
    Invalidate();
}

bool SpeedButton::PressMove(int x, int y) {
    const bool inside = x >= 0 && y >= 0 && x < Width() && y < Height();
    // Only crossing the edge while pressed causes a repaint.
    if (pressed_ && inside != inside_) {
        inside_ = inside;
        Invalidate();
    }
    return false;
}

bool SpeedButton::PressEnd() {
    if (pressed_) {
        pressed_ = false;
        Invalidate();
    }
    return false;
}

void SpeedButton::HoverChanged(bool over) {
    if (over == hot_) return;
    hot_ = over;
    Invalidate();
}

bool SpeedButton::HasAccelerator(char letter) const { return IsAccelerator(letter, Caption()); }

void SpeedButton::Paint(Canvas& canvas) {
    const Rect r{0, 0, Width(), Height()};
    const bool enabled = Enabled();
    const bool sunk = Down() || Pushed();
    if (!Flat()) {
        canvas.ButtonFace(r, sunk);
    } else {
        if (!Transparent()) canvas.Fill(r, FaceColor());
        if (sunk)
            canvas.Edge(r, EdgeKind::SunkenOuter);
        else if (Hot() && enabled)
            canvas.Edge(r, EdgeKind::RaisedInner);
    }

    // Glyph and caption as one block, placed as the class library's button layout places them.
    const bool drawable = canvas.CanDraw(glyph_);
    const int n = std::max(1, num_glyphs_);
    const int gw = drawable ? glyph_.Width() / n : 0, gh = drawable ? glyph_.Height() : 0;
    const std::string shown = StripAccelerator(Caption());
    const Extent ts = shown.empty() ? Extent{} : canvas.TextExtent(Font(), shown);
    const int w = Width(), h = Height();
    int spacing = (gw > 0 && !shown.empty()) ? spacing_ : 0;
    const bool horizontal = layout_ == GlyphLayout::Left || layout_ == GlyphLayout::Right;
    // total is the length of the block along the layout axis: glyph, spacing and text.
    const int total = horizontal ? gw + spacing + ts.width : gh + spacing + ts.height;
    const int room = horizontal ? w : h;
    int margin = margin_;
    // A negative margin centres the block, and if spacing is negative too the gaps are spread
    // evenly. Example with Left layout, width 100, glyph 16 and text 40: spacing 4 gives margin
    // (100-60)/2 = 20, while spacing -1 gives margin and spacing (100-56)/3 = 14.
    if (margin < 0) {
        if (spacing < 0) {
            margin = (room - (horizontal ? gw + ts.width : gh + ts.height)) / 3;
            spacing = margin;
        } else {
            margin = (room - total) / 2;
        }
    } else if (spacing < 0) {
        // A fixed margin with negative spacing splits the rest in two: width 100, margin 4 and 56
        // of content give spacing 20.
        spacing = (room - margin - (horizontal ? gw + ts.width : gh + ts.height)) / 2;
    }
    // An odd spare pixel goes before the item, so a 16-wide glyph on a 23-wide button starts at 4.
    int gx = (w - gw + 1) / 2, gy = (h - gh + 1) / 2, tx = (w - ts.width + 1) / 2, ty = (h - ts.height + 1) / 2;
    switch (layout_) {
        case GlyphLayout::Left:
            gx = margin;
            tx = gx + gw + spacing;
            break;
        case GlyphLayout::Right:
            gx = w - margin - gw;
            tx = gx - spacing - ts.width;
            break;
        case GlyphLayout::Top:
            gy = margin;
            ty = gy + gh + spacing;
            break;
        case GlyphLayout::Bottom:
            gy = h - margin - gh;
            ty = gy - spacing - ts.height;
            break;
    }
    // A sunken button shifts the glyph and the text one pixel right and one pixel down.
    if (sunk) {
        ++gx;
        ++gy;
        ++tx;
        ++ty;
    }
    // With a single image, a disabled glyph is drawn embossed instead.
    if (drawable && !enabled && n == 1) {
        canvas.DrawEmbossed(gx, gy, glyph_, gw, gh);
    } else if (drawable) {
        int index = 0;
        // Strip images are 0 for normal, 1 for disabled, 2 for pushed and 3 for down, each used
        // only when the strip has that image.
        if (!enabled && n >= 2)
            index = 1;
        else if (Pushed() && n >= 3)
            index = 2;
        else if (Down() && n >= 4)
            index = 3;
        canvas.Draw({gx, gy, gx + gw, gy + gh}, glyph_, {index * gw, 0, (index + 1) * gw, gh}, true);
    }
    if (!shown.empty()) {
        TextBlock how;
        how.accelerator = true;
        canvas.Text({tx, ty, tx + ts.width, ty + ts.height}, Caption(), Font(), TextColor(), how, enabled);
    }
}

}  // namespace ui
