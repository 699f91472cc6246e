/*
 * Paints the windows of the backend's own container class: panels, group boxes, and page controls
 * with their tab strip. Tabs lays out the tab rectangles, and both painting and Pressed's hit
 * testing use it, so clicks match what is drawn. A text change only repaints.
 */
#include "ui/win32/ContainerPeer.h"

#include "ui/Accelerator.h"
#include "ui/GroupBox.h"
#include "ui/PageControl.h"
#include "ui/Panel.h"
#include "ui/TabSheet.h"
#include "ui/win32/Gdi.h"
#include "ui/win32/Host.h"

namespace ui::win32 {

namespace {

constexpr int kTabStrip = 24;  // as the core lays out pages below the tabs

// Layers go in this order: a single border, the outer bevel, BorderWidth in the face color, the
// inner bevel, then the fill and the caption. Every call uses the same r, which the lambda
// captures by reference.
void PaintPanel(HDC dc, const Panel& p, RECT r, COLORREF face) {
    const COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT), shadow = GetSysColor(COLOR_BTNSHADOW);
    auto bevel = [&](BevelCut cut) {
        if (cut == BevelCut::None) return;
        // Lowered gives a shadow top-left and light bottom-right; raised is the reverse; any other
        // cut draws face on both sides.
        COLORREF top = cut == BevelCut::Lowered ? shadow : cut == BevelCut::Raised ? light : face;
        COLORREF bottom = cut == BevelCut::Lowered ? light : cut == BevelCut::Raised ? shadow : face;
        Frame3D(dc, r, top, bottom, p.BevelWidth());
    };
    if (p.BorderStyle() == ui::BorderStyle::Single) Frame3D(dc, r, GetSysColor(COLOR_WINDOWFRAME), GetSysColor(COLOR_WINDOWFRAME), 1);
    bevel(p.BevelOuter());
    Frame3D(dc, r, face, face, p.BorderWidth());
    bevel(p.BevelInner());
    FillSolid(dc, r, face);
    if (!p.Caption().empty()) {
        SelectObject(dc, FontHandle(p.Font()));
        SetTextColor(dc, ToColorRef(p.Font().Color(), GetSysColor(COLOR_WINDOWTEXT)));
        TextBlock how;
        how.accelerator = true;
        how.align = p.Alignment();
        how.layout = VAlign::Center;
        DrawTextBlock(dc, r, p.Caption(), how);
    }
}

// The frame's top is lowered by half a line so the etched line runs through the caption's middle.
// For example, a line height of 16 puts it at 8.
void PaintGroupBox(HDC dc, const GroupBox& g, const RECT& client, COLORREF face) {
    FillSolid(dc, client, face);
    SelectObject(dc, FontHandle(g.Font()));
    const int lh = LineHeight(dc);
    RECT frame = client;
    frame.top += lh / 2;
    DrawEdge(dc, &frame, EDGE_ETCHED, BF_RECT);
    // The caption is measured without its accelerator marker, which is not drawn.
    const std::wstring caption = Wide(StripAccelerator(g.Caption()));
    if (caption.empty()) return;
    SIZE ts{};
    GetTextExtentPoint32W(dc, caption.c_str(), static_cast<int>(caption.size()), &ts);
    // The caption box starts 8 px in and is 4 px wider than the text. Filling it with the face
    // color breaks the etched line, and the text then starts 2 px inside the box.
    RECT cr{8, 0, 8 + ts.cx + 4, lh};
    FillSolid(dc, cr, face);
    cr.left += 2;
    SetTextColor(dc, ToColorRef(g.Font().Color(), GetSysColor(COLOR_WINDOWTEXT)));
    TextBlock how;
    how.accelerator = true;
    DrawTextBlock(dc, cr, g.Caption(), how);
}

}  // namespace

