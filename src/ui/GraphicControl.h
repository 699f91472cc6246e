#pragma once
#include "ui/Control.h"

namespace ui {

class Canvas;

// Controls painted by their parent (labels, speed buttons, images, shapes, bevels, splitters):
// no window of their own and never the keyboard focus. Each paints itself on the canvas its
// parent hands it; a release over it after a press on it clicks it.
class GraphicControl : public Control {
public:
    const char* PeerKind() const override { return "GraphicControl"; }
    virtual void Paint(Canvas& /*canvas*/) {}
    bool ClicksOnRelease() const override { return true; }

protected:
    // The colour and the text colour as painted: the platform's button face and window text
    // where the control keeps its default.
    ui::Color FaceColor() const { return Color() == kColorDefault ? kBtnFace : Color(); }
    ui::Color TextColor() const { return Font().Color() == kColorDefault ? kWindowText : Font().Color(); }
};

}  // namespace ui
