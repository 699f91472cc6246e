/*
 * Exercises the headless UI library: layout of aligned controls, label autosizing, parent colour
 * and font, font units, the list, text, page, progress and splitter controls, picture loading from
 * BMP and JPEG files and from bitmap resources, drag and drop, and component lookup. Bmp and Dib
 * build minimal bitmap bytes in memory, and the Pictures fixture writes them as files in the
 * working folder and deletes each one in TearDown. Several picture tests check that a load which
 * throws leaves the picture's name, size and pixel buffer exactly as they were.
 */
#include <cstdio>
#include <cstdlib>
#include <string>

#include "UiTest.h"
#include "base/Error.h"
#include "base/FileStream.h"
#include "JpegWriter.h"
#include "ui/headless/Resources.h"

namespace {

using Controls = UiTest;

// The panel's inset is border 1 plus two bevels of 2, so its inner area runs from 5 to 395 across
// and 5 to 295 down. The top bar takes 5 to 45, the bottom bar 265 to 295, the left and right bars
// fit between them at 5 to 25 and 365 to 395, and the client child fills what is left; the
// unaligned child keeps its own bounds, not inset.
TEST_F(Controls, AlignedChildrenShareThePanelInsideBorderAndBevels) {
    auto* f = app.CreateForm<ui::Form>();
    auto* panel = f->Make<ui::Panel>(f);
    panel->SetBounds(0, 0, 400, 300);
    panel->SetBevelOuter(ui::BevelCut::Lowered);
    panel->SetBevelInner(ui::BevelCut::Raised);
    panel->SetBevelWidth(2);
    panel->SetBorderWidth(1);  // inset 1 + 2 + 2 = 5
    struct Case {
        ui::AlignMode align;
        int w, h;
        ui::Rect expected;
    };
    // Placed in the class library's order: top, bottom, left, right, then client.
    const Case cases[] = {{ui::AlignMode::Client, 10, 10, {25, 45, 365, 265}},
                          {ui::AlignMode::Top, 10, 40, {5, 5, 395, 45}},
                          {ui::AlignMode::Bottom, 10, 30, {5, 265, 395, 295}},
                          {ui::AlignMode::Left, 20, 10, {5, 45, 25, 265}},
                          {ui::AlignMode::Right, 30, 10, {365, 45, 395, 265}},
                          {ui::AlignMode::None, 7, 8, {3, 4, 10, 12}}};
    std::vector<ui::Control*> made;
    for (const Case& c : cases) {
        auto* child = f->Make<ui::Panel>(panel);
        child->SetBounds(3, 4, c.w, c.h);
        child->SetAlign(c.align);
        made.push_back(child);
    }
    for (size_t i = 0; i < made.size(); ++i) EXPECT_EQ(made[i]->BoundsRect(), cases[i].expected) << i;

    // Hiding a bar gives its room to the client control; resizing the panel lays out again.
    made[1]->SetVisible(false);
    // With the top bar hidden the client child starts at the inset, 5, instead of 45.
    EXPECT_EQ(made[0]->BoundsRect(), (ui::Rect{25, 5, 365, 265}));
    // Widening the panel to 500 moves the inner right edge to 495, so the right bar sits at 465 to
    // 495 and the client spans 25 to 465, 440 wide.
    panel->SetWidth(500);
    EXPECT_EQ(made[4]->BoundsRect(), (ui::Rect{465, 5, 495, 265}));
    EXPECT_EQ(made[0]->Width(), 440);
}

// Top bars stack in creation order: tops 0, 217 and 225 = 217 + 8; when the middle band grows to
// 28 the last moves to 245, and each band spans the whole 300-pixel-wide borderless form.
TEST_F(Controls, StackedTopBarsKeepTheirOrder) {
    auto* f = app.CreateForm<ui::Form>();
    f->SetBorderStyle(ui::FormBorderStyle::None);
    f->SetBounds(0, 0, 300, 400);
    int heights[] = {217, 8, 57};
    std::vector<ui::Label*> bands;
    for (int h : heights) {
        auto* l = f->Make<ui::Label>(f);
        l->SetAutoSize(false);
        l->SetHeight(h);
        l->SetAlign(ui::AlignMode::Top);
        bands.push_back(l);
    }
    EXPECT_EQ(bands[0]->Top(), 0);
    EXPECT_EQ(bands[1]->Top(), 217);
    EXPECT_EQ(bands[2]->Top(), 225);
    bands[1]->SetHeight(28);  // a band that grows pushes the ones below
    EXPECT_EQ(bands[2]->Top(), 245);
    EXPECT_EQ(bands[2]->Width(), 300);
}

// The headless metrics give 10 per Latin character and 20 for the Chinese one at height 20, so
// "&Save", drawn without its "&", is also 40 wide. With word wrap the label keeps width 20 and
// grows to two lines, 40 high; once autosize is off a new caption no longer changes the height.
TEST_F(Controls, AutoSizeLabelFollowsItsText) {
    auto* f = app.CreateForm<ui::Form>();
    auto* l = f->Make<ui::Label>(f);
    l->Font().SetHeight(20);
    l->SetCaption("ab你");  // 10 + 10 + 20 with the headless metrics
    EXPECT_EQ(l->Width(), 40);
    EXPECT_EQ(l->Height(), 20);
    l->SetCaption("&Save");  // the "&" is not drawn
    EXPECT_EQ(l->Width(), 40);
    l->SetWordWrap(true);
    l->SetWidth(20);
    EXPECT_EQ(l->Height(), 40);  // two lines
    l->SetAutoSize(false);
    l->SetCaption("a much longer caption");
    EXPECT_EQ(l->Height(), 40);
}

// Rgb(238, 238, 255) puts red in the low byte, so the colour reads 0xFFEEEE; the label takes the
// form's colour through the panel that follows its parent.
TEST_F(Controls, ParentColorAndParentFontFollowTheParentUntilSetOwn) {
    auto* f = app.CreateForm<ui::Form>();
    auto* panel = f->Make<ui::Panel>(f);
    panel->SetParentColor(true);
    auto* label = f->Make<ui::Label>(panel);
    auto* other = f->Make<ui::Label>(panel);
    f->SetColor(ui::Rgb(238, 238, 255));
    EXPECT_EQ(panel->Color(), 0xFFEEEEu);
    EXPECT_EQ(label->Color(), 0xFFEEEEu);
    f->Font().SetName("宋体");
    f->Font().SetHeight(13);
    f->Font().SetColor(ui::kGreen);
    EXPECT_EQ(label->Font(), ui::Font("宋体", 13, ui::kGreen));
    label->Font().SetStyle(ui::kBold);  // own font from now on
    EXPECT_FALSE(label->ParentFont());
    // From here the label keeps font height 13 while the other label, still following, gets 29;
    // the other label's own black survives the form turning black and then teal, while the first
    // label, with no colour of its own, follows to teal.
    other->SetColor(ui::kBlack);
    f->Font().SetHeight(29);
    f->SetColor(ui::kBlack);
    f->SetColor(ui::kTeal);
    EXPECT_EQ(label->Font().Height(), 13);
    EXPECT_EQ(other->Font().Height(), 29);
    EXPECT_EQ(label->Color(), ui::kTeal);
    EXPECT_EQ(other->Color(), ui::kBlack);
}

// At 96 pixels per inch a size in points is scaled by 96 / 72: 13 points gives 17.33, held as 17
// pixels, and 15 pixels gives 11.25, held as size 11.
TEST(FontUnits, PointsAndPixelsAt96PerInch) {
    ui::Font font;
    font.SetSize(13);
    EXPECT_EQ(font.Height(), 17);
    EXPECT_EQ(font.Size(), 13);
    font.SetHeight(15);
    EXPECT_EQ(font.Size(), 11);
}

// Filling the items selects nothing, so the index starts at -1 until the program sets it.
TEST_F(Controls, ComboBoxItemsIndexAndText) {
    auto* f = app.CreateForm<ui::Form>();
    auto* combo = f->Make<ui::ComboBox>(f);
    combo->Items().SetText("Word[wE:d]n.词\r\nbook[buk]n.书\r\n");
    EXPECT_EQ(combo->ItemIndex(), -1);
    combo->SetItemIndex(0);
    EXPECT_EQ(combo->Text(), "Word[wE:d]n.词");
    combo->Items().Delete(0);
    combo->Items().Delete(0);
    EXPECT_EQ(combo->ItemIndex(), -1);  // the index no longer reaches an item

    combo->Items().Add("a");
    combo->Items().Add("b");
    int changes = 0, selects = 0;
    combo->OnChange = [&](ui::Object*) { ++changes; };
    combo->OnSelect = [&](ui::Object*) { ++selects; };
    combo->SetItemIndex(1);  // program: no events
    combo->SelectItem(0);    // user
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(selects, 1);
    EXPECT_EQ(combo->Text(), "a");
    // In the drop-down-list style the text must be one of the items; anything else empties both
    // the text and the selection.
    combo->SetStyle(ui::ComboStyle::DropDownList);
    combo->SetText("zzz");  // not an item: nothing selected
    EXPECT_EQ(combo->ItemIndex(), -1);
    EXPECT_EQ(combo->Text(), "");
}

// ClickItem selects the row before running OnClick, which is why the handler can read ItemIndex; a
// row past the two items changes nothing.
TEST_F(Controls, ListBoxClickSelectsThenRunsOnClick) {
    auto* f = app.CreateForm<ui::Form>();
    auto* list = f->Make<ui::ListBox>(f);
    list->SetColumns(2);
    list->SetItemHeight(20);
    list->Items().SetText("四级词汇\r\n六级词汇\r\n");
    auto* edit = f->Make<ui::Edit>(f);
    list->OnClick = [&](ui::Object*) { edit->SetText(list->Items()[list->ItemIndex()]); };
    list->ClickItem(1);
    EXPECT_EQ(edit->Text(), "六级词汇");
    EXPECT_TRUE(list->Selected(1));
    list->ClickItem(5);  // no such row
    EXPECT_EQ(list->ItemIndex(), 1);
}

// A lone LF splits lines just as CR LF does, and the text is rebuilt with CR LF after every line.
TEST_F(Controls, MemoLinesAndTextAreOneContent) {
    auto* f = app.CreateForm<ui::Form>();
    auto* memo = f->Make<ui::Memo>(f);
    memo->SetText("a\r\nb\nc\r\n");
    EXPECT_EQ(memo->Lines(), base::StringList({"a", "b", "c"}));
    memo->Lines().Add("d");
    EXPECT_EQ(memo->Text(), "a\r\nb\r\nc\r\nd\r\n");
    memo->Lines().Clear();
    EXPECT_EQ(memo->Text(), "");
}

TEST_F(Controls, RichEditKeepsTheFormatOfInsertedText) {
    auto* f = app.CreateForm<ui::Form>();
    auto* rich = f->Make<ui::RichEdit>(f);
    rich->Font().SetName("宋体");
    rich->Font().SetHeight(15);
    rich->SetText("在上框输入");
    rich->Clear();
    auto attrs = rich->SelAttributes();
    attrs.SetStyle(0);
    attrs.SetColor(ui::kBlack);
    attrs.SetName("宋体");
    attrs.SetSize(13);
    // Inserted text takes the selection attributes: size 13 points becomes height 17 at 96 per
    // inch, not the control font's 15.
    rich->SetSelText("one two");
    rich->SetSelStart(0);
    EXPECT_EQ(rich->Text(), "one two");
    auto runs = rich->Runs();
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].format.height, 17);
    EXPECT_EQ(runs[0].format.color, ui::kBlack);

    // Colour a word: the text splits into three runs.
    rich->SetSelStart(4);
    rich->SetSelLength(3);
    rich->SelAttributes().SetColor(ui::kRed);
    rich->SelAttributes().SetStyle(ui::kBold);
    runs = rich->Runs();
    // Colouring 4 to 7 of the seven characters reaches the end of the text, so there are two runs:
    // the black 0 to 4 and the red bold 4 to 7.
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[1].start, 4);
    EXPECT_EQ(runs[1].length, 3);
    EXPECT_EQ(runs[1].format.color, ui::kRed);
    EXPECT_EQ(runs[1].format.style, ui::kBold);
    EXPECT_EQ(rich->FormatAt(0).color, ui::kBlack);
    // Text set as a whole takes the default format.
    rich->SetText("plain");
    // Setting the whole text drops the runs and uses the control font, height 15.
    EXPECT_EQ(rich->Runs().size(), 1u);
    EXPECT_EQ(rich->FormatAt(0).height, 15);
}

