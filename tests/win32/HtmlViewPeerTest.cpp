// The page view's Win32 painter under wine64 (null display driver): what the window shows is
// what the layout placed, the layout is made with the fonts it is drawn in, and the scroll bar
// mirrors the view's scroll position both ways.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <functional>
#include <string>

#include "../base/TempFolder.h"
#include "../html/Pages.h"
#include "../html/TestGifs.h"
#include "base/FileStream.h"
#include "media/html/HtmlView.h"
#include "ui/Controls.h"
#include "ui/win32/Native.h"

namespace {

using media::HtmlView;
using namespace html_test;

constexpr COLORREF kPageColour = RGB(0xFF, 0xFA, 0xDA);

class HtmlViewPeerTest : public ::testing::Test {
protected:
    void SetUp() override {
        form = app.CreateForm<ui::Form>();
        form->SetCaption("page view test");
        form->SetBorderStyle(ui::FormBorderStyle::None);
        form->SetBounds(0, 0, 620, 420);
        view = form->Make<HtmlView>(form);
        view->SetBounds(10, 10, 578, 155);  // the lesson screen's browser
        form->Show();
        Pump();
        base::WriteFileBytes(dir / "point.gif", std::string(reinterpret_cast<const char*>(kPointGif), sizeof kPointGif));
    }
    void Pump() { app.ProcessMessages(); }
    HWND Window() const { return ui::win32::WindowOf(*view); }
    std::string Write(const std::string& name, const std::string& page) {
        base::WriteFileBytes(dir / name, page + kCrLf);
        return dir / name;
    }
    // A card page of n cards, each with the bullet picture.
    std::string Cards(int n) {
        std::string page = CardHeader();
        for (int i = 1; i <= n; ++i)
            page += Card("bank" + std::to_string(i), dir.Path(), "abandon", "E5bAndEn", "v. 放弃；抛弃");
        return page + kCardClosing;
    }
    void Post(UINT msg, WPARAM wp, LPARAM lp = 0) {
        PostMessageW(Window(), msg, wp, lp);
        Pump();
    }
    int Count(const RECT& r, const std::function<bool(COLORREF)>& test) {
        UpdateWindow(Window());
        HDC dc = GetDC(Window());
        int n = 0;
        for (int y = std::max(0L, r.top); y < r.bottom; ++y)
            for (int x = std::max(0L, r.left); x < r.right; ++x)
                if (test(GetPixel(dc, x, y))) ++n;
        ReleaseDC(Window(), dc);
        return n;
    }
    COLORREF Pixel(int x, int y) {
        UpdateWindow(Window());
        HDC dc = GetDC(Window());
        COLORREF c = GetPixel(dc, x, y);
        ReleaseDC(Window(), dc);
        return c;
    }
    const media::html::PlacedText* Placed(const std::string& text) const {
        for (const auto& t : view->PageLayout().texts)
            if (t.text.find(text) != std::string::npos) return &t;
        return nullptr;
    }
    // The run's box as the window shows it.
    RECT Box(const media::html::PlacedText& t) const {
        return {t.x, t.y - view->ScrollTop(), t.x + t.width, t.y + t.height - view->ScrollTop()};
    }

