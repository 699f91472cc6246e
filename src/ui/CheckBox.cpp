/*
 * Every change of state goes through SetChecked, which tells the peer, repaints and fires OnClick,
 * so the handler runs for program and user changes alike.
 */
#include "ui/CheckBox.h"

namespace ui {

CheckBox::CheckBox() {
    SetTabStop(true);
    SetBounds(0, 0, 97, 17);
}

void CheckBox::SetChecked(bool on) {
    if (on == checked_) return;
    checked_ = on;
    Changed(Prop::Checked);
    Invalidate();
    Fire(OnClick, this);
}

void CheckBox::SetAlignment(HAlign a) {
    if (a == alignment_) return;
    alignment_ = a;
    Changed(Prop::Alignment);
}

void CheckBox::Click() {
    if (!Visible() || !Enabled()) return;
    FireImpl([this] { SetChecked(!checked_); });
}

}  // namespace ui
