/*
 * A push button's click hands its modal result to the parent form and runs OnClick, and its dialog
 * keys decide whether Enter or Esc clicks it.
 */
#include "ui/Button.h"

#include "ui/Accelerator.h"

#include "ui/Form.h"

namespace ui {

Button::Button() {
    SetTabStop(true);
    SetBounds(0, 0, 75, 25);
}

void Button::Click() {
    if (!Visible() || !Enabled()) return;
    FireImpl([this] {
        // The form gets the result before OnClick runs, in the same dispatched call.
        if (modal_result_ != kMrNone)
            if (Form* form = ParentForm()) form->SetModalResult(modal_result_);
        if (OnClick) OnClick(this);
    });
}

bool Button::HasAccelerator(char letter) const { return IsAccelerator(letter, Caption()); }

bool Button::AnswersDialogKey(KeyCode key, bool focused) const {
    if (key == kKeyReturn) return focused || default_;
    return key == kKeyEscape && cancel_;
}

}  // namespace ui
