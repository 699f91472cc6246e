/*
 * Tests the sign-in dialog Twordfriend as the start-up shows it modally. Each test arranges
 * learner folders, and Run then hands the lambda to the host so it drives the dialog while it is
 * on screen. The checks after Run see what the dialog left in LearnerName, ReturningLearner and
 * the program folder. media::headless::Finish ends the intro video, which is what unlocks the
 * dialog in most tests. The parameterised suites cover closing by the system, names that register,
 * names that are refused, and the layout for several screen sizes.
 */
#include "TrainerTest.h"

namespace {

// The dialog as the main window runs it; each test acts as the learner inside `act`.
class SignIn : public TrainerTest {
protected:
    // The handler must be registered before Start, because Start shows the dialog modally and
    // returns only once it closes. act is captured by value, so the lambda keeps its own copy
    // after Run returns.
    void Run(std::function<void(Twordfriend&)> act) {
        host.OnModal<Twordfriend>([act](Twordfriend& dialog) { act(dialog); });
        Start();
    }
    // The directory entries and the two slider bitmaps are filtered out and the rest sorted, so
    // the result does not depend on listing order. A result of just mivu.avi proves that no
    // learner folder or file was created.
    std::vector<std::string> ProgramFolderNames() const {
        std::vector<std::string> names;
        for (const base::FoundFile& f : base::ListFolder(Path("*.*"), base::faAnyFile))
            // Left out: the slider pictures that the fixture puts into every program folder.
            if (f.name != "." && f.name != ".." && f.name != "volumebit.bmp" && f.name != "volumeframen.bmp")
                names.push_back(f.name);
        std::sort(names.begin(), names.end());
        return names;
    }
    // All four conditions must hold together: the name box is read-only and all three buttons are
    // hidden.
    static bool Locked(const Twordfriend& d) {
        return d.Edit1->ReadOnly() && !d.SbOpen1->Visible() && !d.SBfriend->Visible() && !d.SBclose->Visible();
    }
    // This is the exact opposite on every one of the same four controls, so a dialog halfway
    // between the two states satisfies neither check.
    static bool Unlocked(const Twordfriend& d) {
        return !d.Edit1->ReadOnly() && d.SbOpen1->Visible() && d.SBfriend->Visible() && d.SBclose->Visible();
    }
};

// Typing, Return and all three buttons pressed while the video plays must leave no text, no date
// caption and no box. After Finish, the same typing plus Return signs Tom in.
TEST_F(SignIn, WhileTheVideoPlaysNothingCanBeTypedOrPressedThenItsEndUnlocks) {
    AddLearner("Tom", "A\r\n", "", "");  // something to browse: no message after the sign-in
    Run([this](Twordfriend& d) {
        EXPECT_TRUE(Locked(d));
        EXPECT_TRUE(d.Edit1->Focused());
        host.TypeText("Tom");
        host.PressKey(ui::kKeyReturn);
        d.SbOpen1->Click();
        d.SBfriend->Click();
        d.SBclose->Click();
        EXPECT_EQ(d.Edit1->Text(), "");
        EXPECT_EQ(d.Label2->Caption(), "");
        EXPECT_TRUE(d.Visible());
        EXPECT_TRUE(host.Boxes().empty());

        // The date caption appears only with the video's end, together with the unlock.
        media::headless::Finish(*d.MyPlayer1);
        EXPECT_TRUE(Unlocked(d));
        // Monday 4 March 2024, 09:00 on the virtual clock.
        EXPECT_EQ(d.Label2->Caption(), " 日期/时间： 2024年3月4日,  星期一,  09:00 AM");
        host.TypeText("Tom");
        host.PressKey(ui::kKeyReturn);  // acts as "开始学习"
        EXPECT_EQ(d.Edit1->Text(), "Tom");
    });
    // True here shows that Return took the path of an existing learner.
    EXPECT_TRUE(ReturningLearner);
    EXPECT_EQ(LearnerName, "Tom");
    EXPECT_TRUE(host.Boxes().empty());
}

// With an 8000 ms playing time, 7999 ms leaves the dialog locked and the next millisecond unlocks
// it, so the end comes neither a tick early nor a tick late.
TEST_F(SignIn, TheVideoEndsByItselfAfterItsPlayingTime) {
    media::headless::SetPlayDuration(8000);
    Run([this](Twordfriend& d) {
        host.Advance(7999);
        EXPECT_TRUE(Locked(d));
        host.Advance(1);
        EXPECT_TRUE(Unlocked(d));
        d.SBclose->Click();
    });
    // SBclose after the unlock ends the whole program.
    EXPECT_TRUE(app.Terminated());
}

// Without the video file, the player is still asked to open it, but no error box appears and the
// dialog unlocks with its date shown at once.
TEST_F(SignIn, WithoutTheVideoTheDialogUnlocksAtOnce) {
    base::RemoveFile(Path("mivu.avi"));
    Run([](Twordfriend& d) {
        EXPECT_TRUE(Unlocked(d));
        EXPECT_NE(d.Label2->Caption(), "");
        d.SBclose->Click();
    });
    EXPECT_TRUE(host.Boxes().empty());
    EXPECT_EQ(media::headless::Log(), (std::vector<std::string>{"Open MyPlayer1 mivu.avi"}));
}

// With nothing typed, both buttons and Return leave the dialog open without a box, and nothing is
// added to the program folder.
TEST_F(SignIn, AnEmptyNameDoesNothing) {
    Run([this](Twordfriend& d) {
        media::headless::Finish(*d.MyPlayer1);
        d.SbOpen1->Click();
        d.SBfriend->Click();
        host.PressKey(ui::kKeyReturn);
        EXPECT_TRUE(d.Visible());
        EXPECT_TRUE(host.Boxes().empty());
        d.SBclose->Click();
    });
    EXPECT_EQ(ProgramFolderNames(), (std::vector<std::string>{"mivu.avi"}));
}

// An unknown name on the start button gives one OK box and keeps the dialog open. The name already
// sits in LearnerName, but no folder exists until the register button creates one with three empty
// lists.
TEST_F(SignIn, AnUnknownNameIsWelcomedAndCanThenRegister) {
    Run([this](Twordfriend& d) {
        media::headless::Finish(*d.MyPlayer1);
        host.TypeText("Bob");
        d.SbOpen1->Click();
        ASSERT_EQ(host.Boxes().size(), 1u);
        EXPECT_EQ(host.Boxes()[0].text,
                  "欢迎您和我学英语，\r\n\r\n    在我的印象中没有见过您的名字。 \r\n\r\n    做个新朋友吧！");
        EXPECT_EQ(host.Boxes()[0].caption, " Tarvelo");
        EXPECT_EQ(host.Boxes()[0].flags, ui::kMbOk);
        EXPECT_TRUE(d.Visible());
        EXPECT_EQ(LearnerName, "Bob");  // kept until the next press
        EXPECT_FALSE(Exists("Bob"));
        d.SBfriend->Click();
    });
    EXPECT_EQ(LearnerName, "Bob");
    EXPECT_FALSE(ReturningLearner);
    for (int list = 1; list <= 3; ++list) EXPECT_EQ(ListFile("Bob", list), "");
}

// The dialog closed by the system (Alt+F4) rather than by one of its buttons acts as "再  见 !",
// whatever was typed or pressed before.
struct SystemCloseCase {
    const char* name;
    // Whether Finish ends the video before the name is typed.
    bool video_ended;
    bool start_pressed;  // "开始学习" refused the name first
};

class SystemClose : public SignIn, public ::testing::WithParamInterface<SystemCloseCase> {};

// ClearBoxes drops any refusal box from the start press, so the empty-box check afterwards covers
// only the close itself.
TEST_P(SystemClose, EndsTheProgramWithNobodySignedIn) {
    const SystemCloseCase& c = GetParam();
    Run([this, &c](Twordfriend& d) {
        if (c.video_ended) media::headless::Finish(*d.MyPlayer1);
        host.TypeText("Bob");
        if (c.start_pressed) d.SbOpen1->Click();
        host.ClearBoxes();
        d.Close();
    });
    EXPECT_EQ(LearnerName, "");
    EXPECT_FALSE(ReturningLearner);
    EXPECT_TRUE(app.Terminated());
    EXPECT_TRUE(host.Boxes().empty());
    EXPECT_EQ(ProgramFolderNames(), (std::vector<std::string>{"mivu.avi"}));
}

// Each case is named after its name field.
INSTANTIATE_TEST_SUITE_P(Closes, SystemClose,
                         ::testing::Values(SystemCloseCase{"WhileTheVideoPlays", false, false},
                                           SystemCloseCase{"WithATypedName", true, false},
                                           SystemCloseCase{"AfterARefusedStart", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Registering an existing name shows the refusal box and leaves all three of Tom's lists as they
// were. Closing afterwards empties LearnerName again.
TEST_F(SignIn, ARegisteredNameCannotRegisterAgain) {
    AddLearner("Tom", "A\r\n", "B\r\n", "C\r\n");
    Run([this](Twordfriend& d) {
        media::headless::Finish(*d.MyPlayer1);
        host.TypeText("Tom");
        d.SBfriend->Click();
        ASSERT_EQ(host.Boxes().size(), 1u);
        EXPECT_EQ(host.Boxes()[0].text, "您和我的老朋友同名。\r\n\r\n    这样不行，你得另起一个名字!  \r\n\r\n    谢谢！");
        EXPECT_TRUE(d.Visible());
        d.SBclose->Click();
    });
    EXPECT_EQ(ListFile("Tom", 1) + ListFile("Tom", 2) + ListFile("Tom", 3), "A\r\nB\r\nC\r\n");
    EXPECT_EQ(LearnerName, "");
}

class Registration : public SignIn, public ::testing::WithParamInterface<std::string> {};

// SignInAs sets the dialog's answer in advance, so Start goes through sign-in with no handler. The
// folder must carry the name exactly as typed, inner and leading blanks included.
TEST_P(Registration, CreatesTheFolderNamedAsTypedWithThreeEmptyFiles) {
    const std::string name = GetParam();
    Write("Ebook.txt", "");  // the word-bank screen that opens next reads it
    SignInAs(name, Press::NewFriend);
    Start();
    EXPECT_EQ(LearnerName, name);
    EXPECT_TRUE(base::DirectoryExists(Path(name)));
    for (int list = 1; list <= 3; ++list) EXPECT_EQ(ListFile(name, list), "");
    EXPECT_TRUE(host.Boxes().empty());
}

// The cases are named by index because several of the names hold characters that a test name
// cannot contain.
INSTANTIATE_TEST_SUITE_P(Names, Registration,
                         ::testing::Values("Tom", "Ann  Lee", " Ann", "小明", std::string("\x81\x5C") + "风"),
                         [](const auto& info) { return "Name" + std::to_string(info.index); });

// Registration fails inside an existing Ann folder: exactly one error box appears, the dialog
// stays, and no list file is left behind.
TEST_F(SignIn, AFolderThatCannotBeCreatedEndsInTheErrorBoxAndTheDialogStays) {
    base::CreateDir(Path("Ann"));  // a folder without a "1.bm"
    Run([this](Twordfriend& d) {
        media::headless::Finish(*d.MyPlayer1);
        host.TypeText("Ann");
        d.SBfriend->Click();
        EXPECT_EQ(host.Errors().size(), 1u);
        EXPECT_TRUE(d.Visible());
        d.SBclose->Click();
    });
    EXPECT_FALSE(Exists("Ann\\Ann1.bm"));
}

class RefusedNames : public SignIn, public ::testing::WithParamInterface<std::string> {};

// Each name is tried on both buttons in turn, and each press must give exactly one message box
// whose text begins with the refusal line; rfind at position 0 tests for that prefix.
TEST_P(RefusedNames, AreRefusedWithAMessageAndNothingIsCreated) {
    AddLearner("Eve", "E\r\n", "", "");
    Run([this](Twordfriend& d) {
        media::headless::Finish(*d.MyPlayer1);
        d.Edit1->SetText(GetParam());
        for (ui::SpeedButton* press : {d.SbOpen1, d.SBfriend}) {
            host.ClearBoxes();
            press->Click();
            ASSERT_EQ(host.Boxes().size(), 1u);
            EXPECT_EQ(host.Boxes()[0].kind, ui::BoxKind::Message);
            EXPECT_EQ(host.Boxes()[0].text.rfind("这个名字不能用作您的文件夹名。", 0), 0u);
            EXPECT_TRUE(d.Visible());
            EXPECT_EQ(LearnerName, "");
        }
        d.SBclose->Click();
    });
    // Only Eve's folder stands beside the video, so neither button created or touched a folder.
    EXPECT_EQ(ProgramFolderNames(), (std::vector<std::string>{"Eve", "mivu.avi"}));
    EXPECT_FALSE(ReturningLearner);
}

// "..\Eve" would sign in as the learner Eve of the folder above, ".\Eve" as Eve herself;
// registering "COM" or "lpt" would open the device COM1 or LPT1 and leave a folder behind.
INSTANTIATE_TEST_SUITE_P(Names, RefusedNames, ::testing::Values("..\\Eve", ".\\Eve", "..", "CON", "a:b", "x?", "Eve ", "COM",
                                                                 "lpt"),
                         [](const auto& info) { return "Name" + std::to_string(info.index); });

// The last three fields are the expected left edge of Panel1 and the expected left and top of
// LabAdvert.
struct ScreenCase {
    int width, height;
    int panel_left, advert_left, advert_top;
};

class SignInLayout : public SignIn, public ::testing::WithParamInterface<ScreenCase> {};

// The table follows panel_left = (width−400)/2−5, advert_left = (width−549)/2−10 and advert_top =
// height−60, using integer halving. For 801×601 this gives 401/2 = 200 → 195, 252/2 = 126 → 116,
// and 601−60 = 541.
TEST_P(SignInLayout, PlacesThePanelAndTheNoticeFromTheScreenSize) {
    const ScreenCase& c = GetParam();
    host.SetScreenSize(c.width, c.height);
    Run([&c](Twordfriend& d) {
        EXPECT_EQ(d.BoundsRect(), (ui::Rect{0, 0, c.width, c.height}));
        EXPECT_EQ(d.Panel1->BoundsRect(), (ui::Rect{c.panel_left, 0, c.panel_left + 400, 420}));
        EXPECT_EQ(d.LabAdvert->BoundsRect(), (ui::Rect{c.advert_left, c.advert_top, c.advert_left + 549, c.advert_top + 50}));
        media::headless::Finish(*d.MyPlayer1);
        d.SBclose->Click();
    });
}

INSTANTIATE_TEST_SUITE_P(Screens, SignInLayout,
                         ::testing::Values(ScreenCase{1024, 768, 307, 227, 708}, ScreenCase{1280, 1024, 435, 355, 964},
                                           ScreenCase{801, 601, 195, 116, 541}));

}  // namespace
