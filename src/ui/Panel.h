#pragma once
#include "ui/WinControl.h"

namespace ui {

// A container with bevels and an optional caption; aligned children share the area inside the
// border and the bevels.
class Panel : public WinControl {
public:
    Panel();

    BevelCut BevelOuter() const { return bevel_outer_; }
    void SetBevelOuter(BevelCut b);
    BevelCut BevelInner() const { return bevel_inner_; }
    void SetBevelInner(BevelCut b);
    int BevelWidth() const { return bevel_width_; }
    void SetBevelWidth(int w);
    int BorderWidth() const { return border_width_; }
    void SetBorderWidth(int w);
    ui::BorderStyle BorderStyle() const { return border_style_; }
    void SetBorderStyle(ui::BorderStyle s);
    HAlign Alignment() const { return alignment_; }
    void SetAlignment(HAlign a);

    Rect AlignRect() const override;

private:
    void BevelChanged();

    BevelCut bevel_outer_ = BevelCut::Raised;
    BevelCut bevel_inner_ = BevelCut::None;
    int bevel_width_ = 1;
    int border_width_ = 0;
    ui::BorderStyle border_style_ = ui::BorderStyle::None;
    HAlign alignment_ = HAlign::Center;
};

}  // namespace ui
