#pragma once
#include "ui/GraphicControl.h"
#include "ui/Picture.h"

namespace ui {

// A button painted by its parent, with a glyph picture that may hold several states side by
// side (NumGlyphs 2: normal, disabled) and an "&" accelerator in its caption.
class SpeedButton : public GraphicControl {
public:
    SpeedButton();

    bool Flat() const { return flat_; }
    void SetFlat(bool on);
    ui::Picture& Glyph() { return glyph_; }
    const ui::Picture& Glyph() const { return glyph_; }
    int NumGlyphs() const { return num_glyphs_; }
    void SetNumGlyphs(int n);
    GlyphLayout Layout() const { return layout_; }
    void SetLayout(GlyphLayout l);
    int Spacing() const { return spacing_; }
    void SetSpacing(int s);
    int Margin() const { return margin_; }
    void SetMargin(int m);
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool on);

    // Buttons with the same non-zero group index act as one set: one of them is down.
    int GroupIndex() const { return group_index_; }
    void SetGroupIndex(int g) { group_index_ = g; }
    bool Down() const { return down_; }
    void SetDown(bool down);
    bool AllowAllUp() const { return allow_all_up_; }
    void SetAllowAllUp(bool on) { allow_all_up_ = on; }

    void Click() override;

    // Pressed with the mouse and the mouse still over it; the mouse over it.
    bool Pushed() const { return pressed_ && inside_; }
    bool Hot() const { return hot_; }

    void Paint(Canvas& canvas) override;
    bool DoubleClickIsClick() const override { return true; }
    bool ReleaseBeforeClick() const override { return true; }
    void PressBegin(MouseButton button, int x, int y) override;
    bool PressMove(int x, int y) override;
    bool PressEnd() override;
    void PressCancel() override { PressEnd(); }
    void HoverChanged(bool over) override;
    bool HasAccelerator(char letter) const override;

private:
    bool flat_ = false;
    ui::Picture glyph_;
    int num_glyphs_ = 1;
    GlyphLayout layout_ = GlyphLayout::Left;
    int spacing_ = 4;
    int margin_ = -1;
    bool transparent_ = true;
    int group_index_ = 0;
    bool down_ = false;
    bool allow_all_up_ = false;
    bool pressed_ = false, inside_ = false, hot_ = false;
};

}  // namespace ui