    ui::Application app;
    ui::Form* form = nullptr;
    HtmlView* view = nullptr;
    base_test::TempFolder dir;
};

// Ink of a colour on the page colour: text is smoothed, so its pixels lie between the two.
bool Maroonish(COLORREF c) { return GetRValue(c) > GetGValue(c) + 60 && GetBValue(c) < 160; }
bool Greenish(COLORREF c) { return GetGValue(c) > GetRValue(c) + 40 && GetGValue(c) > GetBValue(c); }
bool Dark(COLORREF c) { return GetRValue(c) < 120 && GetGValue(c) < 120 && GetBValue(c) < 120; }

TEST_F(HtmlViewPeerTest, TheCardPageShowsItsColoursRuleAndClearBullet) {
    view->Navigate("file:\\\\" + Write("1.htm", Cards(1)));
    Pump();
    const auto& page = view->PageLayout();
    EXPECT_EQ(Pixel(2, 2), kPageColour);

    ASSERT_EQ(page.images.size(), 1u);
    const auto& bullet = page.images[0];
    EXPECT_EQ(bullet.width, 12);
    EXPECT_EQ(Pixel(bullet.x + 6, bullet.y + 6), RGB(0x80, 0, 0)) << "the disc";
    EXPECT_EQ(Pixel(bullet.x, bullet.y), kPageColour) << "the clear corner";

    const auto* bank = Placed("bank1");
    const auto* headword = Placed("abandon");
    const auto* meaning = Placed("放弃");
    ASSERT_TRUE(bank && headword && meaning);
    EXPECT_GT(Count(Box(*bank), Dark), 10);
    EXPECT_GT(Count(Box(*headword), Maroonish), 10);
    EXPECT_EQ(Count(Box(*headword), Greenish), 0);
    EXPECT_GT(Count(Box(*meaning), Greenish), 10);

    ASSERT_EQ(page.rules.size(), 1u);
    const auto& rule = page.rules[0];
    EXPECT_EQ(Pixel(rule.x + 20, rule.y), GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(Pixel(rule.x + 20, rule.y + 1), GetSysColor(COLOR_BTNHIGHLIGHT));
}

TEST_F(HtmlViewPeerTest, ChineseInThePhoneticFaceIsDrawnInTheFallbackFace) {
    // The symbol page's first row: the caption and the category, both in the phonetic face,
    // which has no Chinese glyphs.
    view->Navigate(Write("3.htm", SymbolPage("i:", "长元音", "舌尖抵下齿", "ee: see")));
    Pump();
    const auto* caption = Placed("长元音");
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->style.face, "DFPhonetic");
    EXPECT_TRUE(caption->style.bold);
    EXPECT_EQ(caption->text, "i:  长元音");
    HDC dc = GetDC(Window());
    auto width = [&](const wchar_t* face, const std::wstring& text) {
        LOGFONTW lf{};
        lf.lfHeight = -caption->style.size;
        lf.lfWeight = FW_BOLD;
        lf.lfCharSet = DEFAULT_CHARSET;
        wcscpy(lf.lfFaceName, face);
        HFONT font = CreateFontIndirectW(&lf);
        HGDIOBJ old = SelectObject(dc, font);
        SIZE size{};
        GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
        SelectObject(dc, old);
        DeleteObject(font);
        return static_cast<int>(size.cx);
    };
    const int latin = width(L"DFPhonetic", L"i:  "), chinese = width(L"宋体", L"长元音");
    ReleaseDC(Window(), dc);
    EXPECT_EQ(caption->width, latin + chinese);
    RECT category = Box(*caption);
    category.left += latin;
    EXPECT_GT(Count(category, Maroonish), 30);
    const auto* rule = Placed("舌尖");
    ASSERT_NE(rule, nullptr);
    EXPECT_GT(Count(Box(*rule), Dark), 30);
}

TEST_F(HtmlViewPeerTest, TheLayoutIsMadeForTheWindowsClientWidth) {
    RECT client;
    view->Navigate(Write("3.htm", OverviewPage()));
    Pump();
    GetClientRect(Window(), &client);
    EXPECT_FALSE(view->ScrollBarShown());
    EXPECT_EQ(view->PageLayout().width, client.right);
    EXPECT_EQ(GetWindowLongW(Window(), GWL_STYLE) & WS_VSCROLL, 0);

    view->Navigate(Write("1.htm", Cards(12)));
    Pump();
    GetClientRect(Window(), &client);
    EXPECT_TRUE(view->ScrollBarShown());
    EXPECT_EQ(view->PageLayout().width, client.right);
    EXPECT_EQ(client.right, 578 - GetSystemMetrics(SM_CXVSCROLL));
    // Lines are as high as the GDI fonts: the card's first row is the cell font's height.
    const auto* bank = Placed("bank1");
    ASSERT_NE(bank, nullptr);
    HDC dc = GetDC(Window());
    TEXTMETRICW tm{};
    LOGFONTW lf{};
    lf.lfHeight = -16;
    lf.lfCharSet = DEFAULT_CHARSET;
    wcscpy(lf.lfFaceName, L"宋体");
    HFONT font = CreateFontIndirectW(&lf);
    HGDIOBJ old = SelectObject(dc, font);
    GetTextMetricsW(dc, &tm);
    SelectObject(dc, old);
    DeleteObject(font);
    ReleaseDC(Window(), dc);
    EXPECT_EQ(bank->height, tm.tmHeight);
}

TEST_F(HtmlViewPeerTest, TheScrollBarAndTheViewMoveTogether) {
    view->Navigate(Write("1.htm", Cards(12)));
    Pump();
    ASSERT_TRUE(view->ScrollBarShown());
    const int max = view->MaxScrollTop();
    auto bar = [&] {
        SCROLLINFO si{};
        si.cbSize = sizeof si;
        si.fMask = SIF_ALL;
        GetScrollInfo(Window(), SB_VERT, &si);
        return si;
    };
    SCROLLINFO si = bar();
    EXPECT_EQ(si.nMin, 0);
    EXPECT_EQ(si.nMax, view->PageLayout().height - 1);
    EXPECT_EQ(si.nPage, 155u);
    EXPECT_EQ(si.nPos, 0);

    // The bar's parts and the wheel scroll the view; half notches add up.
    struct Step {
        UINT msg;
        WPARAM wp;
        int expected;
    };
    const int page = view->PageStep();
    const Step steps[] = {
        {WM_VSCROLL, SB_LINEDOWN, 16},
        {WM_VSCROLL, SB_PAGEDOWN, 16 + page},
        {WM_VSCROLL, SB_LINEUP, page},
        {WM_VSCROLL, SB_BOTTOM, max},
        {WM_VSCROLL, SB_PAGEDOWN, max},
        {WM_VSCROLL, SB_TOP, 0},
        {WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)), 48},
        {WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(WHEEL_DELTA / 2)), 48},
        {WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(WHEEL_DELTA / 2)), 0},
    };
    for (const Step& s : steps) {
        Post(s.msg, s.wp);
        EXPECT_EQ(view->ScrollTop(), s.expected) << s.msg << " " << s.wp;
        EXPECT_EQ(bar().nPos, s.expected) << s.msg << " " << s.wp;
    }

    // A click gives the view the keyboard; its keys scroll it.
    Post(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(100, 100));
    Post(WM_LBUTTONUP, 0, MAKELPARAM(100, 100));
    EXPECT_TRUE(view->Focused());
    Post(WM_KEYDOWN, VK_NEXT, 1);
    Post(WM_KEYUP, VK_NEXT, 1 | (3u << 30));
    EXPECT_EQ(view->ScrollTop(), page);

    // The core's position moves the bar and what is painted: the second bullet reaches the top.
    const auto& second = view->PageLayout().images.at(1);
    view->SetScrollTop(second.y - 2);
    Pump();
    EXPECT_EQ(bar().nPos, second.y - 2);
    EXPECT_EQ(Pixel(second.x + 6, 2 + 6), RGB(0x80, 0, 0));

    // A new page repaints from its top; a missing one is empty, white, without a bar.
    const std::string path = dir / "3.htm";
    Write("3.htm", "<body bgcolor=\"#008000\">x");
    view->Navigate(path);
    Pump();
    EXPECT_EQ(view->ScrollTop(), 0);
    EXPECT_EQ(Pixel(300, 100), RGB(0, 0x80, 0));
    EXPECT_EQ(GetWindowLongW(Window(), GWL_STYLE) & WS_VSCROLL, 0);
    view->Navigate(dir / "gone.htm");
    Pump();
    EXPECT_EQ(Pixel(300, 100), RGB(255, 255, 255));
}

}  // namespace
