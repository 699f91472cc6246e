/*
 * Tests the installer window's rules and steps: probing drive letters for the disc, the default
 * and picked install folders, the ini record writer, showing the window with and without a disc,
 * and loading disc pictures into the pages and button glyphs. It also covers the drawing order
 * over separators, the folder picker, and the last step, which installs the font, makes the links,
 * writes the record and runs the disc's setups. Free functions are called directly. The window
 * tests use the InstallerTest fixture, where `fake` records shell calls as text and `host` records
 * message boxes, errors and folder requests and supplies answers to them.
 */
#include <gtest/gtest.h>

#include "../ui/JpegWriter.h"
#include "SetupTest.h"
#include "base/IniFile.h"
#include "setup/brannock/Brannock.h"

// ProbeDisc asks about each of the ten letters C to L, even after a match, and keeps the highest
// that holds Tarvelo.exe. With D and F both present, F wins. A, B, M and Z lie outside the range,
// so nothing is found. The result is the folder with a trailing backslash, not the exe path.
TEST(InstallerRulesTest, TheDiscProbeTakesTheHighestLetterFromCToL) {
    struct Case {
        std::vector<char> drives;
        std::string found;
    };
    const Case cases[] = {
        {{'D', 'F'}, "F:\\KIRDOVE\\Sarnolet\\"},
        {{'C'}, "C:\\KIRDOVE\\Sarnolet\\"},
        {{'L', 'E'}, "L:\\KIRDOVE\\Sarnolet\\"},
        {{'A', 'B', 'M', 'Z'}, ""},
        {{}, ""},
    };
    for (const Case& c : cases) {
        std::vector<std::string> asked;
        const std::string found = ProbeDisc([&](const std::string& path) {
            asked.push_back(path);
            for (char d : c.drives)
                if (path == std::string(1, d) + ":\\KIRDOVE\\Sarnolet\\Tarvelo.exe") return true;
            return false;
        });
        EXPECT_EQ(found, c.found);
        EXPECT_EQ(asked.size(), 10u);
    }
}

TEST(InstallerRulesTest, DefaultAndPickedInstallFolders) {
    // Only the drive of the Windows folder is kept. "WINDOWS" has none, so the result starts at
    // the backslash.
    EXPECT_EQ(DefaultInstallDir("D:\\WINNT"), "D:\\Program Files\\Sarnolet");
    EXPECT_EQ(DefaultInstallDir("C:\\WINDOWS"), "C:\\Program Files\\Sarnolet");
    EXPECT_EQ(DefaultInstallDir("WINDOWS"), "\\Program Files\\Sarnolet");
    // A picked folder always gets "\\Sarnolet" appended, even when it already ends in Sarnolet,
    // and the backslash is not doubled after a drive root.
    EXPECT_EQ(PickedInstallDir("E:\\"), "E:\\Sarnolet");
    EXPECT_EQ(PickedInstallDir("E:\\Soft"), "E:\\Soft\\Sarnolet");
    EXPECT_EQ(PickedInstallDir("D:\\Sarnolet"), "D:\\Sarnolet\\Sarnolet");
}

