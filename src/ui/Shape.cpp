#include "ui/Shape.h"

namespace ui {

Shape::Shape() { SetBounds(0, 0, 65, 65); }

void Shape::ShapeChanged() {
    Changed(Prop::Shape);
    Invalidate();
}

void Shape::SetKind(ShapeType k) {
    if (k == kind_) return;
    kind_ = k;
    ShapeChanged();
}

void Shape::SetPenColor(ui::Color c) {
    if (c == pen_color_) return;
    pen_color_ = c;
    ShapeChanged();
}

void Shape::SetPenWidth(int w) {
    if (w == pen_width_) return;
    pen_width_ = w;
    ShapeChanged();
}

void Shape::SetPenStyle(ui::PenStyle s) {
    if (s == pen_style_) return;
    pen_style_ = s;
    ShapeChanged();
}

void Shape::SetBrushColor(ui::Color c) {
    if (c == brush_color_) return;
    brush_color_ = c;
    ShapeChanged();
}

void Shape::SetBrushStyle(ui::BrushStyle s) {
    if (s == brush_style_) return;
    brush_style_ = s;
    ShapeChanged();
}

}  // namespace ui
