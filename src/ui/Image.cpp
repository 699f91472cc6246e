#include "ui/Image.h"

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

}  // namespace ui
