/*
 * Implements a bar that resizes the visible sibling aligned to the same side and touching its
 * edge. Neighbour finds that sibling by exact edge contact. Shift sets the sibling's width or
 * height, never below min_size_, inside FireImpl, then raises OnMoved. A drag records the pointer
 * along the axis in the parent's coordinates in PressBegin. Each PressMove passes the difference
 * to Shift, which advances last_ by the distance the splitter itself moved, read again after the
 * resize.
 */
#include "ui/Splitter.h"

#include <algorithm>

#include "ui/Canvas.h"
#include "ui/WinControl.h"

namespace ui {

Splitter::Splitter() {
    SetAlign(AlignMode::Left);
    SetBounds(0, 0, 3, 100);
    SetCursor(-14);  // the platform's horizontal split cursor
}

void Splitter::SetBeveled(bool on) {
    if (on == beveled_) return;
    beveled_ = on;
    Changed(Prop::Style);
    Invalidate();
}

Control* Splitter::Neighbour() const {
    if (Parent() == nullptr) return nullptr;
    for (Control* c : Parent()->Controls()) {
        // Only visible siblings with the same alignment qualify; the first one whose edge meets
        // the splitter's wins.
        if (c == this || !c->Visible() || c->Align() != Align()) continue;
        switch (Align()) {
            case AlignMode::Left:
                // Left example: a sibling at Left 0 with Width 100 touches a splitter at Left 100.
                if (c->Left() + c->Width() == Left()) return c;
                break;
            case AlignMode::Right:
                if (c->Left() == Left() + Width()) return c;
                break;
            case AlignMode::Top:
                if (c->Top() + c->Height() == Top()) return c;
                break;
            case AlignMode::Bottom:
                if (c->Top() == Top() + Height()) return c;
                break;
            default: break;
        }
    }
    return nullptr;
}

void Splitter::MoveBy(int delta) { Shift(delta, nullptr); }

void Splitter::Shift(int delta, int* anchor) {
    Control* n = Neighbour();
    if (n == nullptr || !Visible() || !Enabled()) return;
    FireImpl([&] {
        const int before = Vertical() ? Top() : Left();
        switch (Align()) {
            // Left and Top neighbours lie before the splitter, so a positive delta grows them;
            // Right and Bottom neighbours lie after it, so it shrinks them. Example: width 40,
            // delta +20, min 30 on Right gives max(30, 20) = 30.
            case AlignMode::Left: n->SetWidth(std::max(min_size_, n->Width() + delta)); break;
            case AlignMode::Right: n->SetWidth(std::max(min_size_, n->Width() - delta)); break;
            case AlignMode::Top: n->SetHeight(std::max(min_size_, n->Height() + delta)); break;
            case AlignMode::Bottom: n->SetHeight(std::max(min_size_, n->Height() - delta)); break;
            default: break;
        }
        // If the clamp stops the neighbour, the splitter moves less than delta, and the anchor
        // follows only that real distance.
        if (anchor != nullptr) *anchor += (Vertical() ? Top() : Left()) - before;
        if (OnMoved) OnMoved(this);
    });
}

void Splitter::PressBegin(MouseButton button, int x, int y) {
    if (button != MouseButton::Left) return;
    dragging_ = true;
    last_ = Along(x, y);
}

bool Splitter::PressMove(int x, int y) {
    if (!dragging_) return false;
    // The pointer in the parent's coordinates: the splitter itself moves under it.
    const int delta = Along(x, y) - last_;
    if (delta != 0) Shift(delta, &last_);
    return true;
}

bool Splitter::PressEnd() {
    const bool was = dragging_;
    // Returns whether a drag was in progress.
    dragging_ = false;
    return was;
}

ui::Cursor Splitter::ShownCursor() const { return Cursor() == -14 && Vertical() ? -15 : Cursor(); }

void Splitter::Paint(Canvas& canvas) {
    const Rect r{0, 0, Width(), Height()};
    canvas.Fill(r, FaceColor());
    if (beveled_) canvas.Edge(r, EdgeKind::RaisedInner);
}

}  // namespace ui
