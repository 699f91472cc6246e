#pragma once
#include "ui/WinControl.h"

namespace ui {

// A push button. Default: Enter clicks it; Cancel: Esc clicks it; a non-zero ModalResult is
// given to its form when clicked (which ends a modal run).
class Button : public WinControl {
public:
    Button();
    const char* PeerKind() const override { return "Button"; }

    bool Default() const { return default_; }
    void SetDefault(bool on) { default_ = on; }
    bool Cancel() const { return cancel_; }
    void SetCancel(bool on) { cancel_ = on; }
    ui::ModalResult ModalResult() const { return modal_result_; }
    void SetModalResult(ui::ModalResult r) { modal_result_ = r; }

    void Click() override;
    bool HasAccelerator(char letter) const override;
    // Enter when focused; otherwise Enter when Default, Esc when Cancel.
    bool AnswersDialogKey(KeyCode key, bool focused) const override;

private:
    bool default_ = false;
    bool cancel_ = false;
    ui::ModalResult modal_result_ = kMrNone;
};

}  // namespace ui
