/*
 * Declares the image control: a picture member whose changes repaint the control, and flags that
 * choose how Paint scales, centres and blends it. Each flag setter acts only when the value
 * changes.
 */
#pragma once
#include "ui/GraphicControl.h"
#include "ui/Picture.h"

namespace ui {

// A picture painted on the parent. AutoSize takes the picture's size when one is loaded.
class Image : public GraphicControl {
public:
    Image();

    ui::Picture& Picture() { return picture_; }
    const ui::Picture& Picture() const { return picture_; }
    bool AutoSize() const { return auto_size_; }
    void SetAutoSize(bool on);
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool on);
    bool Stretch() const { return stretch_; }
    void SetStretch(bool on);
    bool Center() const { return center_; }
    void SetCenter(bool on);
    bool Proportional() const { return proportional_; }
    void SetProportional(bool on);

    void Paint(Canvas& canvas) override;

protected:
    // Runs when AutoSize or the picture changes; it takes the picture's size only when AutoSize is
    // on and the picture is not empty.
    void AdjustSize() override;

private:
    void StyleChanged();

    ui::Picture picture_;
    bool auto_size_ = false;
    bool transparent_ = false;
    bool stretch_ = false;
    bool center_ = false;
    bool proportional_ = false;
};

}  // namespace ui
