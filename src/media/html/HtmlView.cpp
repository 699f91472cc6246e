/*
 * Holds a page's location, parsed document and vertical scroll position, and lays the document out
 * lazily. PageLayout keeps one cached layout until Navigate, SetMeasurer, SetScrollBarWidth or a
 * resize clears layout_valid_. Each change that can move the page's end clamps scroll_top_ back
 * into 0..MaxScrollTop and reports Prop::Position only when the value really moves. Arrow, page,
 * Home and End keys become scroll changes and are marked handled.
 */
#include "media/html/HtmlView.h"

#include <algorithm>

#include "media/Backend.h"
#include "media/html/Page.h"
#include "ui/Keys.h"

namespace media {

HtmlView::HtmlView() : measurer_(html::SimpleMeasurer()) {
    // A static local is initialised on the first construction only, so backend registration runs
    // once per process, and C++ makes that initialisation thread-safe.
    static const bool peers = (CurrentBackend().RegisterPeers(), true);
    (void)peers;
    SetBounds(0, 0, 300, 150);
    SetTabStop(true);
}

void HtmlView::Navigate(const std::string& url) {
    location_ = url;
    document_ = html::LoadPage(url);
    scroll_top_ = 0;
    layout_valid_ = false;
    Changed(ui::Prop::Other);
    Changed(ui::Prop::Position);
    Invalidate();
}

const html::PageLayout& HtmlView::PageLayout() const {
    if (!layout_valid_) {
        // The full client width is tried first. Only when that layout overflows the view is it
        // redone narrower by the scroll bar. Example: a 300 x 150 view with a 400 px page is laid
        // out again at 283 px.
        layout_ = html::LayoutDocument(document_, ClientWidth(), measurer_);
        if (layout_.height > ClientHeight() && scroll_bar_width_ > 0)
            layout_ = html::LayoutDocument(document_, std::max(0, ClientWidth() - scroll_bar_width_), measurer_);
        layout_valid_ = true;
    }
    return layout_;
}

bool HtmlView::ScrollBarShown() const { return PageLayout().height > ClientHeight(); }

int HtmlView::MaxScrollTop() const { return std::max(0, PageLayout().height - ClientHeight()); }

void HtmlView::SetScrollTop(int top) {
    top = std::max(0, std::min(top, MaxScrollTop()));
    if (top == scroll_top_) return;
    scroll_top_ = top;
    Changed(ui::Prop::Position);
    Invalidate();
}

void HtmlView::SetMeasurer(html::Measurer measurer) {
    measurer_ = std::move(measurer);
    LayoutChanged();
}

void HtmlView::SetScrollBarWidth(int width) {
    if (width == scroll_bar_width_) return;
    scroll_bar_width_ = width;
    LayoutChanged();
}

void HtmlView::LayoutChanged() {
    layout_valid_ = false;
    // MaxScrollTop calls PageLayout, which lays out again because the flag was just cleared, so
    // the clamp uses the new page height.
    int clamped = std::max(0, std::min(scroll_top_, MaxScrollTop()));
    if (clamped != scroll_top_) {
        scroll_top_ = clamped;
        Changed(ui::Prop::Position);
    }
    Invalidate();
}

void HtmlView::BoundsChanged(bool resized) {
    WinControl::BoundsChanged(resized);
    if (resized) LayoutChanged();
}

// Example: a 150 px view pages by 134 px. A 20 px view still pages by 16, because the result never
// falls below one line.
int HtmlView::PageStep() const { return std::max(kLineStep, ClientHeight() - kLineStep); }

void HtmlView::KeyDownDefault(ui::KeyCode& key, ui::ShiftState /*shift*/) {
    const int page = PageStep();
    switch (key) {
        case ui::kKeyUp: ScrollBy(-kLineStep); break;
        case ui::kKeyDown: ScrollBy(kLineStep); break;
        case ui::kKeyPrior: ScrollBy(-page); break;
        case ui::kKeyNext: ScrollBy(page); break;
        case ui::kKeyHome: SetScrollTop(0); break;
        case ui::kKeyEnd: SetScrollTop(MaxScrollTop()); break;
        default: return;
    }
    // Zeroing the key marks it handled. Any other key returns early and keeps its code.
    key = 0;
}

}  // namespace media
