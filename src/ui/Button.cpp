#include "ui/Button.h"

#include "ui/Form.h"

namespace ui {

Button::Button() {
    SetTabStop(true);
    SetBounds(0, 0, 75, 25);
}

void Button::Click() {
    if (!Visible() || !Enabled()) return;
    FireImpl([this] {
        if (modal_result_ != kMrNone)
            if (Form* form = ParentForm()) form->SetModalResult(modal_result_);
        if (OnClick) OnClick(this);
    });
}

}  // namespace ui
