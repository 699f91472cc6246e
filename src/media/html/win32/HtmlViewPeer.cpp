/*
 * Connects HtmlView controls to a Win32 window that paints the view's page layout and keeps a
 * vertical scroll bar in step with it. Registration installs a factory under the name "HtmlView";
 * AfterCreate gives the view the GDI measurer, and Changed refreshes the scroll bar and drops
 * cached pictures when a new page arrives. Scroll bar and wheel messages become ScrollBy or
 * SetScrollTop calls on the view. PaintBackground draws the page shifted up by the scroll position
 * and skips items outside the client area.
 */
#include "media/html/win32/HtmlViewPeer.h"

#include <windowsx.h>

#include <memory>

#include "media/html/win32/GdiMeasurer.h"
#include "media/html/win32/HtmlViewWin32.h"
#include "ui/win32/Gdi.h"
#include "ui/win32/Host.h"

namespace media {

void RegisterHtmlViewPeer() {
    ui::win32::Host::Get().RegisterPeer("HtmlView", [](ui::WinControl& control) -> std::unique_ptr<ui::win32::WindowPeer> {
        // The factory assumes every control registered under this name is an HtmlView.
        return std::make_unique<win32::HtmlViewPeer>(static_cast<HtmlView&>(control));
    });
}

}  // namespace media

namespace media::win32 {

using ui::win32::FillSolid;
using ui::win32::Frame3D;
using ui::win32::ToColorRef;

// The view learns the system scroll bar width and gets the measurer before the bar is first set
// from its layout.
void HtmlViewPeer::AfterCreate() {
    view_.SetScrollBarWidth(GetSystemMetrics(SM_CXVSCROLL));
    view_.SetMeasurer(GdiMeasurer());
    UpdateScrollBar();
}

void HtmlViewPeer::Changed(ui::Prop what) {
    if (hwnd_ == nullptr) return;
    // Navigate tells of a new page (Other) and of its scroll position (Position).
    if (what == ui::Prop::Other) images_.Clear();
    WindowPeer::Changed(what);
    // The bar depends on the page height, the scroll position and the client height, so any of
    // these three changes resets it.
    if (what == ui::Prop::Other || what == ui::Prop::Position || what == ui::Prop::Bounds) UpdateScrollBar();
}

void HtmlViewPeer::UpdateScrollBar() {
    if (hwnd_ == nullptr) return;
    const bool shown = view_.ScrollBarShown();
    SCROLLINFO si{};
    si.cbSize = sizeof si;
    si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    if (shown) {
        // The scroll range is inclusive, so a layout 1000 pixels high in a 400-pixel client gives
        // the range 0 to 999 with a page of 400, and the highest position is 600. When the bar is
        // hidden, a zeroed range is written.
        si.nMax = view_.PageLayout().height - 1;
        si.nPage = static_cast<UINT>(view_.ClientHeight());
        si.nPos = view_.ScrollTop();
    }
    SetScrollInfo(hwnd_, SB_VERT, &si, TRUE);
    ShowScrollBar(hwnd_, SB_VERT, shown ? TRUE : FALSE);
}

void HtmlViewPeer::Scrolled(WORD code) {
    switch (code) {
        case SB_LINEUP: view_.ScrollBy(-HtmlView::kLineStep); break;
        case SB_LINEDOWN: view_.ScrollBy(HtmlView::kLineStep); break;
        case SB_PAGEUP: view_.ScrollBy(-view_.PageStep()); break;
        case SB_PAGEDOWN: view_.ScrollBy(view_.PageStep()); break;
        case SB_TOP: view_.SetScrollTop(0); break;
        case SB_BOTTOM: view_.SetScrollTop(view_.MaxScrollTop()); break;
        // The position is read back with SIF_TRACKPOS because it holds the full 32-bit position,
        // unlike the 16-bit value carried in the message.
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION: {
            SCROLLINFO si{};
            si.cbSize = sizeof si;
            si.fMask = SIF_TRACKPOS;
            if (GetScrollInfo(hwnd_, SB_VERT, &si)) view_.SetScrollTop(si.nTrackPos);
            break;
        }
        default: break;
    }
}

LRESULT HtmlViewPeer::Message(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
        case WM_VSCROLL: {
            const WORD code = LOWORD(wp);
            ui::win32::Host::Get().Guard([&] { Scrolled(code); });
            return 0;
        }
        case WM_MOUSEWHEEL: {
            // Movement below one notch is kept for the next message: two deltas of 60 give no
            // notch and then one. Integer division keeps the sign of the remainder, so movement in
            // either direction builds up the same way.
            wheel_ += GET_WHEEL_DELTA_WPARAM(wp);
            const int notches = wheel_ / WHEEL_DELTA;
            wheel_ -= notches * WHEEL_DELTA;
            if (notches != 0)
                ui::win32::Host::Get().Guard([&] { view_.ScrollBy(-notches * kWheelLines * HtmlView::kLineStep); });
            return 0;
        }
        default: return WindowPeer::Message(msg, wp, lp);
    }
}

