#pragma once
#include "ui/win32/EditPeer.h"

namespace ui::win32 {

// The rich edit control: the core's text with the core's character formats, run by run.
class RichEditPeer : public EditPeer {
public:
    using EditPeer::EditPeer;
    void Changed(Prop what) override;
    void Refresh() override;

protected:
    const wchar_t* WindowClass() const override;
    DWORD Style() const override;
    void AfterCreate() override;
    void ShowText() override;
    HBRUSH ControlColor(HDC /*dc*/) override { return nullptr; }

private:
    void ShowFormats();
    void BindChineseText(const std::string& text);
};

}  // namespace ui::win32
