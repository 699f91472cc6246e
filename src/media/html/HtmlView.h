#pragma once
#include <string>

#include "media/html/Document.h"
#include "media/html/Layout.h"
#include "ui/WinControl.h"

namespace media {

// Our stand-in for the embedded web-browser control: it shows local pages of the kind the
// trainer writes (see html::ParseHtml for what it understands). The control holds the location,
// the parsed page and the scroll position; a backend paints PageLayout() and mirrors the
// scroll bar. Navigating reads the file at once, so a page rewritten and navigated again shows
// its new content.
class HtmlView : public ui::WinControl {
public:
    HtmlView();
    const char* PeerKind() const override { return "HtmlView"; }

    // Loads the page at `url`: a plain program path (AppDir + "3.htm") or "file:\\" + folder +
    // name; shown from its top. A missing or unreadable file shows the empty page.
    void Navigate(const std::string& url);
    // The location as it was navigated to; empty before the first navigation.
    const std::string& LocationURL() const { return location_; }
    const html::Document& Document() const { return document_; }

    // The page laid out for the view's width; when it is taller than the view, for the width
    // left beside the vertical scroll bar.
    const html::PageLayout& PageLayout() const;
    bool ScrollBarShown() const;

    // Pixels of the page above the view's top, 0 .. MaxScrollTop().
    int ScrollTop() const { return scroll_top_; }
    void SetScrollTop(int top);
    void ScrollBy(int dy) { SetScrollTop(scroll_top_ + dy); }
    int MaxScrollTop() const;

    // How the painter measures its fonts; html::SimpleMeasurer() until the backend sets its own.
    void SetMeasurer(html::Measurer measurer);
    int ScrollBarWidth() const { return scroll_bar_width_; }
    void SetScrollBarWidth(int width);

    // Arrow keys scroll by a line (kLineStep), page keys by PageStep(), Home and End to the ends.
    void KeyDownDefault(ui::KeyCode& key, ui::ShiftState shift) override;
    // A page: the view's height less a line, so that a line of the last page stays in sight.
    int PageStep() const;

    static constexpr int kLineStep = 16;

protected:
    void BoundsChanged(bool resized) override;

private:
    void LayoutChanged();

    std::string location_;
    html::Document document_;
    html::Measurer measurer_;
    int scroll_top_ = 0;
    int scroll_bar_width_ = 17;  // the platform's usual width; the backend sets the real one
    mutable bool layout_valid_ = false;
    mutable html::PageLayout layout_;
};

}  // namespace media
