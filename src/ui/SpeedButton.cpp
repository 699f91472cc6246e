#include "ui/SpeedButton.h"

#include "ui/WinControl.h"

namespace ui {

SpeedButton::SpeedButton() {
    SetBounds(0, 0, 23, 22);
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
    if (group_index_ == 0) down = false;
    if (down == down_) return;
    down_ = down;
    if (down && Parent() != nullptr)
        for (Control* c : Parent()->Controls())
            if (auto* b = dynamic_cast<SpeedButton*>(c))
                if (b != this && b->group_index_ == group_index_ && b->down_) {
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
            if (!down_)
                SetDown(true);
            else if (allow_all_up_)
                SetDown(false);
        }
        if (OnClick) OnClick(this);
    });
}

}  // namespace ui
