/*
 * Stores a font's values and runs the holder's change hook only when a value actually changes.
 * Point sizes and pixel heights convert at 96 per inch.
 */
#include "ui/Font.h"

#include <cstdlib>

namespace ui {

namespace {
// Computes a*b/c rounded to the nearest, with halves going away from zero, in 64 bits so the
// product cannot overflow. For example, PixelsToPoints(14) gives (1008 + 48) / 96 = 11, and the
// default height of 12 gives 9.
int MulDiv(int a, int b, int c) {
    long long p = static_cast<long long>(a) * b;
    long long q = (std::llabs(p) + c / 2) / c;
    return static_cast<int>(p < 0 ? -q : q);
}
}  // namespace

int PointsToPixels(int points) { return MulDiv(points, 96, 72); }
int PixelsToPoints(int pixels) { return MulDiv(pixels, 72, 96); }

Font& Font::operator=(const Font& other) {
    // Self-assignment or equal values skip the hook. The hook itself is not copied, and it runs
    // once after all four values change.
    if (this == &other || *this == other) return *this;
    name_ = other.name_;
    height_ = other.height_;
    color_ = other.color_;
    style_ = other.style_;
    Changed();
    return *this;
}

void Font::SetName(std::string name) {
    if (name == name_) return;
    name_ = std::move(name);
    Changed();
}

void Font::SetHeight(int pixels) {
    if (pixels == height_) return;
    height_ = pixels;
    Changed();
}

int Font::Size() const { return PixelsToPoints(height_); }

void Font::SetSize(int points) { SetHeight(PointsToPixels(points)); }

void Font::SetColor(ui::Color color) {
    if (color == color_) return;
    color_ = color;
    Changed();
}

void Font::SetStyle(FontStyles style) {
    if (style == style_) return;
    style_ = style;
    Changed();
}

}  // namespace ui
