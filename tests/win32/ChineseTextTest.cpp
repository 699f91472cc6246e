// Chinese text under wine64 as a Chinese Windows shows it: every face the programs name, in every
// style they use, draws real glyphs in every kind of control, and the standard dialogs speak
// Chinese. Two different characters that come out as the same picture are missing-glyph boxes
// (or nothing); real glyphs have ink and differ.
#include <gtest/gtest.h>
#include <windows.h>
#include <shlobj.h>

#include <functional>
#include <string>
#include <vector>

#include "../base/TempFolder.h"
#include "base/FileStream.h"
#include "base/Gbk.h"
#include "base/StringList.h"
#include "media/html/HtmlView.h"
#include "ui/Controls.h"
#include "ui/win32/Gdi.h"
#include "ui/win32/Native.h"

namespace {

using ui::win32::WindowOf;

// The faces the programs name (the disc's phonetic font is loaded for this process).
const char* const kFaces[] = {"宋体", "华文楷体", "Times New Roman", "DFPhonetic"};

struct Style {
    const char* name;
    ui::FontStyles styles;
};
const Style kStyles[] = {{"regular", 0},
                         {"bold", ui::kBold},
                         {"italic", ui::kItalic},
                         {"underline", ui::kUnderline},
                         {"bold+underline", ui::kBold | ui::kUnderline},
                         {"bold+italic", ui::kBold | ui::kItalic}};

// Two characters of the word banks' meanings.
const char* const kFirst = "朋";
const char* const kSecond = "友";

struct Picture {
    std::vector<unsigned> pixels;
    int ink = 0;  // pixels that differ from the top-left one (the background)
};

// What the window shows in `r` (client coordinates).
Picture Grab(HWND h, RECT r) {
    UpdateWindow(h);
    const int w = r.right - r.left, ht = r.bottom - r.top;
    HDC wdc = GetDC(h);
    HDC dc = CreateCompatibleDC(wdc);
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = w;
    bi.bmiHeader.biHeight = -ht;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP bm = CreateDIBSection(dc, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(dc, bm);
    BitBlt(dc, 0, 0, w, ht, wdc, r.left, r.top, SRCCOPY);
    Picture p;
    const auto* px = static_cast<const unsigned*>(bits);
    p.pixels.assign(px, px + w * ht);
    for (unsigned c : p.pixels)
        if ((c & 0xFFFFFF) != (p.pixels[0] & 0xFFFFFF)) ++p.ink;
    SelectObject(dc, old);
    DeleteObject(bm);
    DeleteDC(dc);
    ReleaseDC(h, wdc);
    return p;
}

// Empty unless the two pictures hold two real, different glyphs.
std::string Fault(const Picture& a, const Picture& b) {
    if (a.ink < 15 || b.ink < 15) return "nothing drawn";
    if (a.pixels == b.pixels) return "missing-glyph boxes";
    return std::string();
}

class ChineseText : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // As the installer puts the font into the Fonts folder: this process only.
        ASSERT_GT(AddFontResourceExW(TV_PHONETIC_FONT, FR_PRIVATE, nullptr), 0) << "the disc's phonetic font";
    }
    void SetUp() override {
        form = app.CreateForm<ui::Form>();
        form->SetCaption("Chinese text test");
        form->SetBorderStyle(ui::FormBorderStyle::None);
        form->SetBounds(0, 0, 600, 400);
        form->SetColor(ui::kWhite);
        form->Show();
        Pump();
    }
    void Pump() { app.ProcessMessages(); }