TEST(InstallRecordTest, TheThreeKeysAreWrittenIntoWhatTheFileHolds) {
    base_test::TempFolder folder;
    const std::string record = folder / "UEnregister.ini";
    WriteInstallRecord(record, "C:\\Program Files\\Sarnolet", "C:\\Desk\\Tarvelo.lnk", "C:\\Progs\\Pelvanto系列");
    // On a new file the three keys are written in this order under [UserEnregister], each line
    // ending in CRLF.
    EXPECT_EQ(base::ReadFileBytes(record),
              "[UserEnregister]\r\n"
              "RPath=C:\\Program Files\\Sarnolet\r\n"
              "Tdesktop=C:\\Desk\\Tarvelo.lnk\r\n"
              "OPLink=C:\\Progs\\Pelvanto系列\r\n");

    // Written again over a record with content of its own: the keys change in place, the rest stays.
    base::WriteFileBytes(record,
                         "; kept\r\n[Other]\r\nRPath=elsewhere\r\n[UserEnregister]\r\nrpath=old\r\nNote=mine\r\n"
                         "OPLink=old menu\r\n\r\n[Tail]\r\nX=1\r\n");
    // Keys are matched without regard to case and only inside [UserEnregister]. "rpath" keeps its
    // spelling, [Other]'s RPath and the comment stay, Note is kept, and the missing Tdesktop is
    // appended at the end of the section, before the blank line.
    WriteInstallRecord(record, "E:\\Sarnolet", "C:\\Desk\\Tarvelo.lnk", "C:\\Progs\\Pelvanto系列");
    EXPECT_EQ(base::ReadFileBytes(record),
              "; kept\r\n[Other]\r\nRPath=elsewhere\r\n[UserEnregister]\r\nrpath=E:\\Sarnolet\r\nNote=mine\r\n"
              "OPLink=C:\\Progs\\Pelvanto系列\r\nTdesktop=C:\\Desk\\Tarvelo.lnk\r\n\r\n[Tail]\r\nX=1\r\n");
}

TEST_F(InstallerTest, ShowingTheWindowSetsTheDefaultsAndProbesTheDisc) {
    // The install folder and the font target both follow the Windows folder's drive and path.
    fake.windows_dir = "D:\\WINNT";
    CreateBrannockWindow();
    Brannock->Show();
    EXPECT_EQ(Brannock->edtPath->Text(), "D:\\Program Files\\Sarnolet");
    EXPECT_EQ(FontTarget, "D:\\WINNT\\Fonts\\DFHGWPRN.TTF");
    EXPECT_EQ(SourceDir, "F:\\KIRDOVE\\Sarnolet\\");
    EXPECT_EQ(Brannock->PageControl1->ActivePage(), Brannock->TabSheet1);
    EXPECT_TRUE(host.Boxes().empty());
    EXPECT_FALSE(app.Terminated());
    EXPECT_EQ(app.Title(), " Tarvelo 安装程序");
    // This disc folder holds no pictures: the pages go without, and nothing is said.
    for (ui::Image* picture : {Brannock->Image1, Brannock->Image2, Brannock->Image3})
        EXPECT_TRUE(picture->Picture().Empty());
    EXPECT_TRUE(Brannock->SButInstall->Glyph().Empty());
}

