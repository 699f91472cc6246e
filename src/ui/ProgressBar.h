/*
 * Declares a progress bar that holds two bounds, a position and a step; StepIt and StepBy go
 * through SetPosition, so a step past either bound stops at that bound.
 */
#pragma once
#include "ui/WinControl.h"

namespace ui {

// A bar showing Position within [Min, Max]; positions outside are clamped.
class ProgressBar : public WinControl {
public:
    ProgressBar();
    const char* PeerKind() const override { return "ProgressBar"; }

    int Min() const { return min_; }
    int Max() const { return max_; }
    void SetMin(int v);
    void SetMax(int v);
    int Position() const { return position_; }
    void SetPosition(int v);
    int Step() const { return step_; }
    void SetStep(int v) { step_ = v; }
    void StepIt() { SetPosition(position_ + step_); }
    void StepBy(int delta) { SetPosition(position_ + delta); }

private:
    // Step defaults to 10, so StepIt from 0 reaches the default Max of 100 in ten calls.
    int min_ = 0, max_ = 100, position_ = 0, step_ = 10;
};

}  // namespace ui
