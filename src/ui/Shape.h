/*
 * Declares a graphic control that draws a single figure of the chosen kind with a pen and a brush.
 * It holds only settings, and Paint fits the figure inside the bounds before handing it to the
 * canvas. The defaults are a rectangle with a black pen 1 wide and a solid white brush.
 */
#pragma once
#include "ui/GraphicControl.h"

namespace ui {

// A rectangle, rounded rectangle or ellipse drawn with a pen and filled with a brush.
class Shape : public GraphicControl {
public:
    Shape();

    ShapeType Kind() const { return kind_; }
    void SetKind(ShapeType k);
    ui::Color PenColor() const { return pen_color_; }
    void SetPenColor(ui::Color c);
    int PenWidth() const { return pen_width_; }
    void SetPenWidth(int w);
    ui::PenStyle PenStyle() const { return pen_style_; }
    void SetPenStyle(ui::PenStyle s);
    ui::Color BrushColor() const { return brush_color_; }
    void SetBrushColor(ui::Color c);
    ui::BrushStyle BrushStyle() const { return brush_style_; }
    void SetBrushStyle(ui::BrushStyle s);

    void Paint(Canvas& canvas) override;

private:
    void ShapeChanged();

    ShapeType kind_ = ShapeType::Rectangle;
    ui::Color pen_color_ = kBlack;
    int pen_width_ = 1;
    ui::PenStyle pen_style_ = ui::PenStyle::Solid;
    ui::Color brush_color_ = kWhite;
    ui::BrushStyle brush_style_ = ui::BrushStyle::Solid;
};

}  // namespace ui
