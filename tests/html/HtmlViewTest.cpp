/*
 * Tests the HtmlView control inside a headless UI host. Each test gets an application, a form with
 * one view at 578 x 155 px, and a temporary folder for pages built by Pages.h. Pages are written
 * to disk and opened through Navigate, by plain path or by a "file:\\" URL. The tests then check
 * the parsed document, the layout, the scroll position and the scroll bar. They cover missing
 * files, pages rewritten between loads, scrolling by value, by key and by resizing, and the
 * measurer that drives the layout.
 */
#include <gtest/gtest.h>

#include <string>

#include "../base/TempFolder.h"
#include "Pages.h"
#include "base/FileStream.h"
#include "media/html/HtmlView.h"
#include "ui/Controls.h"
#include "ui/headless/Host.h"

namespace {

using media::HtmlView;
using namespace html_test;

class HtmlViewTest : public ::testing::Test {
protected:
    HtmlViewTest() {
        form = app.CreateForm<ui::Form>();
        view = form->Make<HtmlView>(form);
        // Left 0, top 252, width 578, height 155: the height sets every scroll range below.
        view->SetBounds(0, 252, 578, 155);  // the lesson screen's browser
        form->Show();
    }
    std::string Write(const std::string& name, const std::string& page) {
        // Each page is written with a trailing CR LF and the full path is returned for Navigate.
        base::WriteFileBytes(dir / name, page + kCrLf);
        return dir / name;
    }
    // The folder already ends in "\", so the URL reads "file:\\" followed by the folder and then
    // the name.
    std::string FileUrl(const std::string& name) const { return "file:\\\\" + dir.Path() + name; }

