// The Win32 backend under wine64 (null display driver): what the native windows show and how
// the platform's messages reach the core. Input is posted as the platform queues it and taken
// through the backend's own loop (ProcessMessages).
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "../ui/JpegWriter.h"  // after <windows.h>
#include "ui/Controls.h"
#include "ui/win32/Native.h"

// Found by the comparisons of the test framework, which look in the global namespace for RECT.
inline bool operator==(const RECT& a, const RECT& b) { return EqualRect(&a, &b) != FALSE; }

namespace {

using ui::win32::WindowOf;

// Each test gets an application and a borderless 400 x 300 form at the origin in colour
// 200,200,200, made in SetUp but shown only by ShowForm, so that tests add their controls before
// the native windows appear. Pump hands the queued platform messages to the core through
// ProcessMessages; Pixel and CountPixels read what the native window shows.
class Win32Backend : public ::testing::Test {
protected:
    void SetUp() override {
        form = app.CreateForm<ui::Form>();
        form->SetCaption("backend test");
        form->SetBorderStyle(ui::FormBorderStyle::None);
        form->SetBounds(0, 0, 400, 300);
        // Tests read this grey back wherever no control paints.
        form->SetColor(ui::Rgb(200, 200, 200));
    }
    void Pump() { app.ProcessMessages(); }
    void ShowForm() {
        form->Show();
        Pump();
    }
    COLORREF Pixel(ui::WinControl& w, int x, int y) {
        HWND h = WindowOf(w);
        // UpdateWindow makes any pending paint happen before the read, so the pixel shows the
        // latest change rather than an area still waiting to be repainted.
        UpdateWindow(h);
        HDC dc = GetDC(h);
        COLORREF c = GetPixel(dc, x, y);
        ReleaseDC(h, dc);
        return c;
    }
    // Counts the pixels of r, right and bottom edges excluded, for which test holds, with one
    // GetPixel per pixel.
    int CountPixels(ui::WinControl& w, RECT r, const std::function<bool(COLORREF)>& test) {
        HWND h = WindowOf(w);
        UpdateWindow(h);
        HDC dc = GetDC(h);
        int n = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                if (test(GetPixel(dc, x, y))) ++n;
        ReleaseDC(h, dc);
        return n;
    }
    // A key as the keyboard queues it: down, then up.
    void Key(HWND h, WPARAM key, bool alt = false) {
        // Bit 29 of lParam is the Alt context bit; the repeat count in the low bits is 1.
        const LPARAM alt_bit = alt ? (1 << 29) : 0;
        // With Alt the platform queues WM_SYSKEYDOWN and WM_SYSKEYUP instead of WM_KEYDOWN and
        // WM_KEYUP.
        PostMessageW(h, alt ? WM_SYSKEYDOWN : WM_KEYDOWN, key, alt_bit | 1);
        // Bits 30 and 31 mark the key as previously down and now being released, as a key-up
        // carries them.
        PostMessageW(h, alt ? WM_SYSKEYUP : WM_KEYUP, key, alt_bit | 1 | (3u << 30));
        Pump();
    }
    void Char(HWND h, wchar_t c) {
        // Only a WM_CHAR is posted, with no key-down or key-up around it.
        PostMessageW(h, WM_CHAR, c, 1);
        Pump();
    }
    // Runs the loop until `done`; a guard timer turns a hang into a failure.
    void RunUntil(const std::function<bool()>& done) {
        bool late = false;
        // The guard is a core timer, so it ticks only while Pump runs; after 10 s without done()
        // it sets late, and the loop ends in a failure instead of waiting in WaitMessage for ever.
        ui::Timer guard;
        guard.SetInterval(10000);
        guard.OnTimer = [&](ui::Object*) { late = true; };
        while (!done() && !late) {
            // WaitMessage blocks until a message is queued, so the loop does not spin while
            // nothing happens.
            WaitMessage();
            Pump();
        }
        ASSERT_FALSE(late) << "the awaited event did not come";
    }
    std::wstring NativeText(HWND h) {
        // Takes at most 511 characters and the terminator; the zeroed buffer gives an empty string
        // when there is no text.
        wchar_t buffer[512] = {};
        GetWindowTextW(h, buffer, 512);
        return buffer;
    }