// With every tab hidden there is no tab strip, so the first sheet fills the whole 546 by 412 form;
// a click on a hidden tab is refused, and only the program changes pages, by showing a sheet,
// which hides the previous one without firing OnChange.
TEST_F(Controls, PageControlWithHiddenTabsSwitchesOnlyByTheProgram) {
    auto* f = app.CreateForm<ui::Form>();
    f->SetBorderStyle(ui::FormBorderStyle::None);
    f->SetBounds(0, 0, 546, 412);
    auto* pages = f->Make<ui::PageControl>(f);
    pages->SetAlign(ui::AlignMode::Client);
    pages->SetStyle(ui::TabStyle::Buttons);
    ui::TabSheet* sheet[4];
    for (auto& s : sheet) {
        s = f->Make<ui::TabSheet>();
        s->SetPageControl(pages);
        s->SetTabVisible(false);
    }
    EXPECT_EQ(pages->ActivePage(), sheet[0]);
    EXPECT_EQ(sheet[0]->BoundsRect(), (ui::Rect{0, 0, 546, 412}));  // no tab strip
    EXPECT_TRUE(sheet[0]->Visible());
    EXPECT_FALSE(sheet[1]->Visible());

    int changes = 0;
    pages->OnChange = [&](ui::Object*) { ++changes; };
    pages->SelectTab(1);  // a hidden tab cannot be clicked
    EXPECT_EQ(pages->ActivePage(), sheet[0]);
    sheet[3]->Show();  // showing a page makes it active
    EXPECT_EQ(pages->ActivePage(), sheet[3]);
    EXPECT_FALSE(sheet[0]->Visible());
    EXPECT_EQ(pages->ActivePageIndex(), 3);
    EXPECT_EQ(changes, 0);
}