namespace {
// A 24-bit BMP of w x h white pixels.
std::string WhiteBitmap(int w, int h) {
    // Each pixel row is rounded up to a multiple of four bytes. For example, w=5 needs 15 bytes
    // and takes 16; w=24 and w=20 are already aligned at 72 and 60.
    const int row = (w * 3 + 3) & ~3;
    std::string b(54, '\0');
    auto put = [&b](size_t at, unsigned v) {
        for (int i = 0; i < 4; ++i) b[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    b[0] = 'B';
    b[1] = 'M';
    // The total file size is the 54-byte header plus the padded rows.
    put(2, static_cast<unsigned>(54 + row * h));
    // The pixel data starts right after the 14-byte file header and the 40-byte info header.
    put(10, 54);
    put(14, 40);
    put(18, static_cast<unsigned>(w));
    // A positive height means bottom-up rows. Compression and the remaining fields stay zero,
    // which means uncompressed.
    put(22, static_cast<unsigned>(h));
    // The byte at 26 is the plane count of one, and the byte at 28 sets 24 bits per pixel.
    b[26] = 1;
    b[28] = 24;
    // Every pixel byte is 0xFF, which makes each pixel white.
    return b + std::string(static_cast<size_t>(row * h), '\xFF');
}
}  // namespace

TEST_F(InstallerTest, ThePagesAndTheirButtonsShowTheDiscPicturesAndBadOnesLeaveThemWithout) {
    Start();
    const std::string jpeg = ui_test::EncodeJpeg(288, 184, [](int x, int y) { return ui_test::Quadrants(x, y, 288, 184); });
    DiscFile(kPagePictureFile, jpeg);
    DiscFile(kGoOnGlyphFile, WhiteBitmap(24, 24));
    DiscFile(kLeaveGlyphFile, WhiteBitmap(20, 22));
    Brannock->LoadPictures(Disc());
    for (ui::Image* picture : {Brannock->Image1, Brannock->Image2, Brannock->Image3}) {
        EXPECT_EQ(picture->Picture().Width(), 288);
        EXPECT_EQ(picture->Picture().Height(), 184);
        // Equal pixel pointers show that all three images share one decoded picture.
        EXPECT_EQ(picture->Picture().Pixels().data(), Brannock->Image1->Picture().Pixels().data());
        // The bounds are fixed at 281x185, whatever the picture's own 288x184 size; the image
        // stretches to them.
        EXPECT_EQ(picture->BoundsRect(), (ui::Rect{232, 72, 232 + 281, 72 + 185}));
        EXPECT_TRUE(picture->Stretch() && picture->Center() && picture->Transparent());
    }
    EXPECT_EQ(Brannock->Image1->Parent(), Brannock->TabSheet2);
    EXPECT_EQ(Brannock->Image3->Parent(), Brannock->TabSheet4);
    EXPECT_EQ(Brannock->Image2->Parent(), Brannock->TabSheet3);
    // The going-on buttons take the 24-wide glyph, and the leaving buttons take the 20-wide one.
    for (ui::SpeedButton* b : {Brannock->SButInstall, Brannock->SpeedButton3, Brannock->SpeedButton4})
        EXPECT_EQ(b->Glyph().Width(), 24) << b->Caption();
    for (ui::SpeedButton* b : {Brannock->SButClose, Brannock->SpeedButton6, Brannock->SpeedButton5})
        EXPECT_EQ(b->Glyph().Width(), 20) << b->Caption();
    // The agreement page's buttons have none.
    EXPECT_TRUE(Brannock->SpeedButton1->Glyph().Empty());
    EXPECT_TRUE(Brannock->SpeedButton2->Glyph().Empty());

    // A cut JPEG, a file of another kind, a missing file: no picture, nothing said.
    const std::string bad[] = {jpeg.substr(0, jpeg.size() - 200), "GIF89a, not a JPEG"};
    for (const std::string& bytes : bad) {
        DiscFile(kPagePictureFile, bytes);
        Brannock->LoadPictures(Disc());
        for (ui::Image* picture : {Brannock->Image1, Brannock->Image2, Brannock->Image3})
            EXPECT_TRUE(picture->Picture().Empty());
        // A bad page picture clears the three images but leaves the button glyphs as they were.
        EXPECT_EQ(Brannock->SpeedButton4->Glyph().Width(), 24);
    }
    base::RemoveFile(Disc() + kGoOnGlyphFile);
    Brannock->LoadPictures(Disc());
    // A missing glyph file clears only the buttons that use it.
    EXPECT_TRUE(Brannock->SButInstall->Glyph().Empty());
    EXPECT_EQ(Brannock->SButClose->Glyph().Width(), 20);
    EXPECT_TRUE(host.Boxes().empty());
    EXPECT_TRUE(host.Errors().empty());
    // After all the failed loads the window still moves to the next page.
    Brannock->SpeedButton1->Click();
    EXPECT_EQ(Brannock->PageControl1->ActivePage(), Brannock->TabSheet2);
}

TEST_F(InstallerTest, WithoutADiscTheUserIsToldBeforeAnyPageIsShownAndTheInstallerEnds) {
    // M lies outside the C-to-L range the probe asks about, so no disc is found.
    DiscFileExists = [](const std::string& path) { return path == "M:\\KIRDOVE\\Sarnolet\\Tarvelo.exe"; };
    CreateBrannockWindow();
    bool shown = true;
    host.OnMessageBox([&shown](const ui::headless::BoxRecord&) {
        // Visibility is recorded at the moment the box appears, to show the box comes before any
        // page.
        shown = Brannock->Visible();
        return ui::kIdOk;
    });
    app.Run();  // the program block's show
    ASSERT_EQ(host.Boxes().size(), 1u);
    EXPECT_EQ(host.Boxes()[0].text, kNoDiscText);
    EXPECT_EQ(host.Boxes()[0].caption, " Tarvelo 安装程序");
    EXPECT_FALSE(shown);
    EXPECT_FALSE(Brannock->Visible());
    EXPECT_TRUE(app.Terminated());
}

// A graphic control is drawn by its page in the page's child order, over what came before it;
// windowed controls lie over all of them. The greyed caption itself sits on the separator at
// 318, hiding the line behind its text, as it is meant to.
TEST_F(InstallerTest, NothingOpaqueLiesOverTheSeparatorsOrTheGreyedCaption) {
    Start();
    auto opaque = [](const ui::Control& c) {
        // A bevel never counts as opaque, a label counts only when it is not transparent, and
        // every other control counts as opaque.
        if (dynamic_cast<const ui::Bevel*>(&c)) return false;
        if (auto* label = dynamic_cast<const ui::Label*>(&c)) return !label->Transparent();
        return true;
    };
    auto overlap = [](const ui::Rect& a, const ui::Rect& b) {
        // The inequalities are strict, so controls that only touch at an edge do not overlap.
        return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
    };
    auto isMark = [](const ui::Control* c) {
        auto* label = dynamic_cast<const ui::Label*>(c);
        // The mark is the disabled label with this exact caption.
        return label && !label->Enabled() && label->Caption() == "Tarvelo 安装";
    };
    for (ui::TabSheet* page : {Brannock->TabSheet1, Brannock->TabSheet2, Brannock->TabSheet3, Brannock->TabSheet4}) {
        const std::vector<ui::Control*>& children = page->Controls();
        int marks = 0;
        for (size_t i = 0; i < children.size(); ++i) {
            const bool mark = isMark(children[i]);
            // Only separators (bevels) and the mark are checked for what covers them.
            if (!mark && !dynamic_cast<ui::Bevel*>(children[i])) continue;
            marks += mark;
            for (size_t j = 0; j < children.size(); ++j) {
                ui::Control* other = children[j];
                // A later sibling draws over an earlier one, and any windowed control lies above
                // every graphic control whatever its place in the order.
                const bool above = j > i || dynamic_cast<ui::WinControl*>(other) != nullptr;
                if (j != i && above && !isMark(other) && opaque(*other) && overlap(other->BoundsRect(), children[i]->BoundsRect()))
                    ADD_FAILURE() << page->Name() << ": " << other->Name() << " " << other->Caption() << " covers "
                                  << (mark ? "the greyed caption" : "a separator") << " at "
                                  << children[i]->BoundsRect().top;
            }
        }
        // Each page must hold exactly one greyed caption.
        EXPECT_EQ(marks, 1) << page->Name();
    }
    EXPECT_TRUE(Brannock->Label7->Transparent());
}

TEST_F(InstallerTest, ThePickerAlwaysEndsTheFolderInSarnolet) {
    Start();
    Brannock->SpeedButton1->Click();
    EXPECT_EQ(Brannock->PageControl1->ActivePage(), Brannock->TabSheet2);
    const std::string before = Brannock->edtPath->Text();
    // No folder handler is set, so the host cancels the request and the field is unchanged.
    Brannock->SButselect->Click();  // no handler: cancelled
    EXPECT_EQ(Brannock->edtPath->Text(), before);
    for (const auto& [chosen, result] : std::vector<std::pair<std::string, std::string>>{
             {"E:\\", "E:\\Sarnolet"}, {"E:\\Soft", "E:\\Soft\\Sarnolet"}, {"D:\\Sarnolet", "D:\\Sarnolet\\Sarnolet"}}) {
        // The init-capture copies `chosen`, because a structured binding cannot be captured by
        // name before C++20.
        host.OnSelectDirectory([chosen = chosen](const ui::headless::FolderRequest&, std::string& folder) {
            folder = chosen;
            return true;
        });
        Brannock->SButselect->Click();
        EXPECT_EQ(Brannock->edtPath->Text(), result);
    }
    EXPECT_EQ(host.FolderRequests().back().caption, "请选择一个搜索路径");
    // An existing folder in the field is offered first.
    Brannock->edtPath->SetText(folder / "disc");
    Brannock->SButselect->Click();
    EXPECT_EQ(host.FolderRequests().back().initial, folder / "disc");
}

TEST_F(InstallerTest, TheLastStepCopiesTheFontLinksWritesTheRecordAndStartsTheSetups) {
    DiscFile("Tarvelo.exe", "exe");
    DiscFile("DFHGWPRN.TTF", "font bytes");
    const std::string target = folder / "Sarnolet";
    Start();
    CopyInto(target);
    // Clearing drops the calls made during the copy, so the list below holds only the last step's
    // calls.
    fake.Clear();
    Brannock->SpeedButton3->Click();
    EXPECT_EQ(Brannock->PageControl1->ActivePage(), Brannock->TabSheet3);
    Brannock->SpeedButton4->Click();

    const std::string menu = fake.programs_dir + "\\Pelvanto系列";
    const std::string exe = target + "\\Tarvelo.exe";
    // The order is: the disc's SPCHAPI.EXE first, then the menu link (which asks for the Programs
    // folder), then the desktop link, the pauses, and MSTTS.EXE last. Both links point at the
    // installed exe and start in the install folder.
    EXPECT_EQ(fake.Calls(), (std::vector<std::string>{
                                "execute open SPCHAPI.EXE [] in " + Disc() + " show 1 owned",
                                "programs",
                                "link " + menu + "\\Tarvelo.lnk -> " + exe + " in " + target + "\\",
                                "desktop",
                                "link " + fake.desktop_dir + "\\Tarvelo.lnk -> " + exe + " in " + target + "\\",
                                "sleep 10",
                                "sleep 100",
                                "execute open MSTTS.EXE [] in " + Disc() + " show 1 owned",
                                "sleep 10",
                            }));
    EXPECT_EQ(base::ReadFileBytes(fake.windows_dir + "\\Fonts\\DFHGWPRN.TTF"), "font bytes");
    EXPECT_TRUE(base::DirectoryExists(menu));
    // The record holds the install folder without a trailing backslash, the desktop link's full
    // path and the menu folder.
    EXPECT_EQ(base::ReadFileBytes(target + "\\UEnregister.ini"),
              "[UserEnregister]\r\nRPath=" + target + "\r\nTdesktop=" + fake.desktop_dir +
                  "\\Tarvelo.lnk\r\nOPLink=" + menu + "\r\n");
    EXPECT_TRUE(app.Terminated());
}

TEST_F(InstallerTest, AnInstalledFontIsLeftAloneAndAFailedStepCanBeRepeated) {
    DiscFile("Tarvelo.exe", "exe");
    DiscFile("DFHGWPRN.TTF", "new font");
    // A font already installed under the Windows folder's Fonts is kept through both attempts.
    base::WriteFileBytes(folder / "WIN\\Fonts\\DFHGWPRN.TTF", "old font");
    Start();
    CopyInto(folder / "Sarnolet");
    Brannock->SpeedButton3->Click();
    fake.Clear();
    fake.fail_links = true;
    Brannock->SpeedButton4->Click();
    EXPECT_EQ(host.Errors().size(), 1u);
    // With link creation failing, the calls stop at "programs": nothing later runs, one error is
    // recorded, the window stays on TabSheet3, and no record is written.
    EXPECT_EQ(fake.Calls(), (std::vector<std::string>{"sleep 10", "programs"}));
    EXPECT_EQ(Brannock->PageControl1->ActivePage(), Brannock->TabSheet3);
    EXPECT_TRUE(Brannock->Visible());
    EXPECT_FALSE(base::FileExists(folder / "Sarnolet\\UEnregister.ini"));

    fake.fail_links = false;
    // Clicking again after the failure completes the step: the record is written and the
    // application ends.
    Brannock->SpeedButton4->Click();
    EXPECT_EQ(base::ReadFileBytes(folder / "WIN\\Fonts\\DFHGWPRN.TTF"), "old font");
    EXPECT_TRUE(base::FileExists(folder / "Sarnolet\\UEnregister.ini"));
    EXPECT_TRUE(app.Terminated());
}
