#pragma once
#include "ui/WinControl.h"

namespace ui {

class PageControl;

// One page of a page control. Showing a page makes it the active page.
class TabSheet : public WinControl {
public:
    TabSheet();
    ~TabSheet() override;

    ui::PageControl* PageControl() const { return page_control_; }
    // Places the page in the control (as its last page) and fills the control's page area.
    void SetPageControl(ui::PageControl* control);
    int PageIndex() const;
    bool TabVisible() const { return tab_visible_; }
    void SetTabVisible(bool on);

    void Show() override;

private:
    friend class PageControl;
    ui::PageControl* page_control_ = nullptr;
    bool tab_visible_ = true;
};

}  // namespace ui