    // For every face and style: `show` puts the text in the control with that font, and
    // `where` tells which window and rectangle show it.
    void CheckEveryFaceAndStyle(const std::function<void(const ui::Font&, const std::string&)>& show,
                                const std::function<std::pair<HWND, RECT>()>& where,
                                const std::vector<Style>& styles = {std::begin(kStyles), std::end(kStyles)}) {
        for (const char* face : kFaces)
            for (const Style& style : styles) {
                const ui::Font font(face, 20, ui::kBlack, style.styles);
                Picture pictures[2];
                const char* texts[] = {kFirst, kSecond};
                for (int i = 0; i < 2; ++i) {
                    show(font, texts[i]);
                    Pump();
                    auto [h, r] = where();
                    InvalidateRect(h, nullptr, TRUE);
                    pictures[i] = Grab(h, r);
                }
                const std::string fault = Fault(pictures[0], pictures[1]);
                EXPECT_EQ(fault, "") << base::GbkToUtf8(face) << ", " << style.name;
            }
    }
    std::pair<HWND, RECT> Client(ui::WinControl& c) {
        RECT r;
        GetClientRect(WindowOf(c), &r);
        return {WindowOf(c), r};
    }
    std::pair<HWND, RECT> OnForm(ui::Control& c) {
        return {WindowOf(*form), RECT{c.Left(), c.Top(), c.Left() + c.Width(), c.Top() + c.Height()}};
    }

    ui::Application app;
    ui::Form* form = nullptr;
};

TEST_F(ChineseText, Label) {
    auto* label = form->Make<ui::Label>(form);
    label->SetAutoSize(false);
    label->SetBounds(10, 10, 60, 40);
    CheckEveryFaceAndStyle(
        [&](const ui::Font& f, const std::string& t) {
            label->SetFont(f);
            label->SetCaption(t);
        },
        [&] { return OnForm(*label); });
}

TEST_F(ChineseText, SpeedButton) {
    auto* button = form->Make<ui::SpeedButton>(form);
    button->SetFlat(true);
    button->SetBounds(10, 10, 60, 40);
    CheckEveryFaceAndStyle(
        [&](const ui::Font& f, const std::string& t) {
            button->SetFont(f);
            button->SetCaption(t);
        },
        [&] { return OnForm(*button); });
}

TEST_F(ChineseText, Button) {
    auto* button = form->Make<ui::Button>(form);
    button->SetBounds(10, 10, 80, 40);
    CheckEveryFaceAndStyle(
        [&](const ui::Font& f, const std::string& t) {
            button->SetFont(f);
            button->SetCaption(t);
        },
        [&] { return Client(*button); });
}

TEST_F(ChineseText, Edit) {
    auto* edit = form->Make<ui::Edit>(form);
    edit->SetBounds(10, 10, 80, 36);
    CheckEveryFaceAndStyle(
        [&](const ui::Font& f, const std::string& t) {
            edit->SetFont(f);
            edit->SetText(t);
        },
        [&] { return Client(*edit); });
}

TEST_F(ChineseText, Memo) {
    auto* memo = form->Make<ui::Memo>(form);
    memo->SetBounds(10, 10, 80, 40);
    CheckEveryFaceAndStyle(
        [&](const ui::Font& f, const std::string& t) {
            memo->SetFont(f);
            memo->SetText(t);
        },
        [&] { return Client(*memo); });
}

TEST_F(ChineseText, RichEdit) {
    auto* rich = form->Make<ui::RichEdit>(form);
    rich->SetBounds(10, 10, 80, 40);
    CheckEveryFaceAndStyle(
        [&](const ui::Font& f, const std::string& t) {
            rich->SetFont(f);
            rich->SetText(t);
        },
        [&] { return Client(*rich); });
}

TEST_F(ChineseText, ComboBoxField) {
    auto* combo = form->Make<ui::ComboBox>(form);
    combo->SetBounds(10, 10, 120, 30);
    CheckEveryFaceAndStyle(
        [&](const ui::Font& f, const std::string& t) {
            combo->SetFont(f);
            combo->Items().Clear();
            combo->Items().Add(t);
            combo->SetItemIndex(0);
        },
        [&] {
            // The field, without the drop-down button.
            auto [h, r] = Client(*combo);
            r.right -= GetSystemMetrics(SM_CXVSCROLL) + 2;
            return std::pair{h, r};
        });
}

TEST_F(ChineseText, ListBox) {
    auto* list = form->Make<ui::ListBox>(form);
    list->SetBounds(10, 10, 80, 60);
    CheckEveryFaceAndStyle(
        [&](const ui::Font& f, const std::string& t) {
            list->SetFont(f);
            list->Items().Clear();
            list->Items().Add(t);
        },
        [&] { return Client(*list); });
}

