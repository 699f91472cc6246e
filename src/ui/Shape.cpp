/*
 * Stores a shape's kind, pen and brush; each setter ignores an unchanged value and otherwise
 * reports the change and repaints.
 */
#include "ui/Shape.h"

#include <algorithm>

#include "ui/Canvas.h"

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


void Shape::Paint(Canvas& canvas) {
    // The class library's geometry: the pen's width stays inside the bounds.
    int x = pen_width_ / 2, y = x;
    // Example: 65x65 with pen 3 gives x = y = 1 and a 63x63 figure; with pen 0 or pen 1 the figure
    // is 65x65.
    int w = Width() - pen_width_ + 1, h = Height() - pen_width_ + 1;
    if (pen_width_ == 0) {
        --w;
        --h;
    }
    if (kind_ == ShapeType::Square || kind_ == ShapeType::RoundSquare || kind_ == ShapeType::Circle) {
        // Square kinds use the shorter side and are centred, so 80x40 gives a side of 40 shifted
        // right by 20.
        const int side = std::min(w, h);
        x += (w - side) / 2;
        y += (h - side) / 2;
        w = h = side;
    }
    // The corner rounding is a quarter of the shorter side.
    canvas.Figure(kind_, {x, y, x + w, y + h}, std::min(w, h) / 4, {pen_color_, pen_width_, pen_style_},
                  {brush_color_, brush_style_});
}

}  // namespace ui
