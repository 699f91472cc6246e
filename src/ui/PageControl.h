#pragma once
#include <vector>

#include "ui/WinControl.h"

namespace ui {

class TabSheet;

// Pages on top of each other; only the active one is visible. Tabs can be hidden so that only
// the program switches pages.
class PageControl : public WinControl {
public:
    PageControl();
    ~PageControl() override;

    int PageCount() const { return static_cast<int>(pages_.size()); }
    TabSheet* Pages(int index) const { return pages_.at(static_cast<size_t>(index)); }
    TabSheet* ActivePage() const { return active_; }
    // Programmatic switch: no OnChange.
    void SetActivePage(TabSheet* page);
    int ActivePageIndex() const;
    void SetActivePageIndex(int index);
    TabStyle Style() const { return style_; }
    void SetStyle(TabStyle s);

    // The user clicks a (visible) tab: the page becomes active, then OnChange.
    void SelectTab(int index);

    Rect AlignRect() const override;

    NotifyEvent OnChange;

private:
    friend class TabSheet;
    void AddPage(TabSheet* page);
    void RemovePage(TabSheet* page);
    void TabsChanged();

    std::vector<TabSheet*> pages_;
    TabSheet* active_ = nullptr;
    TabStyle style_ = TabStyle::Tabs;
};

}  // namespace ui
