#include "ui/Splitter.h"

#include <algorithm>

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
        if (c == this || !c->Visible() || c->Align() != Align()) continue;
        switch (Align()) {
            case AlignMode::Left:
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

void Splitter::MoveBy(int delta) {
    Control* n = Neighbour();
    if (n == nullptr || !Visible() || !Enabled()) return;
    FireImpl([&] {
        switch (Align()) {
            case AlignMode::Left: n->SetWidth(std::max(min_size_, n->Width() + delta)); break;
            case AlignMode::Right: n->SetWidth(std::max(min_size_, n->Width() - delta)); break;
            case AlignMode::Top: n->SetHeight(std::max(min_size_, n->Height() + delta)); break;
            case AlignMode::Bottom: n->SetHeight(std::max(min_size_, n->Height() - delta)); break;
            default: break;
        }
        if (OnMoved) OnMoved(this);
    });
}

}  // namespace ui
