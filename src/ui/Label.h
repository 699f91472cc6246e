#pragma once
#include "ui/GraphicControl.h"

namespace ui {

// Text painted on the parent. AutoSize fits the label to its text (with WordWrap: the height
// only, lines broken at the width).
class Label : public GraphicControl {
public:
    Label();

    bool AutoSize() const { return auto_size_; }
    void SetAutoSize(bool on);
    bool WordWrap() const { return word_wrap_; }
    void SetWordWrap(bool on);
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool on);
    HAlign Alignment() const { return alignment_; }
    void SetAlignment(HAlign a);
    VAlign Layout() const { return layout_; }
    void SetLayout(VAlign l);
    // "&x" shows an underlined x (and the "&" is not drawn).
    bool ShowAccelChar() const { return show_accel_char_; }
    void SetShowAccelChar(bool on);
    // The text as drawn.
    std::string DisplayText() const;

    void Paint(Canvas& canvas) override;

protected:
    void AdjustSize() override;
    void BoundsChanged(bool resized) override;

private:
    bool auto_size_ = true;
    bool word_wrap_ = false;
    bool transparent_ = false;
    HAlign alignment_ = HAlign::Left;
    VAlign layout_ = VAlign::Top;
    bool show_accel_char_ = true;
    bool adjusting_ = false;
};

}  // namespace ui