TEST_F(ChineseText, PageView) {
    base_test::TempFolder dir;
    auto* view = form->Make<media::HtmlView>(form);
    view->SetBounds(10, 10, 200, 80);
    int page = 0;
    // The pages have no italic or underline.
    CheckEveryFaceAndStyle(
        [&](const ui::Font& f, const std::string& t) {
            const bool bold = f.Bold();
            const std::string name = "p" + std::to_string(page++) + ".htm";
            base::WriteFileBytes(dir / name, "<HTML><BODY><font face=\"" + f.Name() + "\">" + (bold ? "<b>" : "") + t +
                                                 (bold ? "</b>" : "") + "</font></BODY></HTML>\r\n");
            view->Navigate(dir / name);
        },
        [&] { return Client(*view); }, {kStyles[0], kStyles[1]});
}

// ---- the standard dialogs of a Chinese system ----

struct DialogSeen {
    std::wstring caption;
    std::vector<std::wstring> buttons;
    Picture picture;
};

DialogSeen g_seen;

BOOL CALLBACK FindDialog(HWND h, LPARAM out) {
    wchar_t cls[32] = {};
    GetClassNameW(h, cls, 32);
    if (lstrcmpW(cls, L"#32770") != 0 || !IsWindowVisible(h)) return TRUE;
    *reinterpret_cast<HWND*>(out) = h;
    return FALSE;
}

void CALLBACK LookAtDialog(HWND, UINT, UINT_PTR, DWORD) {
    HWND dialog = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), FindDialog, reinterpret_cast<LPARAM>(&dialog));
    if (dialog == nullptr || !g_seen.caption.empty()) return;
    wchar_t text[256] = {};
    GetWindowTextW(dialog, text, 256);
    g_seen.caption = text;
    for (int id : {IDOK, IDCANCEL, IDYES, IDNO}) {
        HWND b = GetDlgItem(dialog, id);
        if (b == nullptr || !IsWindowVisible(b)) continue;
        GetWindowTextW(b, text, 256);
        g_seen.buttons.push_back(text);
    }
    RECT r;
    GetClientRect(dialog, &r);
    g_seen.picture = Grab(dialog, r);
    PostMessageW(dialog, WM_COMMAND, GetDlgItem(dialog, IDCANCEL) ? IDCANCEL : IDNO, 0);
}

// Runs `open` (which shows a modal system dialog) and, from inside its modal loop, records
// the dialog and closes it.
DialogSeen WhileOpen(const std::function<void()>& open) {
    g_seen = DialogSeen();
    UINT_PTR timer = SetTimer(nullptr, 0, 200, LookAtDialog);
    open();
    KillTimer(nullptr, timer);
    return g_seen;
}

TEST_F(ChineseText, MessageBoxesShowChineseTextAndChineseButtons) {
    HWND owner = WindowOf(*form);
    DialogSeen first = WhileOpen([&] { MessageBoxW(owner, L"朋", L"消息", MB_OKCANCEL); });
    DialogSeen second = WhileOpen([&] { MessageBoxW(owner, L"友", L"消息", MB_OKCANCEL); });
    EXPECT_EQ(first.caption, L"消息");
    EXPECT_EQ(first.buttons, (std::vector<std::wstring>{L"确定", L"取消"}));
    EXPECT_EQ(Fault(first.picture, second.picture), "");

    DialogSeen yes_no = WhileOpen([&] { MessageBoxW(owner, L"朋", L"消息", MB_YESNO); });
    ASSERT_EQ(yes_no.buttons.size(), 2u);
    EXPECT_EQ(yes_no.buttons[0].substr(0, 1), L"是");
    EXPECT_EQ(yes_no.buttons[1].substr(0, 1), L"否");
}