    ui::Application app;
    ui::Form* form = nullptr;
    HtmlView* view = nullptr;
    base_test::TempFolder dir;
};

// A page of n numbered lines.
std::string LongPage(int n) {
    std::string page = "<body>";
    for (int i = 1; i <= n; ++i) page += "line " + std::to_string(i) + "<br>";
    return page;
}

TEST_F(HtmlViewTest, NavigateRecordsTheLocationAndLoadsThePage) {
    // Before any navigation both the location and the document are empty.
    EXPECT_EQ(view->LocationURL(), "");
    EXPECT_TRUE(view->Document().Empty());

    // The lesson screen navigates by a plain path, the lookup by "file:\\" + folder + name.
    std::string plain = Write("3.htm", OverviewPage());
    view->Navigate(plain);
    EXPECT_EQ(view->LocationURL(), plain);
    // The overview page parses into one block of six lines.
    ASSERT_EQ(view->Document().blocks.size(), 1u);
    EXPECT_EQ(view->Document().blocks[0].lines.size(), 6u);

    Write("1.htm", PlaceholderPage());
    view->Navigate(FileUrl("1.htm"));
    EXPECT_EQ(view->LocationURL(), FileUrl("1.htm"));
    EXPECT_EQ(LineText(CellLine(view->Document(), 0)), "☆ 这里显示单词的来源和内容");
    // The page's background colour reaches the layout.
    EXPECT_EQ(view->PageLayout().background, ui::Rgb(0xFF, 0xFA, 0xDA));
}

TEST_F(HtmlViewTest, NavigatingAgainReadsTheRewrittenFile) {
    std::string path = Write("3.htm", SymbolPage("p", "清辅音", "rule one", "p: pen"));
    view->Navigate(path);
    EXPECT_EQ(LineText(CellLine(view->Document(), 0)), "p  清辅音");
    Write("3.htm", SymbolPage("b", "浊辅音", "rule two", "b: bag"));
    // The same path is read again from disk, so the new page replaces the old one.
    view->Navigate(path);
    EXPECT_EQ(LineText(CellLine(view->Document(), 0)), "b  浊辅音");
}

TEST_F(HtmlViewTest, AMissingFileShowsAnEmptyPage) {
    view->Navigate(Write("1.htm", OverviewPage()));
    ASSERT_FALSE(view->Document().Empty());
    // A missing file by path, a missing file by URL, and a URL that is not a file all clear the
    // previous page, but the URL is still recorded.
    for (const std::string& url : {dir / "gone.htm", FileUrl("gone.htm"), std::string("about:blank")}) {
        view->Navigate(url);
        EXPECT_EQ(view->LocationURL(), url);
        EXPECT_TRUE(view->Document().Empty()) << url;
        EXPECT_TRUE(view->PageLayout().texts.empty()) << url;
        EXPECT_EQ(view->MaxScrollTop(), 0) << url;
        EXPECT_FALSE(view->ScrollBarShown()) << url;
    }
}

TEST_F(HtmlViewTest, ATallPageScrollsVertically) {
    // The overview fits the lesson screen's 155 px view: no scroll bar, nothing to scroll.
    view->Navigate(Write("3.htm", OverviewPage()));
    EXPECT_FALSE(view->ScrollBarShown());
    EXPECT_EQ(view->PageLayout().width, 578);
    view->SetScrollTop(50);
    EXPECT_EQ(view->ScrollTop(), 0);

    // 20 lines of 16 px and the margins: 336 px in a 155 px view.
    view->Navigate(Write("long.htm", LongPage(20)));
    EXPECT_TRUE(view->ScrollBarShown());
    // A shown scroll bar takes its width out of the layout width.
    EXPECT_EQ(view->PageLayout().width, 578 - view->ScrollBarWidth());
    EXPECT_EQ(view->PageLayout().height, 8 + 20 * 16 + 8);
    // 8 + 20 * 16 + 8 = 336 px of page less the 155 px view gives a largest scroll position of
    // 181.
    EXPECT_EQ(view->MaxScrollTop(), 336 - 155);
    struct Step {
        int set;
        int expected;
    };
    // SetScrollTop clamps to the range 0 to 181: -5 becomes 0 and 1000 becomes 181.
    const Step steps[] = {{100, 100}, {-5, 0}, {1000, 181}, {181, 181}, {0, 0}};
    for (const Step& s : steps) {
        view->SetScrollTop(s.set);
        EXPECT_EQ(view->ScrollTop(), s.expected) << s.set;
    }

    // Keys scroll as a browser does.
    struct Key {
        ui::KeyCode key;
        int expected;
    };
    view->SetScrollTop(0);
    // Arrows move 16 px, one line. Page keys move 139 px, the view height less one line: from 16,
    // Next gives 155, then 181 after clamping, and Prior from 181 gives 42.
    const Key keys[] = {{ui::kKeyDown, 16}, {ui::kKeyDown, 32}, {ui::kKeyUp, 16}, {ui::kKeyNext, 16 + 139},
                        {ui::kKeyNext, 181}, {ui::kKeyHome, 0}, {ui::kKeyEnd, 181}, {ui::kKeyPrior, 181 - 139}};
    for (const Key& k : keys) {
        ui::KeyCode key = k.key;
        view->KeyDownDefault(key, 0);
        EXPECT_EQ(view->ScrollTop(), k.expected) << k.key;
        // The test expects each handled key to be cleared to 0 through the reference.
        EXPECT_EQ(key, 0) << k.key;
    }

    // A taller view needs less scrolling; the position stays within the new range.
    view->SetScrollTop(181);
    // At 300 px the range shrinks to 336 - 300 = 36, so position 181 is pulled down to 36; at 400
    // px the page fits and the bar goes away.
    view->SetHeight(300);
    EXPECT_EQ(view->MaxScrollTop(), 36);
    EXPECT_EQ(view->ScrollTop(), 36);
    view->SetHeight(400);
    EXPECT_FALSE(view->ScrollBarShown());
    EXPECT_EQ(view->ScrollTop(), 0);

    // A new page starts at its top.
    view->SetHeight(155);
    view->SetScrollTop(120);
    // Navigating again, even to the same page, resets the position to 0.
    view->Navigate(FileUrl("long.htm"));
    EXPECT_EQ(view->ScrollTop(), 0);
}

TEST_F(HtmlViewTest, ThePaintersMetricsDriveTheLayout) {
    view->Navigate(Write("3.htm", OverviewPage()));
    media::html::Measurer wide = media::html::SimpleMeasurer();
    // With the page's text size, each line becomes 54 px high, so the height grows from the same
    // document without parsing it again.
    wide.metrics = [](const media::html::TextStyle& s) { return media::html::FontMetrics{s.size * 3, s.size * 2}; };
    view->SetMeasurer(wide);
    // Six lines of 54 px now overflow the 155 px view.
    EXPECT_EQ(view->PageLayout().height, 8 + 6 * 54 + 8);
    EXPECT_TRUE(view->ScrollBarShown());
    // With a bar width of 0 the layout gets the full 578 px even though the bar is shown.
    view->SetScrollBarWidth(0);
    EXPECT_EQ(view->PageLayout().width, 578);
}

}  // namespace
