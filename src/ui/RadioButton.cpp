#include "ui/RadioButton.h"

namespace ui {

RadioButton::RadioButton() { SetBounds(0, 0, 113, 17); }

void RadioButton::SetChecked(bool on) {
    if (on == checked_) return;
    checked_ = on;
    // Only the checked button of a group is a tab stop, as on the platform.
    SetTabStop(on);
    Changed(Prop::Checked);
    Invalidate();
    if (!on) return;
    if (Parent() != nullptr)
        for (Control* c : std::vector<Control*>(Parent()->Controls()))
            if (auto* r = dynamic_cast<RadioButton*>(c))
                if (r != this) r->SetChecked(false);
    Fire(OnClick, this);
}

void RadioButton::SetAlignment(HAlign a) {
    if (a == alignment_) return;
    alignment_ = a;
    Changed(Prop::Alignment);
}

void RadioButton::Click() {
    if (!Visible() || !Enabled()) return;
    FireImpl([this] { SetChecked(true); });
}

}  // namespace ui
