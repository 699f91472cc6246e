#pragma once
#include "ui/GraphicControl.h"

namespace ui {

// A bar between two aligned controls; dragging it resizes the control aligned before it.
class Splitter : public GraphicControl {
public:
    Splitter();

    int MinSize() const { return min_size_; }
    void SetMinSize(int n) { min_size_ = n; }
    bool Beveled() const { return beveled_; }
    void SetBeveled(bool on);

    // The control the splitter resizes: the visible sibling aligned to the same side that
    // touches it; null when there is none.
    Control* Neighbour() const;
    // The user drags the splitter by `delta` pixels (right / down positive): the neighbour
    // grows or shrinks, not below MinSize; then OnMoved.
    void MoveBy(int delta);

    NotifyEvent OnMoved;

private:
    int min_size_ = 30;
    bool beveled_ = false;
};

}  // namespace ui
