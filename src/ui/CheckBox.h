#pragma once
#include "ui/WinControl.h"

namespace ui {

// A check box: OnClick runs whenever Checked changes (by the user's click or by the program).
class CheckBox : public WinControl {
public:
    CheckBox();
    const char* PeerKind() const override { return "CheckBox"; }

    bool Checked() const { return checked_; }
    void SetChecked(bool on);
    HAlign Alignment() const { return alignment_; }
    void SetAlignment(HAlign a);

    // The user's click toggles the box.
    void Click() override;

private:
    bool checked_ = false;
    HAlign alignment_ = HAlign::Right;
};

}  // namespace ui
