/*
 * Keeps Min no greater than Max and Position within them. Changing one bound pulls the other along
 * when needed and reclamps the position; for example, SetMin(60) with Max 100 and Position 50
 * moves Position to 60.
 */
#include "ui/ProgressBar.h"

#include <algorithm>

namespace ui {

ProgressBar::ProgressBar() { SetBounds(0, 0, 150, 16); }

void ProgressBar::SetMin(int v) {
    if (v == min_) return;
    min_ = v;
    if (max_ < min_) max_ = min_;
    Changed(Prop::Position);
    SetPosition(position_);
}

void ProgressBar::SetMax(int v) {
    if (v == max_) return;
    max_ = v;
    if (min_ > max_) min_ = max_;
    Changed(Prop::Position);
    SetPosition(position_);
}

void ProgressBar::SetPosition(int v) {
    v = std::clamp(v, min_, max_);
    if (v == position_) return;
    position_ = v;
    Changed(Prop::Position);
    Invalidate();
}

}  // namespace ui