// Positions are clamped into the range, 0 to 100 here: 130 reads 100 and -5 reads 0; lowering the
// maximum to 80 pulls the held 90 down to 80.
TEST_F(Controls, ProgressBarClampsItsPosition) {
    auto* f = app.CreateForm<ui::Form>();
    auto* bar = f->Make<ui::ProgressBar>(f);
    for (auto [set, shown] : {std::pair{50, 50}, {130, 100}, {-5, 0}}) {
        bar->SetPosition(set);
        EXPECT_EQ(bar->Position(), shown);
    }
    bar->SetPosition(90);
    bar->SetMax(80);
    EXPECT_EQ(bar->Position(), 80);
}

// ---- pictures ----

std::string Bmp(int w, int h, unsigned header = 40) {
    // Builds a 14-byte file header holding only the BM mark, then an info header of the given size
    // with its size, width and height in little-endian order; no pixel rows follow. A 12-byte
    // header stores width and height as 16-bit fields, any other size as 32-bit fields.
    std::string b(14 + header, '\0');
    b[0] = 'B';
    b[1] = 'M';
    auto put32 = [&b](size_t at, unsigned v) {
        for (int i = 0; i < 4; ++i) b[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    put32(14, header);
    if (header == 12) {
        b[18] = static_cast<char>(w & 0xFF);
        b[19] = static_cast<char>(w >> 8);
        b[20] = static_cast<char>(h & 0xFF);
        b[21] = static_cast<char>(h >> 8);
    } else {
        put32(18, static_cast<unsigned>(w));
        put32(22, static_cast<unsigned>(h));
    }
    return b;
}

// Records every file it writes so TearDown can delete it from the working folder.
class Pictures : public UiTest {
protected:
    std::string Write(const std::string& name, const std::string& bytes) {
        base::WriteFileBytes(name, bytes);
        files.push_back(name);
        return name;
    }
    void TearDown() override {
        for (const auto& f : files) std::remove(f.c_str());
    }
    std::vector<std::string> files;
};

// A negative height, a top-down bitmap, is reported as positive; the upper-case extension is
// accepted, and the file name is kept as given.
TEST_F(Pictures, SizesComeFromTheFileHeader) {
    struct Case {
        const char* file;
        std::string bytes;
        int w, h;
    };
    const Case cases[] = {{"ui_pic_info.bmp", Bmp(163, 131), 163, 131},
                          {"ui_pic_topdown.BMP", Bmp(20, -12), 20, 12},
                          {"ui_pic_core.bmp", Bmp(7, 9, 12), 7, 9}};
    for (const Case& c : cases) {
        ui::Picture p;
        p.LoadFromFile(Write(c.file, c.bytes));
        EXPECT_EQ(p.Width(), c.w) << c.file;
        EXPECT_EQ(p.Height(), c.h) << c.file;
        EXPECT_EQ(p.FileName(), c.file);
    }
}

// The limits seen here: width and height each up to 16384, and at most 16384 x 1024 = 4096 x 4096
// = 16,777,216 pixels, so 4096 x 4097 fails by one row. A width of zero or below fails, so does a
// header size of 20, and 25 bytes stop one byte before the height field ends at 26.
TEST(BitmapHeader, SizesBeyondTheLimitsAreRefused) {
    struct Case {
        std::string bytes;
        bool ok;
        int w, h;
    };
    const Case cases[] = {
        {Bmp(16384, 1024), true, 16384, 1024},
        {Bmp(4096, -4096), true, 4096, 4096},  // 64 MB at 4 bytes a pixel
        {Bmp(4096, 4097), false, 0, 0},
        {Bmp(16385, 1), false, 0, 0},
        {Bmp(1, -16385), false, 0, 0},
        {Bmp(65535, 65535, 12), false, 0, 0},
        {Bmp(1, static_cast<int>(0x80000000u)), false, 0, 0},  // no 32-bit opposite
        {Bmp(-5, 5), false, 0, 0},
        {Bmp(0, 5), false, 0, 0},
        {Bmp(5, 5, 20), false, 0, 0},  // no header of that size
        {Bmp(5, 5).substr(0, 25), false, 0, 0},
    };
    for (const Case& c : cases) {
        int w = 0, h = 0;
        EXPECT_EQ(ui::ReadBitmapSize(c.bytes, w, h), c.ok) << w << " x " << h;
        if (c.ok) {
            EXPECT_EQ(w, c.w);
            EXPECT_EQ(h, c.h);
        }
    }
}

// A missing file throws base::Error rather than InvalidGraphic, and a .txt name is refused even
// when its bytes are a bitmap; after all three the first picture's name and size remain.
TEST_F(Pictures, BadPicturesLeaveThePictureAsItWas) {
    ui::Picture p;
    p.LoadFromFile(Write("ui_pic_good.bmp", Bmp(10, 10)));
    EXPECT_THROW(p.LoadFromFile(Write("ui_pic_bad.bmp", "not a bitmap at all, just text........")), ui::InvalidGraphic);
    EXPECT_THROW(p.LoadFromFile("ui_pic_missing.bmp"), base::Error);
    EXPECT_THROW(p.LoadFromFile(Write("ui_pic.txt", Bmp(1, 1))), ui::InvalidGraphic);
    EXPECT_EQ(p.FileName(), "ui_pic_good.bmp");
    EXPECT_EQ(p.Width(), 10);
}

// Within what the lossy compression leaves of a flat colour.
bool Near(uint32_t pixel, uint32_t rgb, int tolerance = 12) {
    // Each of the three low bytes must lie within the tolerance of the wanted colour, and the top
    // byte must be 0xFF, an opaque pixel.
    for (int shift : {0, 8, 16})
        if (std::abs(static_cast<int>((pixel >> shift) & 0xFF) - static_cast<int>((rgb >> shift) & 0xFF)) > tolerance)
            return false;
    return (pixel >> 24) == 0xFF;
}

// Pixels are stored row by row from the top, pixel (x, y) at y * w + x, so the points checked at
// 30 and 160 down fall in the upper and lower halves of the 184-row picture. Both a default stream
// and a progressive one decode, the second under an upper-case .JPEG name.
TEST_F(Pictures, JpegsAreDecodedIntoTopDownPixels) {
    const int w = 288, h = 184;
    auto quadrants = [](int x, int y) { return ui_test::Quadrants(x, y, 288, 184); };
    struct Case {
        const char* file;
        ui_test::JpegOptions options;
    };
    ui_test::JpegOptions progressive, grey;
    progressive.progressive = true;
    grey.grey = true;
    for (const Case& c : {Case{"ui_pic_photo.jpg", {}}, Case{"ui_pic_photo.JPEG", progressive}}) {
        ui::Picture p;
        p.LoadFromFile(Write(c.file, ui_test::EncodeJpeg(w, h, quadrants, c.options)));
        EXPECT_EQ(p.GetFormat(), ui::Picture::Format::Jpeg);
        ASSERT_EQ(p.Width(), w) << c.file;
        ASSERT_EQ(p.Height(), h) << c.file;
        ASSERT_EQ(p.Pixels().size(), size_t(w * h)) << c.file;
        auto at = [&](int x, int y) { return p.Pixels()[size_t(y) * w + x]; };
        EXPECT_TRUE(Near(at(40, 30), 0xFF0000)) << std::hex << at(40, 30);
        EXPECT_TRUE(Near(at(250, 30), 0x00FF00)) << std::hex << at(250, 30);
        EXPECT_TRUE(Near(at(40, 160), 0x0000FF)) << std::hex << at(40, 160);
        EXPECT_TRUE(Near(at(250, 160), 0xFFFFFF)) << std::hex << at(250, 160);
    }
    // A grey picture comes out as colour pixels too, and copies share the decoded pixels.
    ui::Picture p;
    p.LoadFromFile(Write("ui_pic_grey.jpg",
                         ui_test::EncodeJpeg(8, 8, [](int x, int) { return x < 4 ? 0x202020u : 0xC0C0C0u; }, grey)));
    EXPECT_TRUE(Near(p.Pixels()[1], 0x202020)) << std::hex << p.Pixels()[1];
    EXPECT_TRUE(Near(p.Pixels()[7 * 8 + 6], 0xC0C0C0)) << std::hex << p.Pixels()[62];
    // The copy shares the pixel buffer; clearing the original empties it while the copy still
    // reports width 8.
    ui::Picture copy = p;
    EXPECT_EQ(copy.Pixels().data(), p.Pixels().data());
    p.Clear();
    EXPECT_TRUE(p.Pixels().empty());
    EXPECT_EQ(copy.Width(), 8);
}

// In the frame header after the FF C0 marker, height and width are 16-bit big-endian fields at
// offsets 5 and 7, so the loop writes 60000 into both. The other bad streams stop before the FF DA
// scan, stop halfway through it, or put an FF D9 end marker 20 bytes into it.
TEST_F(Pictures, BadJpegsLeaveThePictureAsItWas) {
    const std::string good = ui_test::EncodeJpeg(64, 48, [](int x, int y) { return ui_test::Quadrants(x, y, 64, 48); });
    std::string huge = good;  // a real stream whose frame header claims 60000 x 60000
    const size_t sof = huge.find("\xFF\xC0");
    ASSERT_NE(sof, std::string::npos);
    for (size_t i : {sof + 5, sof + 7}) {
        huge[i] = static_cast<char>(60000 >> 8);
        huge[i + 1] = static_cast<char>(60000 & 0xFF);
    }
    std::string header_only = good.substr(0, good.find("\xFF\xDA"));  // tables and frame, no scan
    const size_t scan = good.find("\xFF\xDA");
    std::string cut = good.substr(0, scan + (good.size() - scan) / 2);  // ends inside the scan
    std::string corrupt = good;  // the entropy-coded data overwritten with a marker
    corrupt.replace(scan + 20, 2, "\xFF\xD9");
    const struct {
        const char* file;
        std::string bytes;
    } cases[] = {
        {"ui_jpg_empty.jpg", ""},
        {"ui_jpg_text.jpg", "not a picture at all, just some text"},
        {"ui_jpg_bitmap.jpg", Bmp(10, 10)},
        {"ui_jpg_header.jpg", header_only},
        {"ui_jpg_cut.jpg", cut},
        {"ui_jpg_corrupt.jpg", corrupt},
        {"ui_jpg_huge.jpg", huge},
        // a whole, good stream, of few pixels but wider than any picture is decoded
        {"ui_jpg_wide.jpg", ui_test::EncodeJpeg(16400, 8, [](int, int) { return 0x808080u; })},
    };
    // Each refused stream must leave the very same pixel buffer in place, not merely equal pixels,
    // along with the old name and size.
    ui::Picture p;
    p.LoadFromFile(Write("ui_jpg_good.jpg", good));
    const uint32_t* pixels = p.Pixels().data();
    for (const auto& c : cases) {
        EXPECT_THROW(p.LoadFromFile(Write(c.file, c.bytes)), ui::InvalidGraphic) << c.file;
        EXPECT_EQ(p.FileName(), "ui_jpg_good.jpg");
        EXPECT_EQ(p.Width(), 64);
        EXPECT_EQ(p.Pixels().data(), pixels);
    }
    EXPECT_THROW(p.LoadFromFile("ui_jpg_missing.jpg"), base::Error);
    EXPECT_EQ(p.Height(), 48);
}

// The autosized image takes the bitmap's 11 by 21; the glyph keeps its full 32 width while
// NumGlyphs says it holds two images side by side.
TEST_F(Pictures, ImageSizedToItsPictureAndGlyphKeepsItsStates) {
    auto* f = app.CreateForm<ui::Form>();
    auto* image = f->Make<ui::Image>(f);
    image->SetAutoSize(true);
    image->SetTransparent(true);
    image->Picture().LoadFromFile(Write("ui_pic_knob.bmp", Bmp(11, 21)));
    EXPECT_EQ(image->Width(), 11);
    EXPECT_EQ(image->Height(), 21);
    auto* button = f->Make<ui::SpeedButton>(f);
    button->Glyph().LoadFromFile(Write("ui_pic_glyph.bmp", Bmp(32, 16)));
    button->SetNumGlyphs(2);  // normal and disabled side by side
    EXPECT_EQ(button->Glyph().Width(), 32);
    EXPECT_EQ(button->NumGlyphs(), 2);
}

// ---- bitmap resources ----

// A device-independent bitmap as a resource holds it: info header, colour table, rows padded to
// four bytes, bottom up unless the height is negative.
std::string Dib(int w, int h, int bits, const std::vector<uint32_t>& palette, const std::vector<std::string>& rows) {
    // The 40-byte info header gets its size, width, height, one plane, the bit count at offset 14
    // and the palette length at 32; each palette entry is stored blue, green, red, zero, so
    // 0xFF00FF goes in as FF 00 FF 00.
    std::string b(40, '\0');
    auto put = [&b](size_t at, uint32_t v, int n) {
        for (int i = 0; i < n; ++i) b[at + size_t(i)] = static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    put(0, 40, 4);
    put(4, static_cast<uint32_t>(w), 4);
    put(8, static_cast<uint32_t>(h), 4);
    put(12, 1, 2);
    put(14, static_cast<uint32_t>(bits), 2);
    put(32, static_cast<uint32_t>(palette.size()), 4);
    for (uint32_t c : palette) b += std::string{char(c & 0xFF), char((c >> 8) & 0xFF), char((c >> 16) & 0xFF), '\0'};
    for (const std::string& row : rows) b += row;
    return b;
}

// Each byte holds two pixels, high nibble first, indexing the palette 0xFF00FF, 0x008000,
// 0x000080. The bottom row 00 10 gives 0, 0, 1 and the top row 12 00 gives 1, 2, 0, so read from
// the top the pixels are 0x008000, 0x000080, 0xFF00FF, then 0xFF00FF twice and 0x008000.
const std::string kDib4 = Dib(3, 2, 4, {0xFF00FF, 0x008000, 0x000080},
                              {std::string("\x00\x10\0\0", 4), std::string("\x12\x00\0\0", 4)});  // bottom row first
// Nine 1-bit pixels from A5 80, highest bit first: 1 0 1 0 0 1 0 1 and then 1, white where the bit
// is set.
const std::string kDib1 = Dib(9, 1, 1, {0x000000, 0xFFFFFF}, {std::string("\xA5\x80\0\0", 4)});
// A negative height stores rows top down; each pixel is blue, green, red, so 00 00 FF is red, and
// each six-byte row is padded to eight.
const std::string kDib24 = Dib(2, -2, 24, {}, {std::string("\x00\x00\xFF\x00\xFF\x00\0\0", 8),
                                               std::string("\xFF\x00\x00\xFF\xFF\xFF\0\0", 8)});
const std::string kDibCut = kDib4.substr(0, kDib4.size() - 2);
const std::string kDibRle = [] {
    std::string d = kDib4;
    d[16] = 2;  // BI_RLE4
    return d;
}();

const ui::headless::ResourceTable kTestResources({
    {"UI_TEST_4BIT", reinterpret_cast<const unsigned char*>(kDib4.data()), kDib4.size()},
    {"UI_TEST_1BIT", reinterpret_cast<const unsigned char*>(kDib1.data()), kDib1.size()},
    {"ui_test_24bit", reinterpret_cast<const unsigned char*>(kDib24.data()), kDib24.size()},
    {"UI_TEST_CUT", reinterpret_cast<const unsigned char*>(kDibCut.data()), kDibCut.size()},
    {"UI_TEST_RLE", reinterpret_cast<const unsigned char*>(kDibRle.data()), kDibRle.size()},
});

// Some lookups differ in case from the table's names, ui_test_24bit being found as UI_TEST_24BIT,
// and ResourceName keeps the name as it was asked for.
TEST_F(Pictures, BitmapResourcesAreFoundByNameAndDecodedIntoTopDownPixels) {
    struct Case {
        const char* name;
        int w, h;
        std::vector<uint32_t> pixels;  // rows from the top
    };
    const Case cases[] = {
        {"ui_test_4bit", 3, 2, {0xFF008000, 0xFF000080, 0xFFFF00FF, 0xFFFF00FF, 0xFFFF00FF, 0xFF008000}},
        {"UI_TEST_1BIT", 9, 1, {0xFFFFFFFF, 0xFF000000, 0xFFFFFFFF, 0xFF000000, 0xFF000000, 0xFFFFFFFF, 0xFF000000,
                                0xFFFFFFFF, 0xFFFFFFFF}},
        {"UI_TEST_24BIT", 2, 2, {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF}},
    };
    for (const Case& c : cases) {
        ui::Picture p;
        p.LoadFromResourceName(c.name);
        EXPECT_EQ(p.GetFormat(), ui::Picture::Format::Bitmap) << c.name;
        EXPECT_EQ(p.ResourceName(), c.name);
        EXPECT_EQ(p.FileName(), "");
        EXPECT_EQ(p.Width(), c.w) << c.name;
        EXPECT_EQ(p.Height(), c.h) << c.name;
        EXPECT_EQ(p.Pixels(), c.pixels) << c.name;
    }
}

// A missing name throws ResourceNotFound with its own message, a cut or RLE-compressed bitmap
// throws InvalidGraphic, and each leaves the loaded resource name and pixel buffer in place.
TEST_F(Pictures, AMissingOrBadResourceLeavesThePictureAsItWas) {
    ui::Picture p;
    p.LoadFromResourceName("UI_TEST_4BIT");
    const uint32_t* pixels = p.Pixels().data();
    try {
        p.LoadFromResourceName("UI_TEST_NONE");
        ADD_FAILURE() << "no error";
    } catch (const ui::ResourceNotFound& e) {
        EXPECT_STREQ(e.what(), "Resource UI_TEST_NONE not found");
    }
    EXPECT_THROW(p.LoadFromResourceName("UI_TEST_CUT"), ui::InvalidGraphic);
    EXPECT_THROW(p.LoadFromResourceName("UI_TEST_RLE"), ui::InvalidGraphic);
    EXPECT_EQ(p.ResourceName(), "UI_TEST_4BIT");
    EXPECT_EQ(p.Pixels().data(), pixels);
    // A copy keeps where the picture came from; a file replaces it.
    ui::Picture copy = p;
    EXPECT_EQ(copy.ResourceName(), "UI_TEST_4BIT");
    // Loading a file clears the resource name; a Bmp file has no pixel rows, so the pixels end up
    // empty.
    p.LoadFromFile(Write("ui_pic_after.bmp", Bmp(5, 5)));
    EXPECT_EQ(p.ResourceName(), "");
    EXPECT_TRUE(p.Pixels().empty());
}

// ---- drag and drop ----

TEST_F(Controls, DroppingAKnobOnTheFrameRunsTheDropBeforeTheEndOfTheDrag) {
    // The frame's left edge is 21 and the drop at 140 is clamped to 100, so the knob lands at 121,
    // 100 from the frame. OnDragDrop runs before OnEndDrag, which already sees the moved knob.
    auto* f = ShownForm(app);
    auto* frame = f->Make<ui::Image>(f);
    frame->SetName("Image1");
    frame->SetBounds(21, 0, 120, 20);
    auto* knob = f->Make<ui::Image>(f);
    knob->SetName("Image2");
    for (ui::Image* i : {frame, knob}) {
        i->SetDragMode(ui::DragMode::Automatic);
        i->OnDragOver = [](ui::Object*, ui::Object*, int, int, bool& accept) { accept = true; };
    }
    frame->OnDragDrop = [&](ui::Object* sender, ui::Object* source, int x, int) {
        log.push_back("drop at " + std::to_string(x));
        auto* dropped = static_cast<ui::Control*>(source);
        if (dropped->Name() != "Image1") dropped->SetLeft(frame->Left() + std::clamp(x, 20, 100));
        EXPECT_EQ(sender, frame);
    };
    knob->OnEndDrag = [&](ui::Object*, ui::Object* target, int, int) {
        log.push_back(std::string("end on ") + (target != nullptr ? static_cast<ui::Control*>(target)->Name() : "nothing"));
        log.push_back("offset " + std::to_string(knob->Left() - frame->Left()));
    };
    host.Drag(*knob, frame, 140, 5);
    EXPECT_EQ(log, (std::vector<std::string>{"drop at 140", "end on Image1", "offset 100"}));

    // Dropped where nobody accepts: no drop, the end of the drag still runs.
    log.clear();
    auto* label = f->Make<ui::Label>(f);
    // The label has no OnDragOver to accept, so the drop is skipped, the end of the drag sees no
    // target and the drag source is cleared afterwards.
    host.Drag(*knob, label, 3, 3);
    EXPECT_EQ(log, (std::vector<std::string>{"end on nothing", "offset 100"}));
    EXPECT_EQ(app.DragSource(), nullptr);
}

TEST_F(Controls, DragOverCanRefuse) {
    auto* f = ShownForm(app);
    auto* source = f->Make<ui::Image>(f);
    auto* target = f->Make<ui::Panel>(f);
    int drops = 0;
    // Only points left of 10 are accepted, so the drop at 50 is refused and the one at 5 reaches
    // OnDragDrop.
    target->OnDragOver = [](ui::Object*, ui::Object*, int x, int, bool& accept) { accept = x < 10; };
    target->OnDragDrop = [&](ui::Object*, ui::Object*, int, int) { ++drops; };
    host.Drag(*source, target, 50, 0);  // manual drag mode: begun by the program's BeginDrag
    EXPECT_EQ(drops, 0);
    host.Drag(*source, target, 5, 0);
    EXPECT_EQ(drops, 1);
}

// The splitter sits after the left-aligned panel of width 241 and before the client panel, which
// starts at 241 + 6 = 247. Moving it by 50 widens the panel to 291 and the client then starts at
// 297; moving it by -1000 stops the panel at MinSize, and OnMoved runs for both moves.
TEST_F(Controls, SplitterResizesTheControlBeforeIt) {
    auto* f = app.CreateForm<ui::Form>();
    f->SetBorderStyle(ui::FormBorderStyle::None);
    f->SetBounds(0, 0, 600, 400);
    auto* left = f->Make<ui::Panel>(f);
    left->SetWidth(241);
    left->SetAlign(ui::AlignMode::Left);
    auto* split = f->Make<ui::Splitter>(f);
    split->SetLeft(241);
    split->SetWidth(6);
    auto* rest = f->Make<ui::Panel>(f);
    rest->SetAlign(ui::AlignMode::Client);
    EXPECT_EQ(split->Left(), 241);
    EXPECT_EQ(rest->Left(), 247);
    int moved = 0;
    split->OnMoved = [&](ui::Object*) { ++moved; };
    split->MoveBy(50);
    EXPECT_EQ(left->Width(), 291);
    EXPECT_EQ(split->Left(), 291);
    EXPECT_EQ(rest->BoundsRect(), (ui::Rect{297, 0, 600, 400}));
    split->MoveBy(-1000);
    EXPECT_EQ(left->Width(), split->MinSize());
    EXPECT_EQ(moved, 2);
}

// Destroying the button through its owner removes it from both the component list and the child
// controls.
TEST_F(Controls, ComponentsAreFoundByNameAndFreedWithTheirOwner) {
    auto* f = app.CreateForm<ui::Form>();
    auto* b = f->Make<ui::SpeedButton>(f);
    b->SetName("SpeedButton12");
    EXPECT_EQ(f->FindComponent("SpeedButton12"), b);
    EXPECT_EQ(f->FindComponent("none"), nullptr);
    f->DestroyComponent(b);
    EXPECT_EQ(f->ComponentCount(), 0);
    EXPECT_TRUE(f->Controls().empty());
}

}  // namespace