void HtmlViewPeer::Pressed(POINT /*at*/) {
    // As a browser control, a click takes the keyboard, so the keys and the wheel scroll it.
    if (view_.CanFocus() && !view_.Focused()) view_.SetFocus();
}

// Everything is painted in page coordinates less the scroll top, in the order body colour, frames,
// rules, pictures, and then text on top.
void HtmlViewPeer::PaintBackground(HDC dc, const RECT& client) {
    const html::PageLayout& page = view_.PageLayout();
    const int top = view_.ScrollTop();
    FillSolid(dc, client, ToColorRef(page.background));
    const COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT), shadow = GetSysColor(COLOR_BTNSHADOW);
    // An item is drawn only when it overlaps the client vertically: with top 500 and a client 400
    // high, an item at y 480 and 30 high reaches 510 and is drawn.
    auto visible = [&](int y, int height) { return y - top < client.bottom && y + height - top > client.top; };

    for (const html::PlacedFrame& f : page.frames) {
        if (!visible(f.rect.top, f.rect.bottom - f.rect.top)) continue;
        RECT r{f.rect.left, f.rect.top - top, f.rect.right, f.rect.bottom - top};
        // A sunken frame puts the shadow on the top and left, a raised one the light.
        if (f.sunken)
            Frame3D(dc, r, shadow, light, f.thickness);
        else
            Frame3D(dc, r, light, shadow, f.thickness);
    }
    for (const html::PlacedRule& rule : page.rules) {
        if (!visible(rule.y, rule.height)) continue;
        RECT r{rule.x, rule.y - top, rule.x + rule.width, rule.y - top + rule.height};
        Frame3D(dc, r, shadow, light, 1);  // etched: dark above and left, light below and right
    }
    for (const html::PlacedImage& image : page.images) {
        // The border is counted in the visibility test so that a frame which is partly on screen
        // still gets drawn.
        if (!visible(image.y - image.border, image.height + 2 * image.border)) continue;
        RECT r{image.x, image.y - top, image.x + image.width, image.y - top + image.height};
        if (image.border > 0) {
            RECT frame = r;
            InflateRect(&frame, image.border, image.border);
            const COLORREF c = ToColorRef(image.border_color, RGB(0, 0, 0));
            Frame3D(dc, frame, c, c, image.border);
        }
        images_.Draw(dc, image.path, r);
    }

    SetBkMode(dc, TRANSPARENT);
    // With TA_BASELINE, the y given to TextOutW is the baseline; the previous alignment is
    // restored once all the text is drawn.
    const UINT align = SetTextAlign(dc, TA_LEFT | TA_BASELINE | TA_NOUPDATECP);
    HGDIOBJ old_font = GetCurrentObject(dc, OBJ_FONT);
    for (const html::PlacedText& t : page.texts) {
        if (t.text.empty() || !visible(t.y, t.height)) continue;
        SetTextColor(dc, ToColorRef(t.style.color, RGB(0, 0, 0)));
        int x = t.x;
        // The text is split exactly as the measurer splits it, and x moves on by each piece's
        // extent, so pieces meet where the layout placed them.
        for (const TextPiece& piece : SplitByGlyphs(dc, t.style, ui::win32::Wide(t.text))) {
            SelectObject(dc, piece.font);
            const int n = static_cast<int>(piece.text.size());
            TextOutW(dc, x, t.baseline - top, piece.text.c_str(), n);
            SIZE size{};
            GetTextExtentPoint32W(dc, piece.text.c_str(), n, &size);
            x += size.cx;
        }
    }
    // The DC's own font is put back so that no page font is left selected in it.
    SelectObject(dc, old_font);
    SetTextAlign(dc, align);
}

}  // namespace media::win32
