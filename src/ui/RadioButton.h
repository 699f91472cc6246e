#pragma once
#include "ui/WinControl.h"

namespace ui {

// A radio button: checking it unchecks the radio buttons of the same parent; OnClick runs when
// it becomes checked.
class RadioButton : public WinControl {
public:
    RadioButton();
    const char* PeerKind() const override { return "RadioButton"; }

    bool Checked() const { return checked_; }
    void SetChecked(bool on);
    HAlign Alignment() const { return alignment_; }
    void SetAlignment(HAlign a);

    void Click() override;

private:
    bool checked_ = false;
    HAlign alignment_ = HAlign::Right;
};

}  // namespace ui