    ui::Application app;
    ui::Form* form = nullptr;
    std::vector<std::string> log;
};

// ---- painting ----

std::string WriteBitmap(const std::string& name, int w, int h, const std::function<COLORREF(int, int)>& pixel) {
    // Writes an uncompressed 24-bit bitmap file to the temporary directory and returns its path;
    // pixel(x, y) is asked with y counted from the top.
    char dir[MAX_PATH];
    GetTempPathA(MAX_PATH, dir);
    const std::string path = std::string(dir) + name;
    // Rows are padded to a multiple of 4 bytes: w = 21 gives 63 bytes, rounded up to 64; w = 20
    // gives 60 as it is.
    const int row = (w * 3 + 3) & ~3;
    // 54 bytes of headers, 14 for the file and 40 for the bitmap information, then the rows.
    std::string b(static_cast<size_t>(54 + row * h), '\0');
    auto put = [&](size_t at, unsigned v) {
        for (int i = 0; i < 4; ++i) b[at + static_cast<size_t>(i)] = static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    b[0] = 'B';
    b[1] = 'M';
    // File size, offset of the pixel data, information header size, width and a positive height
    // (rows stored bottom-up), one plane, 24 bits per pixel; compression and the remaining fields
    // stay zero.
    put(2, static_cast<unsigned>(b.size()));
    put(10, 54);
    put(14, 40);
    put(18, static_cast<unsigned>(w));
    put(22, static_cast<unsigned>(h));
    b[26] = 1;
    b[28] = 24;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Stored row y is picture row h - 1 - y, since the first stored row is the bottom one.
            COLORREF c = pixel(x, h - 1 - y);
            size_t at = static_cast<size_t>(54 + y * row + x * 3);
            // Each pixel is stored blue, green, red.
            b[at] = static_cast<char>(GetBValue(c));
            b[at + 1] = static_cast<char>(GetGValue(c));
            b[at + 2] = static_cast<char>(GetRValue(c));
        }
    FILE* f = std::fopen(path.c_str(), "wb");
    std::fwrite(b.data(), 1, b.size(), f);
    std::fclose(f);
    return path;
}

// kMagenta fills the parts of the test pictures that are to be left out; the other colours are the
// ones the checks look for.
constexpr COLORREF kRed = RGB(255, 0, 0), kMagenta = RGB(255, 0, 255), kGreen = RGB(0, 192, 0), kGrey = RGB(128, 128, 128);

TEST_F(Win32Backend, GraphicControlsArePaintedByTheirParentSoThatTransparencyShowsWhatIsUnder) {
    auto* panel = form->Make<ui::Panel>(form);
    panel->SetBounds(0, 0, 400, 300);
    panel->SetBevelOuter(ui::BevelCut::None);
    panel->SetColor(ui::Rgb(0, 0, 160));
    // The shape, labels and image are parented to the panel and made by the form; the checks read
    // them through the panel's window, which is where they show.
    auto* shape = form->Make<ui::Shape>(panel);
    shape->SetBounds(10, 10, 200, 100);
    shape->SetBrushColor(ui::kRed);
    shape->SetPenColor(ui::kRed);
    auto* clear = form->Make<ui::Label>(panel);
    clear->SetAutoSize(false);
    clear->SetBounds(20, 20, 80, 40);
    clear->SetTransparent(true);
    clear->SetCaption("x");
    auto* opaque = form->Make<ui::Label>(panel);
    opaque->SetAutoSize(false);
    opaque->SetBounds(110, 20, 80, 40);
    opaque->SetColor(ui::kYellow);
    opaque->SetCaption("y");
    // A picture whose bottom-left colour (magenta) is its transparent colour.
    auto* image = form->Make<ui::Image>(panel);
    image->SetBounds(20, 70, 40, 40);
    image->SetTransparent(true);
    // A green square from 10 to 29 in both directions inside a magenta border; with the image at
    // 20,70, panel point 22,72 is border and 40,90 is green.
    image->Picture().LoadFromFile(WriteBitmap("tv-square.bmp", 40, 40, [](int x, int y) {
        return x >= 10 && x < 30 && y >= 10 && y < 30 ? kGreen : kMagenta;
    }));
    ShowForm();

    // 95,55 lies inside the transparent label (x 20 to 99, y 20 to 59) and inside the red shape (x
    // 10 to 209, y 10 to 109).
    EXPECT_EQ(Pixel(*panel, 95, 55), kRed) << "a transparent label shows the shape under it";
    EXPECT_EQ(Pixel(*panel, 185, 55), RGB(255, 255, 0)) << "an opaque label paints its own colour";
    EXPECT_EQ(Pixel(*panel, 22, 72), kRed) << "the picture's transparent colour is left out";
    EXPECT_EQ(Pixel(*panel, 40, 90), kGreen);
    EXPECT_EQ(Pixel(*panel, 300, 200), RGB(0, 0, 160));

    // Changing a graphic control repaints the area it left and the one it covers.
    shape->SetLeft(220);
    Pump();
    // With its left at 220 the shape now covers x 220 to 409, so the old spot shows the panel's
    // blue and 300,55 shows red.
    EXPECT_EQ(Pixel(*panel, 95, 55), RGB(0, 0, 160));
    EXPECT_EQ(Pixel(*panel, 300, 55), kRed);
}

TEST_F(Win32Backend, AJpegIsStretchedOverItsImageAndDrawnOpaque) {
    char dir[MAX_PATH];
    GetTempPathA(MAX_PATH, dir);
    const std::string file = std::string(dir) + "tv-page.jpg";
    // The picture is encoded in memory and written to a temporary file, so that LoadFromFile reads
    // a real JPEG.
    const std::string bytes = ui_test::EncodeJpeg(288, 184, [](int x, int y) { return ui_test::Quadrants(x, y, 288, 184); });
    FILE* f = std::fopen(file.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
    // The installer's picture settings: a 288 x 184 picture in a 281 x 185 control.
    auto* image = form->Make<ui::Image>(form);
    // A 288 x 184 picture stretched over 281 x 185 is scaled down across and up vertically.
    image->SetBounds(20, 30, 281, 185);
    image->SetStretch(true);
    image->SetCenter(true);
    image->SetTransparent(true);
    image->Picture().LoadFromFile(file);
    ShowForm();
    // The file is removed after loading; the checks below see only what the control holds.
    std::remove(file.c_str());

    // A margin of 24 per channel allows for the colour error of JPEG compression.
    auto close_to = [](COLORREF want) {
        return [want](COLORREF c) {
            return std::abs(GetRValue(c) - GetRValue(want)) < 24 && std::abs(GetGValue(c) - GetGValue(want)) < 24 &&
                   std::abs(GetBValue(c) - GetBValue(want)) < 24;
        };
    };
    // Each quadrant fills its quarter of the control: the picture covers it edge to edge.
    const struct {
        RECT r;
        COLORREF c;
    } quarters[] = {{{22, 32, 158, 121}, RGB(255, 0, 0)},
                    {{163, 32, 299, 121}, RGB(0, 255, 0)},
                    {{22, 125, 158, 213}, RGB(0, 0, 255)},
                    {{163, 125, 299, 213}, RGB(255, 255, 255)}};
    // The control covers x 20 to 300 and y 30 to 214; each quarter stays two pixels inside it and
    // a few pixels off the midlines near x 160 and y 122, where colours blend, and more than 95%
    // of its pixels must match.
    for (const auto& q : quarters) {
        const int area = (q.r.right - q.r.left) * (q.r.bottom - q.r.top);
        EXPECT_GT(CountPixels(*form, q.r, close_to(q.c)), area * 95 / 100) << std::hex << q.c;
    }
    // Points just left of, right of and below the control still show the form's colour.
    EXPECT_EQ(Pixel(*form, 19, 100), RGB(200, 200, 200)) << "nothing outside the control";
    EXPECT_EQ(Pixel(*form, 302, 100), RGB(200, 200, 200));
    EXPECT_EQ(Pixel(*form, 100, 216), RGB(200, 200, 200));

    // A picture that could not be loaded leaves the control showing what is under it.
    image->Picture().Clear();
    Pump();
    // 100,100 is inside the control, yet after the Clear and a pump it shows the form's grey.
    EXPECT_EQ(Pixel(*form, 100, 100), RGB(200, 200, 200));
}

TEST_F(Win32Backend, SpeedButtonsShowTheGlyphHalfOfTheirStateAndTheirCaption) {
    // Two 20 x 20 states side by side, each a 16 x 16 square inside a 2-pixel magenta border:
    // green in the first state, grey in the second.
    const std::string glyph = WriteBitmap("tv-glyph.bmp", 40, 20, [](int x, int y) {
        if (x % 20 < 2 || x % 20 >= 18 || y < 2 || y >= 18) return kMagenta;
        return x < 20 ? kGreen : kGrey;
    });
    ui::SpeedButton* buttons[2];
    // The two buttons are alike except that the second is disabled below, so it must show the grey
    // half.
    for (int i = 0; i < 2; ++i) {
        auto* b = form->Make<ui::SpeedButton>(form);
        b->SetBounds(10, 10 + 40 * i, 120, 30);
        b->SetFlat(true);
        b->SetNumGlyphs(2);
        b->Glyph().LoadFromFile(glyph);
        b->SetCaption("&Go");
        b->Font().SetColor(ui::kBlue);
        buttons[i] = b;
    }
    buttons[1]->SetEnabled(false);
    ShowForm();

    auto is = [](COLORREF want) { return [want](COLORREF c) { return c == want; }; };
    // Each inner square has 256 pixels: more than 200 green in the first button and none in the
    // second shows that each draws only its own half.
    EXPECT_GT(CountPixels(*form, {10, 10, 130, 40}, is(kGreen)), 200);
    EXPECT_EQ(CountPixels(*form, {10, 10, 130, 40}, is(kMagenta)), 0) << "the glyph is drawn transparent";
    EXPECT_EQ(CountPixels(*form, {10, 50, 130, 80}, is(kGreen)), 0);
    EXPECT_GT(CountPixels(*form, {10, 50, 130, 80}, is(kGrey)), 200);
    // The caption's pixels are told by strong blue with little red, matching the font colour set
    // above.
    EXPECT_GT(CountPixels(*form, {10, 10, 130, 40}, [](COLORREF c) { return GetBValue(c) > 150 && GetRValue(c) < 100; }), 10)
        << "the caption in its font colour";
}

TEST_F(Win32Backend, ADisabledSpeedButtonWithOneGlyphShowsItEmbossed) {
    const std::string glyph = WriteBitmap("tv-glyph1.bmp", 20, 20, [](int x, int y) {
        if (x < 2 || x >= 18 || y < 2 || y >= 18) return kMagenta;
        return kGreen;
    });
    auto* b = form->Make<ui::SpeedButton>(form);
    b->SetBounds(10, 10, 120, 30);
    b->SetFlat(true);
    b->Glyph().LoadFromFile(glyph);
    b->SetEnabled(false);
    ShowForm();
    auto is = [](COLORREF want) { return [want](COLORREF c) { return c == want; }; };
    // The embossed glyph is drawn in the system button-shadow colour, so its pixels appear neither
    // green nor magenta.
    EXPECT_EQ(CountPixels(*form, {10, 10, 130, 40}, is(kGreen)), 0) << "not in its colours";
    EXPECT_EQ(CountPixels(*form, {10, 10, 130, 40}, is(kMagenta)), 0);
    EXPECT_GT(CountPixels(*form, {10, 10, 130, 40}, is(GetSysColor(COLOR_BTNSHADOW))), 200) << "the shape in shadow";
    b->SetEnabled(true);
    Pump();
    // Enabled again, the button repaints the glyph in its own green.
    EXPECT_GT(CountPixels(*form, {10, 10, 130, 40}, is(kGreen)), 200);
}

TEST_F(Win32Backend, AGlyphFromTheProgramsResourcesIsDrawnInTheHalfOfItsStateWithoutItsTransparentColour) {
    ui::SpeedButton* buttons[2];
    for (int i = 0; i < 2; ++i) {
        auto* b = form->Make<ui::SpeedButton>(form);
        b->SetBounds(10, 10 + 40 * i, 80, 33);
        b->SetFlat(true);
        b->SetNumGlyphs(2);
        // The platform looks resource names up without regard to case, so both spellings find the
        // same glyph.
        b->Glyph().LoadFromResourceName(i == 0 ? "GLYPH_NEXTWORD" : "glyph_nextword");
        b->SetCaption("next");
        buttons[i] = b;
    }
    const ui::Picture& glyph = buttons[0]->Glyph();
    ASSERT_EQ(glyph.Width(), 40);
    ASSERT_EQ(glyph.Height(), 20);
    // Pixels() runs row by row from the top, so index 19 * 40 is x 0 of the last of the 20 rows;
    // the top byte is masked off before the comparison.
    EXPECT_EQ(glyph.Pixels()[19 * 40] & 0xFFFFFF, 0xFF00FFu) << "the transparent colour, bottom left";
    // The failed load throws ResourceNotFound, and the disabled checks below still find the glyph
    // loaded before it.
    EXPECT_THROW(buttons[1]->Glyph().LoadFromResourceName("GLYPH_NONE"), ui::ResourceNotFound);
    buttons[1]->SetEnabled(false);
    ShowForm();

    auto is = [](COLORREF want) { return [want](COLORREF c) { return c == want; }; };
    const RECT up{10, 10, 90, 43}, off{10, 50, 90, 83};
    const COLORREF blue = RGB(0, 0, 255), grey = RGB(128, 128, 128);
    // The normal half must show in blue and the disabled half in grey, with no magenta in either
    // button.
    EXPECT_GT(CountPixels(*form, up, is(blue)), 80) << "the normal half in its colours";
    EXPECT_EQ(CountPixels(*form, up, is(kMagenta)), 0);
    EXPECT_EQ(CountPixels(*form, off, is(blue)), 0);
    EXPECT_GT(CountPixels(*form, off, is(grey)), 80) << "the disabled half";
    EXPECT_EQ(CountPixels(*form, off, is(kMagenta)), 0);
}

// ---- keyboard ----

class Win32Keys : public Win32Backend {
protected:
    // Two edits and a speed button with the accelerator "&Go"; the first edit logs each key-down,
    // with " alt" under Alt, and takes Enter in its key-press, while the form logs the key-downs
    // that reach it. Each test starts with the first edit focused.
    void SetUp() override {
        Win32Backend::SetUp();
        edit = form->Make<ui::Edit>(form);
        edit->SetBounds(10, 10, 200, 21);
        other = form->Make<ui::Edit>(form);
        other->SetBounds(10, 40, 200, 21);
        go = form->Make<ui::SpeedButton>(form);
        go->SetBounds(10, 70, 80, 25);
        go->SetCaption("&Go");
        go->OnClick = [this](ui::Object*) { log.push_back("go"); };
        edit->OnKeyDown = [this](ui::Object*, ui::KeyCode& key, ui::ShiftState shift) {
            log.push_back("down " + std::to_string(key) + ((shift & ui::kAlt) ? " alt" : ""));
        };
        edit->OnKeyPress = [this](ui::Object*, char& key) {
            if (key == '\r') {
                log.push_back("enter");
                // Setting key to 0 keeps the character from the edit, so its text stays empty
                // after Enter.
                key = 0;
            }
        };
        form->OnKeyDown = [this](ui::Object*, ui::KeyCode& key, ui::ShiftState) { log.push_back("form " + std::to_string(key)); };
        ShowForm();
        edit->SetFocus();
        Pump();
    }
    ui::Edit* edit = nullptr;
    ui::Edit* other = nullptr;
    ui::SpeedButton* go = nullptr;
};

TEST_F(Win32Keys, TypingGoesThroughTheCoreAndTheNativeEditShowsIt) {
    HWND h = WindowOf(*edit);
    ASSERT_EQ(GetFocus(), h) << "the core's focus is the native focus";
    // The backend's loop turns the key-downs into WM_CHAR; without Shift, 'A' and 'B' arrive as
    // lower-case letters.
    Key(h, 'A');
    Key(h, 'B');
    Key(h, VK_OEM_PERIOD);  // typed by the platform: its character comes as WM_CHAR
    Char(h, L'中');
    EXPECT_EQ(edit->Text(), "ab.中");
    EXPECT_EQ(NativeText(h), L"ab.中");
    Key(h, VK_BACK);  // one character, both of its bytes
    EXPECT_EQ(edit->Text(), "ab.");
    DWORD start = 0, end = 0;
    SendMessageW(h, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    // The native caret is after "ab.", at character 3.
    EXPECT_EQ(start, 3u);
    EXPECT_EQ(end, 3u);
}

TEST_F(Win32Keys, EnterAndEscInAnEditReachItsHandlersNotTheForm) {
    HWND h = WindowOf(*edit);
    Key(h, VK_RETURN);
    Key(h, VK_ESCAPE);
    // Enter reaches both the key-down and the key-press handler, Esc only the key-down; neither
    // reaches the form's handler.
    EXPECT_EQ(log, (std::vector<std::string>{"down 13", "enter", "down 27"}));
    EXPECT_EQ(edit->Text(), "");
}

TEST_F(Win32Keys, AltLetterClicksTheAcceleratorAndTabMovesTheFocus) {
    HWND h = WindowOf(*edit);
    Key(h, 'G', true);
    // 'G' is 71: Alt+G first reaches the edit's key-down with Alt set, then clicks the button
    // whose caption marks G.
    EXPECT_EQ(log, (std::vector<std::string>{"down 71 alt", "go"}));
    Key(h, VK_TAB);
    EXPECT_EQ(app.FocusedControl(), other);
    // The core's focus and the native focus move together.
    EXPECT_EQ(GetFocus(), WindowOf(*other));
    // With the form itself focused, its own handler has the keys.
    form->SetFocus();
    Pump();
    Key(WindowOf(*form), VK_ESCAPE);
    EXPECT_EQ(log.back(), "form 27");
}

// ---- edits and lists ----

TEST_F(Win32Backend, SelectingAndPastingInTheNativeEditReachTheCore) {
    auto* edit = form->Make<ui::Edit>(form);
    edit->SetBounds(10, 10, 200, 21);
    int changes = 0;
    edit->OnChange = [&](ui::Object*) { ++changes; };
    edit->SetText("中文abc");
    ShowForm();
    HWND h = WindowOf(*edit);
    EXPECT_EQ(NativeText(h), L"中文abc");
    // The user selects "文a" with the mouse: the core's selection is in bytes.
    SendMessageW(h, EM_SETSEL, 1, 3);
    PostMessageW(h, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    Pump();
    // In bytes '中' takes two, so the selection starts at 2, and "文a" is two bytes plus one, length
    // 3.
    EXPECT_EQ(edit->SelStart(), 2);
    EXPECT_EQ(edit->SelLength(), 3);
    EXPECT_EQ(edit->SelText(), "文a");
    // The context menu's paste changes the text natively; the core takes it.
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    // Eight bytes hold "字" and its terminator in UTF-16 with room to spare; SetClipboardData hands
    // the memory to the clipboard.
    HGLOBAL mem = GlobalAlloc(GMEM_MOVEABLE, 8);
    wcscpy(static_cast<wchar_t*>(GlobalLock(mem)), L"字");
    GlobalUnlock(mem);
    SetClipboardData(CF_UNICODETEXT, mem);
    CloseClipboard();
    changes = 0;
    SendMessageW(h, WM_PASTE, 0, 0);
    Pump();
    // The paste replaces "文a" with "字", leaving the caret at byte 4, after two bytes for each of
    // the two characters.
    EXPECT_EQ(edit->Text(), "中字bc");
    EXPECT_GE(changes, 1);
    EXPECT_EQ(edit->SelStart(), 4);
}

TEST_F(Win32Backend, ListsShowItemsChangedInPlaceAndReportTheUsersPick) {
    auto* combo = form->Make<ui::ComboBox>(form);
    combo->SetBounds(10, 10, 150, 21);
    combo->SetStyle(ui::ComboStyle::DropDownList);
    // The count of 38 is checked below as a dropped-down height above 380 pixels.
    combo->SetDropDownCount(38);
    auto* list = form->Make<ui::ListBox>(form);
    list->SetBounds(10, 50, 300, 200);
    list->SetColumns(2);
    list->SetStyle(ui::ListBoxStyle::OwnerDrawFixed);
    list->SetItemHeight(20);
    ShowForm();
    // The items and the index change through app.Dispatch after the form is shown; the pump lets
    // the native lists take them.
    app.Dispatch([&] {
        for (const char* s : {"one", "two", "three"}) combo->Items().Add(s);
        list->Items().Add("初中词汇");
        list->Items().Add("高中词汇");
        combo->SetItemIndex(2);
    });
    Pump();
    HWND c = WindowOf(*combo), l = WindowOf(*list);
    EXPECT_EQ(SendMessageW(c, CB_GETCOUNT, 0, 0), 3);
    EXPECT_EQ(SendMessageW(c, CB_GETCURSEL, 0, 0), 2);
    EXPECT_EQ(SendMessageW(l, LB_GETCOUNT, 0, 0), 2);
    EXPECT_EQ(SendMessageW(l, LB_GETITEMHEIGHT, 0, 0), 20);
    wchar_t text[64] = {};
    SendMessageW(l, LB_GETTEXT, 1, reinterpret_cast<LPARAM>(text));
    EXPECT_STREQ(text, L"高中词汇");
    RECT r{};
    SendMessageW(c, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&r));
    EXPECT_GT(r.bottom - r.top, 38 * 10) << "room for the dropped-down rows";

    // The user's pick arrives as the controls' notifications.
    combo->OnChange = [&](ui::Object*) { log.push_back("change " + std::to_string(combo->ItemIndex())); };
    combo->OnSelect = [&](ui::Object*) { log.push_back("select"); };
    list->OnClick = [&](ui::Object*) { log.push_back("list " + std::to_string(list->ItemIndex())); };
    // CB_SETCURSEL and LB_SETCURSEL send no notifications themselves, so the test sends the
    // selection-change WM_COMMAND the platform sends for a user's pick.
    SendMessageW(c, CB_SETCURSEL, 0, 0);
    SendMessageW(WindowOf(*form), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(c), CBN_SELCHANGE), reinterpret_cast<LPARAM>(c));
    SendMessageW(l, LB_SETCURSEL, 1, 0);
    SendMessageW(WindowOf(*form), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(l), LBN_SELCHANGE), reinterpret_cast<LPARAM>(l));
    // The combo pick gives OnChange, with the new index 0, before OnSelect; the list pick gives
    // OnClick with index 1.
    EXPECT_EQ(log, (std::vector<std::string>{"change 0", "select", "list 1"}));
}

// Each control kind has its own native window; a class the program derives has its base's.
TEST_F(Win32Backend, EachControlKindGetsTheNativeWindowOfItsKind) {
    struct ProgramMemo : ui::Memo {};
    struct ProgramPanel : ui::Panel {};
    struct Case {
        const char* name;
        ui::WinControl* control;
        const wchar_t* window_class;
    };
    const Case cases[] = {
        {"edit", form->Make<ui::Edit>(form), L"Edit"},
        {"memo", form->Make<ui::Memo>(form), L"Edit"},
        {"memo of the program", form->Make<ProgramMemo>(form), L"Edit"},
        {"rich edit (a memo too)", form->Make<ui::RichEdit>(form), L"RichEdit20W"},
        {"combo box", form->Make<ui::ComboBox>(form), L"ComboBox"},
        {"list box", form->Make<ui::ListBox>(form), L"ListBox"},
        {"button", form->Make<ui::Button>(form), L"Button"},
        {"check box", form->Make<ui::CheckBox>(form), L"Button"},
        {"radio button", form->Make<ui::RadioButton>(form), L"Button"},
        {"progress bar", form->Make<ui::ProgressBar>(form), L"msctls_progress32"},
        {"panel", form->Make<ui::Panel>(form), L"TvControl"},
        {"panel of the program", form->Make<ProgramPanel>(form), L"TvControl"},
        {"group box", form->Make<ui::GroupBox>(form), L"TvControl"},
    };
    ShowForm();
    for (const Case& c : cases) {
        wchar_t name[64] = {};
        ASSERT_NE(WindowOf(*c.control), nullptr) << c.name;
        GetClassNameW(WindowOf(*c.control), name, 64);
        // Class names are compared without regard to case; panels and group boxes use the
        // backend's own window class.
        EXPECT_EQ(_wcsicmp(name, c.window_class), 0) << c.name;
    }
}

// Whole rows the dropped-down list shows: its client height in rows of its item height.
int DroppedRows(HWND combo) {
    // The list is dropped down only to measure it and is closed again before the return.
    SendMessageW(combo, CB_SHOWDROPDOWN, TRUE, 0);
    COMBOBOXINFO info{};
    info.cbSize = sizeof info;
    GetComboBoxInfo(combo, &info);
    RECT client{};
    GetClientRect(info.hwndList, &client);
    const int row = static_cast<int>(SendMessageW(info.hwndList, LB_GETITEMHEIGHT, 0, 0));
    SendMessageW(combo, CB_SHOWDROPDOWN, FALSE, 0);
    // Partial rows are not counted: a client 205 pixels high with 13-pixel rows gives 15; a row
    // height of 0 gives 0.
    return row > 0 ? static_cast<int>(client.bottom - client.top) / row : 0;
}

TEST_F(Win32Backend, ADroppedDownListShowsDropDownCountRows) {
    struct Case {
        const char* face;
        int height, rows;
        ui::ComboStyle style;
    };
    // Each case sets the font face and pixel height, the rows asked for and the combo style, with
    // the font given to a fresh panel that holds the combo.
    for (const Case& c : {Case{"宋体", 13, 38, ui::ComboStyle::DropDown}, Case{"宋体", 13, 8, ui::ComboStyle::DropDown},
                          Case{"Times New Roman", 17, 20, ui::ComboStyle::DropDown},
                          Case{"宋体", 13, 38, ui::ComboStyle::DropDownList}}) {
        SCOPED_TRACE(std::string(c.face) + " " + std::to_string(c.height) + " px, " + std::to_string(c.rows) + " rows");
        auto* panel = form->Make<ui::Panel>(form);
        panel->SetBounds(0, 0, 400, 300);
        panel->SetFont(ui::Font(c.face, c.height));
        auto* combo = form->Make<ui::ComboBox>(panel);
        combo->SetBounds(10, 10, 300, 21);
        combo->SetStyle(c.style);
        combo->SetDropDownCount(c.rows);
        ShowForm();
        app.Dispatch([&] {
            // 60 items, more than any case asks for, so the list scrolls and its height comes from
            // the count alone.
            for (int i = 0; i < 60; ++i) combo->Items().Add("entry " + std::to_string(i));
            combo->SetItemIndex(0);
        });
        Pump();
        EXPECT_EQ(DroppedRows(WindowOf(*combo)), c.rows);
        // Moved and resized by the core: still as many.
        combo->SetBounds(20, 40, 260, 21);
        Pump();
        EXPECT_EQ(DroppedRows(WindowOf(*combo)), c.rows);
        // Combo and panel go before the next case, which builds its own; the form stays shown.
        form->DestroyComponent(combo);
        form->DestroyComponent(panel);
    }
}

// ---- loops, timers, boxes, posted work ----

BOOL CALLBACK CollectTexts(HWND h, LPARAM out) {
    // EnumChildWindows callback: appends each child's text to the vector passed in lParam, and
    // TRUE carries the enumeration on.
    wchar_t text[256] = {};
    GetWindowTextW(h, text, 256);
    reinterpret_cast<std::vector<std::wstring>*>(out)->push_back(text);
    return TRUE;
}

TEST_F(Win32Backend, TimersTickUnderAMessageBoxOwnedByTheActiveForm) {
    ShowForm();
    int ticks_in_box = 0;
    bool in_box = false;
    std::vector<std::wstring> texts;
    HWND owner = nullptr;
    ui::Timer timer;
    timer.SetInterval(10);
    // The message box runs its own loop, and the core timer still ticks in it; on the third tick
    // inside the box the handler finds the box, records its owner and child texts, and posts
    // IDCANCEL to close it.
    timer.OnTimer = [&](ui::Object*) {
        // Ticks before the box opens are ignored.
        if (!in_box) return;
        if (++ticks_in_box < 3) return;
        // #32770 is the window class of the platform's dialog boxes, message boxes among them.
        HWND box = FindWindowW(L"#32770", L"消息");
        // Until the box is found, later ticks try again.
        if (box == nullptr) return;
        owner = GetWindow(box, GW_OWNER);
        EnumChildWindows(box, &CollectTexts, reinterpret_cast<LPARAM>(&texts));
        PostMessageW(box, WM_COMMAND, IDCANCEL, 0);
    };
    in_box = true;
    const int answer = ui::MessageBox("欢迎您和我学英语，", "消息", ui::kMbOkCancel);
    in_box = false;
    EXPECT_EQ(answer, ui::kIdCancel);
    EXPECT_GE(ticks_in_box, 3);
    EXPECT_EQ(owner, WindowOf(*form));
    EXPECT_NE(std::find(texts.begin(), texts.end(), L"欢迎您和我学英语，"), texts.end());
}

TEST_F(Win32Backend, AModalFormRunsItsLoopWithTheOtherWindowsDisabled) {
    ShowForm();
    auto* dialog = app.CreateForm<ui::Form>();
    dialog->SetBounds(100, 100, 200, 100);
    auto* timer = dialog->Make<ui::Timer>();
    timer->SetInterval(10);
    bool owner_enabled = true;
    int ticks = 0;
    // Reads, from inside the modal loop, whether the owner form is enabled; the second tick sets
    // the modal result, which ends ShowModal with kMrOk.
    timer->OnTimer = [&](ui::Object*) {
        owner_enabled = IsWindowEnabled(WindowOf(*form)) != FALSE;
        if (++ticks == 2) dialog->SetModalResult(ui::kMrOk);
    };
    EXPECT_EQ(dialog->ShowModal(), ui::kMrOk);
    EXPECT_FALSE(owner_enabled);
    // After the modal loop the form is enabled again and the dialog is hidden.
    EXPECT_TRUE(IsWindowEnabled(WindowOf(*form)));
    EXPECT_FALSE(IsWindowVisible(WindowOf(*dialog)));
}

TEST_F(Win32Backend, WorkPostedByAnotherThreadRunsOnTheInterfaceThread) {
    ShowForm();
    const DWORD ui_thread = GetCurrentThreadId();
    DWORD ran_on = 0;
    std::thread worker([&] { app.Post([&] { ran_on = GetCurrentThreadId(); }); });
    // Joining shows only that the posting finished; RunUntil then pumps until the posted work has
    // run.
    worker.join();
    RunUntil([&] { return ran_on != 0; });
    EXPECT_EQ(ran_on, ui_thread);
}

// ---- forms in panels, mouse ----

TEST_F(Win32Backend, ChildFormsFillTheirPanelAndTheLastBroughtToFrontIsOnTop) {
    form->SetWindowState(ui::WindowState::Maximized);
    auto* panel = form->Make<ui::Panel>(form);
    panel->SetBounds(100, 50, 300, 200);
    panel->SetBevelOuter(ui::BevelCut::Lowered);
    ShowForm();
    RECT top{};
    GetWindowRect(WindowOf(*form), &top);
    EXPECT_EQ(top.right - top.left, GetSystemMetrics(SM_CXSCREEN)) << "a borderless maximized form covers the screen";
    EXPECT_EQ(top.bottom - top.top, GetSystemMetrics(SM_CYSCREEN));

    ui::Form* screens[2];
    // Borderless and maximized with the panel as parent, each form fills the panel's client area;
    // each Show brings its form to the top.
    for (auto*& s : screens) {
        s = app.CreateForm<ui::Form>();
        s->SetBorderStyle(ui::FormBorderStyle::None);
        s->SetWindowState(ui::WindowState::Maximized);
        s->SetParent(panel);
        s->Show();
    }
    Pump();
    HWND p = WindowOf(*panel);
    RECT r{};
    GetWindowRect(WindowOf(*screens[0]), &r);
    // The two corner points are mapped from screen to panel client coordinates, so the child's
    // window reads as 0,0 to 300,200.
    MapWindowPoints(HWND_DESKTOP, p, reinterpret_cast<POINT*>(&r), 2);
    EXPECT_EQ(r, (RECT{0, 0, 300, 200})) << "the panel's whole client area, its bevel included";
    // GW_CHILD gives the topmost child: the second screen, shown last.
    EXPECT_EQ(GetWindow(p, GW_CHILD), WindowOf(*screens[1]));
    // Showing the first screen again brings it to the front.
    screens[0]->Show();
    Pump();
    EXPECT_EQ(GetWindow(p, GW_CHILD), WindowOf(*screens[0]));
}

TEST_F(Win32Backend, PressAndReleaseOverASpeedButtonClickItAndADragEndsOnItsTarget) {
    auto* button = form->Make<ui::SpeedButton>(form);
    button->SetBounds(10, 10, 80, 30);
    button->OnClick = [&](ui::Object*) { log.push_back("click"); };
    auto* knob = form->Make<ui::Image>(form);
    knob->SetBounds(10, 100, 20, 20);
    knob->SetDragMode(ui::DragMode::Automatic);
    knob->OnEndDrag = [&](ui::Object*, ui::Object* target, int x, int y) {
        log.push_back(std::string("end ") + (target != nullptr ? "on target " : "nowhere ") + std::to_string(x) + " " +
                      std::to_string(y));
    };
    auto* target = form->Make<ui::Panel>(form);
    target->SetBounds(200, 100, 100, 100);
    target->OnDragOver = [](ui::Object*, ui::Object*, int, int, bool& accept) { accept = true; };
    target->OnDragDrop = [&](ui::Object*, ui::Object* source, int x, int y) {
        log.push_back(std::string(source == knob ? "drop knob " : "drop ") + std::to_string(x) + " " + std::to_string(y));
    };
    ShowForm();
    HWND f = WindowOf(*form);
    // The first press and release stay inside the button (x 10 to 89, y 10 to 39) and click it;
    // the second release, at 200,200, is outside and gives no click.
    PostMessageW(f, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(30, 20));
    PostMessageW(f, WM_LBUTTONUP, 0, MAKELPARAM(31, 21));
    PostMessageW(f, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(30, 20));
    PostMessageW(f, WM_LBUTTONUP, 0, MAKELPARAM(200, 200));  // released elsewhere: no click
    Pump();
    EXPECT_EQ(log, (std::vector<std::string>{"click"}));

    log.clear();
    // The press on the knob (x 10 to 29, y 100 to 119), with automatic drag mode, starts a drag;
    // the release at 230,140 falls on the target (x 200 to 299, y 100 to 199), which accepts, and
    // both drop and end report 30 40, the point in the target's coordinates.
    PostMessageW(f, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(15, 105));
    PostMessageW(f, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(100, 120));
    PostMessageW(f, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(230, 140));
    PostMessageW(f, WM_LBUTTONUP, 0, MAKELPARAM(230, 140));
    Pump();
    EXPECT_EQ(log, (std::vector<std::string>{"drop knob 30 40", "end on target 30 40"}));
    // The drag leaves no mouse capture behind.
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(Win32Backend, DraggingASplitterResizesTheControlBeforeIt) {
    auto* left = form->Make<ui::Panel>(form);
    left->SetAlign(ui::AlignMode::Left);
    left->SetWidth(100);
    auto* splitter = form->Make<ui::Splitter>(form);
    splitter->SetAlign(ui::AlignMode::Left);
    splitter->SetLeft(100);
    splitter->SetWidth(4);
    splitter->SetMinSize(30);
    int moved = 0;
    splitter->OnMoved = [&](ui::Object*) { ++moved; };
    ShowForm();
    ASSERT_EQ(splitter->Left(), 100);
    HWND f = WindowOf(*form);
    // The press at 102 grips the 4-pixel bar 2 pixels in; the moves to 142 and 162 keep that grip,
    // putting the bar at 140 then 160 with the panel as wide, and one OnMoved for each move.
    PostMessageW(f, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(102, 50));
    PostMessageW(f, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(142, 60));
    PostMessageW(f, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(162, 60));
    PostMessageW(f, WM_LBUTTONUP, 0, MAKELPARAM(162, 60));
    Pump();
    EXPECT_EQ(left->Width(), 160);
    EXPECT_EQ(splitter->Left(), 160);
    EXPECT_EQ(moved, 2);
    // Not below the neighbour's minimum, and the mouse keeps its grip where the bar stopped.
    PostMessageW(f, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(162, 50));
    PostMessageW(f, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(2, 50));
    PostMessageW(f, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(52, 50));
    PostMessageW(f, WM_LBUTTONUP, 0, MAKELPARAM(52, 50));
    Pump();
    EXPECT_EQ(left->Width(), 50);
}

TEST(Win32Text, MeasuredTextBreaksAtBlanksAndBetweenChineseCharacters) {
    ui::Application app;
    ui::Font font("宋体", 16);
    ui::Backend& backend = ui::CurrentBackend();
    // Width 0 measures without wrapping, so one and two characters have the same height.
    const ui::Extent one = backend.MeasureText(font, "学", 0);
    const ui::Extent two = backend.MeasureText(font, "学习", 0);
    ASSERT_GT(one.width, 0);
    EXPECT_EQ(two.height, one.height);
    // One character's width plus one pixel breaks "学习" between its characters, giving two lines.
    EXPECT_EQ(backend.MeasureText(font, "学习", one.width + 1).height, 2 * one.height);
    const ui::Extent word = backend.MeasureText(font, "word", 0);
    // word.width + 2 cannot hold "word word", so the text breaks at the blank into two lines.
    EXPECT_EQ(backend.MeasureText(font, "word word", word.width + 2).height, 2 * one.height);
    // CR LF starts a new line even at width 0.
    EXPECT_EQ(backend.MeasureText(font, "a\r\nb", 0).height, 2 * one.height);
    EXPECT_EQ(backend.MeasureText(font, "", 0).height, one.height) << "an empty text keeps one line";
}

}  // namespace


TEST_F(Win32Backend, AFormWithoutBorderIconsHasNoSystemMenuOrCloseBox) {
    form->SetBorderStyle(ui::FormBorderStyle::Dialog);
    ShowForm();
    HWND f = WindowOf(*form);
    // A dialog border comes with a system menu before the icons are changed.
    EXPECT_NE(GetWindowLongW(f, GWL_STYLE) & WS_SYSMENU, 0);
    // SetBorderIcons(0) changes the native style at once, without a pump.
    form->SetBorderIcons(0);
    EXPECT_EQ(GetWindowLongW(f, GWL_STYLE) & (WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX), 0);
    EXPECT_NE(GetWindowLongW(f, GWL_STYLE) & WS_CAPTION, 0);  // the title stays
}
