#pragma once
#include "ui/WinControl.h"

namespace ui {

// A framed container with a caption in its top edge (radio buttons are grouped by parent).
class GroupBox : public WinControl {
public:
    GroupBox();
    Rect AlignRect() const override;
};

}  // namespace ui
