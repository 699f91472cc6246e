/*
 * Stands in for a windowless control by invalidating areas of its parent's window. last_ holds the
 * bounds last invalidated, so after a move both the old and the new area are repainted.
 * Construction and destruction also register and remove the control's hint. Without a parent
 * window, invalidation does nothing.
 */
#include "ui/win32/GraphicPeer.h"

#include "ui/Control.h"
#include "ui/win32/Hints.h"
#include "ui/win32/Pointer.h"
#include "ui/win32/WindowPeer.h"

namespace ui::win32 {

// last_ is initialised from Bounds(), which reads control_; this depends on control_ being
// declared before last_.
GraphicPeer::GraphicPeer(ui::Control& control) : control_(control), last_(Bounds()) {
    InvalidateArea(last_);
    UpdateHint(control_);
}

GraphicPeer::~GraphicPeer() {
    Pointer::Get().Forget(&control_);
    RemoveHint(control_);
    InvalidateArea(last_);
}

RECT GraphicPeer::Bounds() const {
    return {control_.Left(), control_.Top(), control_.Left() + control_.Width(), control_.Top() + control_.Height()};
}

void GraphicPeer::InvalidateArea(const RECT& area) const {
    if (WindowPeer* parent = WindowPeer::ParentOf(control_)) parent->InvalidateArea(area);
}

void GraphicPeer::Changed(Prop what) {
    switch (what) {
        case Prop::Bounds:
            InvalidateArea(last_);
            last_ = Bounds();
            InvalidateArea(last_);
            UpdateHint(control_);
            break;
        case Prop::Hint: UpdateHint(control_); break;
        default: InvalidateArea(last_); break;
    }
}

void GraphicPeer::Invalidate() { InvalidateArea(Bounds()); }

}  // namespace ui::win32
