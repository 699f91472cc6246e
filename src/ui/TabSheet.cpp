/*
 * Implements one page of a PageControl. It keeps a back pointer to its control and keeps the
 * control's page list in step when it joins, leaves or is destroyed. Showing it and changing its
 * tab go through the control.
 */
#include "ui/TabSheet.h"

#include <algorithm>

#include "ui/PageControl.h"

namespace ui {

TabSheet::TabSheet() {
    // Starts hidden; inside a control, Show makes it visible by making it the active page.
    SetVisibleQuiet(false);
    SetParentColor(false);
    SetColor(kBtnFace);
}

TabSheet::~TabSheet() {
    if (page_control_ != nullptr) page_control_->RemovePage(this);
}

void TabSheet::SetPageControl(ui::PageControl* control) {
    if (control == page_control_) return;
    // Leaves the old control's page list before the parent changes.
    if (page_control_ != nullptr) page_control_->RemovePage(this);
    page_control_ = control;
    SetParent(control);
    SetAlign(AlignMode::Client);
    if (control != nullptr) control->AddPage(this);
}

int TabSheet::PageIndex() const {
    if (page_control_ == nullptr) return -1;
    auto& p = page_control_->pages_;
    // The index is the page's position in the control's page list.
    return static_cast<int>(std::find(p.begin(), p.end(), this) - p.begin());
}

void TabSheet::SetTabVisible(bool on) {
    if (on == tab_visible_) return;
    tab_visible_ = on;
    Changed(Prop::TabVisible);
    if (page_control_ != nullptr) page_control_->TabsChanged();
}

void TabSheet::Show() {
    if (page_control_ != nullptr)
        page_control_->SetActivePage(this);
    else
        SetVisible(true);
}

}  // namespace ui
