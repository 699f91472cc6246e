#pragma once
#include <windows.h>

#include "ui/Backend.h"

namespace ui {
class Control;
}

namespace ui::win32 {

// The mirror of a graphic control: no window; it asks its parent's window to paint the area it
// covers (before and after a move) whenever something about it changed.
class GraphicPeer : public Peer {
public:
    explicit GraphicPeer(ui::Control& control);
    ~GraphicPeer() override;

    void Changed(Prop what) override;
    void Invalidate() override;

private:
    RECT Bounds() const;
    void InvalidateArea(const RECT& area) const;

    ui::Control& control_;
    RECT last_;
};

}  // namespace ui::win32
