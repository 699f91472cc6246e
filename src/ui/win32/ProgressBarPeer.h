/*
 * Declares the progress bar peer: a standard progress control, set from the core after creation
 * and again on position changes.
 */
#pragma once
#include "ui/win32/WindowPeer.h"

namespace ui::win32 {

// The standard progress bar.
class ProgressBarPeer : public WindowPeer {
public:
    using WindowPeer::WindowPeer;
    void Changed(Prop what) override;

protected:
    const wchar_t* WindowClass() const override;
    void AfterCreate() override { Apply(); }

private:
    void Apply();
};

}  // namespace ui::win32