// Visible pages are laid out left to right from x 2, each tab 16 px wider than its caption, and
// each keeps its page index. Example: captions 40 and 30 px wide give tabs from 2 to 58 and from
// 58 to 104. Anything other than a page control yields no tabs.
std::vector<ContainerPeer::Tab> ContainerPeer::Tabs(HDC dc) const {
    std::vector<Tab> tabs;
    auto* pc = dynamic_cast<PageControl*>(&control_);
    if (pc == nullptr) return tabs;
    SelectObject(dc, FontHandle(pc->Font()));
    int x = 2;
    for (int i = 0; i < pc->PageCount(); ++i) {
        TabSheet* page = pc->Pages(i);
        if (!page->TabVisible()) continue;
        const std::wstring text = Wide(StripAccelerator(page->Caption()));
        SIZE ts{};
        // An empty caption is not measured, which leaves a 16 px tab.
        if (!text.empty()) GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &ts);
        const int w = ts.cx + 16;
        tabs.push_back({i, {x, 2, x + w, kTabStrip}});
        x += w;
    }
    return tabs;
}

// Panels and group boxes return after their own painting. Other controls are filled, and page
// controls then get the frame and tabs.
void ContainerPeer::PaintBackground(HDC dc, const RECT& client) {
    const COLORREF face = BackColor();
    if (auto* p = dynamic_cast<Panel*>(&control_)) {
        PaintPanel(dc, *p, client, face);
        return;
    }
    if (auto* g = dynamic_cast<GroupBox*>(&control_)) {
        PaintGroupBox(dc, *g, client, face);
        return;
    }
    FillSolid(dc, client, face);
    auto* pc = dynamic_cast<PageControl*>(&control_);
    if (pc == nullptr) return;
    std::vector<Tab> tabs = Tabs(dc);
    RECT frame = client;
    // With no visible tab, the frame covers the whole client area.
    if (!tabs.empty()) frame.top = kTabStrip;
    if (pc->Style() == TabStyle::Tabs) DrawEdge(dc, &frame, EDGE_RAISED, BF_RECT);
    SetTextColor(dc, ToColorRef(pc->Font().Color(), GetSysColor(COLOR_BTNTEXT)));
    for (const Tab& t : tabs) {
        RECT r = t.rect;
        const bool active = pc->ActivePageIndex() == t.index;
        // The active tab grows 2 px on each side, 2 px up and 1 px down, so it stands above the
        // others.
        if (active) InflateRect(&r, 2, 0), r.top -= 2, r.bottom += 1;
        FillSolid(dc, r, face);
        if (pc->Style() == TabStyle::Tabs)
            DrawEdge(dc, &r, EDGE_RAISED, BF_LEFT | BF_TOP | BF_RIGHT);
        else
            DrawEdge(dc, &r, active ? EDGE_SUNKEN : (pc->Style() == TabStyle::Buttons ? EDGE_RAISED : 0), BF_RECT);
        TextBlock how;
        how.accelerator = true;
        how.align = HAlign::Center;
        how.layout = VAlign::Center;
        DrawTextBlock(dc, r, pc->Pages(t.index)->Caption(), how);
    }
}

void ContainerPeer::Pressed(POINT at) {
    auto* pc = dynamic_cast<PageControl*>(&control_);
    if (pc == nullptr) return;
    // A temporary DC is taken only so Tabs can measure the captions with the page control's font;
    // it is released before the hit test.
    HDC dc = GetDC(hwnd_);
    std::vector<Tab> tabs = Tabs(dc);
    ReleaseDC(hwnd_, dc);
    for (const Tab& t : tabs)
        if (PtInRect(&t.rect, at)) {
            pc->SelectTab(t.index);
            return;
        }
}

void ContainerPeer::Changed(Prop what) {
    // The caption is painted here, so a text change only needs a repaint.
    if (what == Prop::Text) {
        Invalidate();
        return;
    }
    WindowPeer::Changed(what);
}

}  // namespace ui::win32
