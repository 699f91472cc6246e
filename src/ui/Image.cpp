/*
 * Keeps an image's picture and display flags, and paints the picture scaled and placed by them.
 * Any change to the picture reports it, refits AutoSize and repaints. Each flag setter returns
 * early when nothing changes. Paint works out a destination rectangle from Stretch, Proportional
 * and Center and draws the whole picture into it.
 */
#include "ui/Image.h"

#include "ui/Canvas.h"

namespace ui {

Image::Image() {
    SetBounds(0, 0, 105, 105);
    picture_.SetOnChange([this] {
        Changed(Prop::Picture);
        AdjustSize();
        Invalidate();
    });
}

void Image::AdjustSize() {
    // An empty picture leaves the bounds alone, so turning AutoSize on before a picture is loaded
    // keeps the designed size.
    if (auto_size_ && !picture_.Empty()) SetBounds(Left(), Top(), picture_.Width(), picture_.Height());
}

void Image::StyleChanged() {
    Changed(Prop::Style);
    Invalidate();
}

void Image::SetAutoSize(bool on) {
    if (on == auto_size_) return;
    auto_size_ = on;
    AdjustSize();
}

void Image::SetTransparent(bool on) {
    if (on == transparent_) return;
    transparent_ = on;
    StyleChanged();
}

void Image::SetStretch(bool on) {
    if (on == stretch_) return;
    stretch_ = on;
    StyleChanged();
}

void Image::SetCenter(bool on) {
    if (on == center_) return;
    center_ = on;
    StyleChanged();
}

void Image::SetProportional(bool on) {
    if (on == proportional_) return;
    proportional_ = on;
    StyleChanged();
}


void Image::Paint(Canvas& canvas) {
    const ui::Picture& pic = picture_;
    if (!canvas.CanDraw(pic)) return;
    const int pw = pic.Width(), ph = pic.Height(), cw = Width(), ch = Height();
    int w = pw, h = ph;
    // Scaling happens with Stretch, or with Proportional alone only when the picture overflows the
    // control; a smaller picture keeps its own size.
    if (stretch_ || (proportional_ && (w > cw || h > ch))) {
        // Fits the longer side first, then shrinks the other side if needed: a 200x100 picture in
        // a 100x80 control has aspect 2, so w=100 and h=50, which fits.
        if (proportional_ && w > 0 && h > 0) {
            const double aspect = static_cast<double>(w) / h;
            if (w > h) {
                w = cw;
                h = static_cast<int>(cw / aspect);
                if (h > ch) {
                    h = ch;
                    w = static_cast<int>(ch * aspect);
                }
            } else {
                h = ch;
                w = static_cast<int>(ch * aspect);
                if (w > cw) {
                    w = cw;
                    h = static_cast<int>(cw / aspect);
                }
            }
        } else {
            // Stretch without Proportional, or a picture with a zero side, fills the control
            // exactly.
            w = cw;
            h = ch;
        }
    }
    int x = 0, y = 0;
    if (center_) {
        // Without scaling, a picture larger than the control gives negative offsets, so it starts
        // left of and above the origin by half the overflow.
        x = (cw - w) / 2;
        y = (ch - h) / 2;
    }
    // The source rectangle is always the whole picture; only the destination changes.
    canvas.Draw({x, y, x + w, y + h}, pic, {0, 0, pw, ph}, transparent_);
}

}  // namespace ui
