/*
 * Keeps the ordered sheets of a page control and the one active sheet, showing only that sheet.
 * Sheets join and leave through AddPage and RemovePage; SetActivePage switches quietly, while
 * SelectTab checks the tab, switches and then raises OnChange. Changes to the pages or the style
 * realign the children into AlignRect.
 */
#include "ui/PageControl.h"

#include <algorithm>

#include "ui/TabSheet.h"

namespace ui {

PageControl::PageControl() {
    SetTabStop(true);
    SetBounds(0, 0, 289, 193);
}

PageControl::~PageControl() {
    // Clears each sheet's back pointer; the sheets themselves are not deleted here.
    for (TabSheet* p : pages_) p->page_control_ = nullptr;
}

void PageControl::AddPage(TabSheet* page) {
    pages_.push_back(page);
    if (active_ == nullptr)
        SetActivePage(page);
    else
        page->SetVisible(false);
    TabsChanged();
}

void PageControl::RemovePage(TabSheet* page) {
    pages_.erase(std::remove(pages_.begin(), pages_.end(), page), pages_.end());
    // Removing the active page leaves no page active; no other page is chosen in its place.
    if (active_ == page) active_ = nullptr;
    TabsChanged();
}

void PageControl::SetActivePage(TabSheet* page) {
    if (page == active_) return;
    // A sheet that belongs to another control is ignored.
    if (page != nullptr && page->page_control_ != this) return;
    TabSheet* old = active_;
    active_ = page;
    if (page != nullptr) {
        page->SetVisible(true);
        page->BringToFront();
    }
    if (old != nullptr) old->SetVisible(false);
    Changed(Prop::ActivePage);
    Invalidate();
}

int PageControl::ActivePageIndex() const { return active_ != nullptr ? active_->PageIndex() : -1; }

void PageControl::SetActivePageIndex(int index) {
    // Any index out of range, -1 included, deactivates the current page.
    SetActivePage(index >= 0 && index < PageCount() ? pages_[static_cast<size_t>(index)] : nullptr);
}

void PageControl::SetStyle(TabStyle s) {
    if (s == style_) return;
    style_ = s;
    Changed(Prop::Style);
    TabsChanged();
}

void PageControl::SelectTab(int index) {
    if (!Visible() || !Enabled() || index < 0 || index >= PageCount()) return;
    TabSheet* page = pages_[static_cast<size_t>(index)];
    if (!page->TabVisible() || page == active_) return;
    FireImpl([&] {
        SetActivePage(page);
        if (OnChange) OnChange(this);
    });
}

void PageControl::TabsChanged() {
    Realign();
    Invalidate();
}

Rect PageControl::AlignRect() const {
    bool tabs = std::any_of(pages_.begin(), pages_.end(), [](TabSheet* p) { return p->TabVisible(); });
    // Example: Tabs style with a visible tab and a client rect of {0,0,289,193} gives
    // {4,28,285,189}.
    int frame = style_ == TabStyle::Tabs ? 4 : 0;
    int strip = tabs ? 24 : 0;
    Rect r = ClientRect();
    return {r.left + frame, r.top + frame + strip, r.right - frame, r.bottom - frame};
}

}  // namespace ui