TEST_F(ChineseText, FolderPickerIsChinese) {
    DialogSeen picker = WhileOpen([&] {
        BROWSEINFOW info{};
        info.hwndOwner = WindowOf(*form);
        info.ulFlags = BIF_RETURNONLYFSDIRS;
        PIDLIST_ABSOLUTE chosen = SHBrowseForFolderW(&info);
        if (chosen) CoTaskMemFree(chosen);
    });
    EXPECT_EQ(picker.caption, L"选择文件夹");  // Wine's Chinese caption
    EXPECT_EQ(picker.buttons, (std::vector<std::wstring>{L"确定", L"取消"}));
}

int CALLBACK CountFace(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM count) {
    ++*reinterpret_cast<int*>(count);
    return 1;
}

// Wine draws the title-bar buttons as glyphs of Marlett; without the font the close box is an "r".
TEST_F(ChineseText, TitleBarGlyphsHaveTheirFont) {
    LOGFONTW lf{};
    lf.lfCharSet = DEFAULT_CHARSET;
    lstrcpyW(lf.lfFaceName, L"Marlett");
    int found = 0;
    HDC dc = GetDC(nullptr);
    EnumFontFamiliesExW(dc, &lf, CountFace, reinterpret_cast<LPARAM>(&found), 0);
    ReleaseDC(nullptr, dc);
    EXPECT_GT(found, 0);
}

// ---- captions that must fit their buttons (the phonetic lessons' layout) ----

// Columns of `p` (w wide) that hold ink.
std::vector<bool> InkColumns(const Picture& p, int w) {
    std::vector<bool> cols(static_cast<size_t>(w), false);
    const unsigned bg = p.pixels[0] & 0xFFFFFF;
    for (size_t i = 0; i < p.pixels.size(); ++i)
        if ((p.pixels[i] & 0xFFFFFF) != bg) cols[i % static_cast<size_t>(w)] = true;
    return cols;
}

// The caption's width in its font, and its ink on the screen: both inside the button with a
// clear column at each side, so that neighbours 2 px apart never touch.
void ExpectCaptionFits(ui::Form& form, ui::SpeedButton& b) {
    const std::wstring text = ui::win32::Wide(b.Caption());
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, ui::win32::FontHandle(b.Font()));
    SIZE size{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    EXPECT_LE(size.cx, b.Width() - 4) << base::GbkToUtf8(b.Caption());

    const Picture p = Grab(WindowOf(form), RECT{b.Left(), b.Top(), b.Left() + b.Width(), b.Top() + b.Height()});
    const std::vector<bool> cols = InkColumns(p, b.Width());
    EXPECT_FALSE(cols.front() || cols.back()) << base::GbkToUtf8(b.Caption()) << " touches its edge";
    EXPECT_GT(p.ink, 0) << base::GbkToUtf8(b.Caption());
}

TEST_F(ChineseText, ByeByeAndEverySymbolCaptionFitTheirButtons) {
    form->SetColor(ui::Rgb(255, 202, 149));  // the lesson panel's colour
    base::StringList symbols;
    symbols.LoadFromFile(TV_SYMBOL_LIST);
    ASSERT_GE(symbols.Count(), 48);
    std::vector<ui::SpeedButton*> buttons;
    for (int i = 0; i < 48; ++i) {
        auto* b = form->Make<ui::SpeedButton>(form);
        b->SetFlat(true);
        ui::Font font("DFPhonetic", 0, ui::Rgb(0, 128, 0));
        font.SetSize(30);
        b->SetFont(font);
        b->SetBounds(28 + 52 * (i % 10), 1 + 50 * (i / 10), 50, 50);
        b->SetCaption(symbols[i]);
        buttons.push_back(b);
    }
    auto* bye = form->Make<ui::SpeedButton>(form);
    bye->SetFlat(true);
    bye->SetFont(ui::Font("Times New Roman", 14, ui::kWindowText, ui::kBold | ui::kItalic));
    bye->SetBounds(473, 201, 50, 50);
    bye->SetCaption("bye-bye");
    buttons.push_back(bye);
    Pump();
    InvalidateRect(WindowOf(*form), nullptr, TRUE);
    for (ui::SpeedButton* b : buttons) ExpectCaptionFits(*form, *b);
}

}  // namespace
