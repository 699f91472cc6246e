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

    void Paint(Canvas& canvas) override;
    // Dragged with the left button: the pointer's moves go to MoveBy, not to the mouse events.
    void PressBegin(MouseButton button, int x, int y) override;
    bool PressMove(int x, int y) override;
    bool PressEnd() override;
    void PressCancel() override { dragging_ = false; }
    // The split cursor turned upright for a splitter between controls stacked top to bottom.
    ui::Cursor ShownCursor() const override;

private:
    bool Vertical() const { return Align() == AlignMode::Top || Align() == AlignMode::Bottom; }
    // Where a point of the splitter lies along its axis, in the parent's coordinates.
    int Along(int x, int y) const { return Vertical() ? y + Top() : x + Left(); }
    // MoveBy; `anchor` follows the distance the splitter really moved, before OnMoved runs.
    void Shift(int delta, int* anchor);

    bool dragging_ = false;
    int last_ = 0;
    int min_size_ = 30;
    bool beveled_ = false;
};

}  // namespace ui
