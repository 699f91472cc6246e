#pragma once
#include <windows.h>

#include "media/html/HtmlView.h"
#include "media/html/win32/PageImages.h"
#include "ui/win32/WindowPeer.h"

namespace media::win32 {

// The page view's window: paints the view's PageLayout() with GDI (the body colour, text in its
// fonts and colours, rules, table frames, pictures with their clear pixels left out) and mirrors
// the view's scroll position in a vertical scroll bar (arrows, page clicks, thumb drag, wheel).
// It gives the view its GDI measurer, so the layout is made with the fonts it is drawn in.
class HtmlViewPeer : public ui::win32::WindowPeer {
public:
    explicit HtmlViewPeer(HtmlView& view) : WindowPeer(view), view_(view) {}

    void Changed(ui::Prop what) override;

    // Lines scrolled by one notch of the wheel.
    static constexpr int kWheelLines = 3;

protected:
    const wchar_t* WindowClass() const override { return ui::win32::kContainerClass; }
    bool OwnClass() const override { return true; }
    void AfterCreate() override;
    LRESULT Message(UINT msg, WPARAM wp, LPARAM lp) override;
    void PaintBackground(HDC dc, const RECT& client) override;
    void Pressed(POINT at) override;

private:
    void UpdateScrollBar();
    void Scrolled(WORD code);

    HtmlView& view_;
    PageImages images_;
    int wheel_ = 0;  // wheel movement short of a notch
};

}  // namespace media::win32
