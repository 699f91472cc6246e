#pragma once
#include <vector>

#include "ui/win32/WindowPeer.h"

namespace ui::win32 {

// Windows of our own class for the containers: panels (bevels, border, caption), group boxes
// (etched frame with the caption in its top edge), page controls (tab strip and frame), pages
// and any other windowed control the backend has no standard control for.
class ContainerPeer : public WindowPeer {
public:
    using WindowPeer::WindowPeer;
    void Changed(Prop what) override;

protected:
    const wchar_t* WindowClass() const override { return kContainerClass; }
    bool OwnClass() const override { return true; }
    void PaintBackground(HDC dc, const RECT& client) override;
    void Pressed(POINT at) override;

private:
    struct Tab {
        int index;
        RECT rect;
    };
    std::vector<Tab> Tabs(HDC dc) const;
};

}  // namespace ui::win32
