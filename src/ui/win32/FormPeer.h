#pragma once
#include "ui/Form.h"
#include "ui/win32/ContainerPeer.h"

namespace ui::win32 {

// A form's window: a top-level window (owned by the main form's window, so that it stays above
// it), or a child window when the form is placed in a panel. Its client area is the core's
// client area; the native frame is added around it.
class FormPeer : public ContainerPeer {
public:
    explicit FormPeer(Form& form);
    void Changed(Prop what) override;
    bool TopLevel() const { return form_.Parent() == nullptr; }

protected:
    const wchar_t* WindowClass() const override { return kFormClass; }
    DWORD Style() const override;
    DWORD ExStyle() const override;
    RECT NativeBounds() const override;
    HWND NativeParent() const override;
    LRESULT Message(UINT msg, WPARAM wp, LPARAM lp) override;
    void PaintBackground(HDC dc, const RECT& client) override;

private:
    void ApplyStyle();
    void TakeNativeBounds();

    Form& form_;
};

}  // namespace ui::win32
