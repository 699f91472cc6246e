#pragma once
#include "ui/Control.h"

namespace ui {

// Controls painted by their parent (labels, speed buttons, images, shapes, bevels, splitters):
// no window of their own and never the keyboard focus.
class GraphicControl : public Control {
public:
    const char* PeerKind() const override { return "GraphicControl"; }
};

}  // namespace ui
