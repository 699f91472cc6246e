/*
 * Checks the trainer's main window through the headless host: the ways of closing it and the list
 * files they save, the Yes/No box when that save fails, Esc while a study screen holds the
 * keyboard, the window's captions, hints, glyphs, size and timers, whether the end of a play
 * rearms Timer2, and the colour cycle. The MainWindow fixture signs Tom in with one line in each
 * of three lists, starts the program and then adds one entry to Tcalreadymastery1 in memory only.
 * A test can therefore tell that a save ran by finding that entry in list file 2. Timers fire only
 * when a test calls host.Advance, so every time-driven step is set off explicitly.
 */
#include "Glyphs.h"
#include "TrainerTest.h"
#include "trainer/ColorCycle.h"

namespace {

// Tom, a returning learner, signed in and at work.
class MainWindow : public TrainerTest {
protected:
    void SetUp() override {
        AddLearner("Tom", "A\r\n", "B\r\n", "C\r\n");
        SignInAs("Tom");
        Start();
        ASSERT_FALSE(app.Terminated());
        // The entry is not on disk yet; list file 2 holds it only after a close has saved the
        // lists.
        WordForm1->Tcalreadymastery1->Items().Add("new[nju:]adj.新的");
    }
};

// A named way of closing the window. It is a plain function pointer, so only lambdas without
// captures fit, and each gets the host whether or not it uses it.
struct CloseCase {
    const char* name;
    void (*close)(ui::headless::Host& host);
};

// Lets gtest print a case by its name in failure output instead of its raw bytes.
void PrintTo(const CloseCase& c, std::ostream* os) { *os << c.name; }

class ClosingWays : public MainWindow, public ::testing::WithParamInterface<CloseCase> {};

// List files 1 and 3 are unchanged, and list file 2 has the entry added at set-up after its "B"
// line. This shows the whole save ran before the program ended.
TEST_P(ClosingWays, EndTheProgramAfterSavingTheLists) {
    GetParam().close(host);
    EXPECT_TRUE(app.Terminated());
    EXPECT_EQ(ListFile("Tom", 1), "A\r\n");
    EXPECT_EQ(ListFile("Tom", 2), "B\r\nnew[nju:]adj.新的\r\n");
    EXPECT_EQ(ListFile("Tom", 3), "C\r\n");
}

// The last argument names each generated test after its case, for example
// Table/ClosingWays.CloseButton.
INSTANTIATE_TEST_SUITE_P(
    Table, ClosingWays,
    ::testing::Values(CloseCase{"CloseButton", [](ui::headless::Host&) { Wordmemory->Formclose1->Click(); }},
                      CloseCase{"EscToTheMainWindow", [](ui::headless::Host& host) { host.PressKey(ui::kKeyEscape); }},
                      CloseCase{"SystemClose", [](ui::headless::Host&) { Wordmemory->Close(); }}),
    [](const auto& info) { return std::string(info.param.name); });

// The learner's folder is gone when the window closes: the save cannot write Tom1.bm.
class FailedSaveAtClose : public MainWindow {
protected:
    // Deletes the three list files and then the folder itself, so the save at close has nowhere to
    // write Tom1.bm.
    void RemoveLearnerFolder() {
        for (int list = 1; list <= 3; ++list) ASSERT_TRUE(base::RemoveFile(Path("Tom\\Tom" + std::to_string(list) + ".bm")));
        ASSERT_TRUE(base::RemoveDir(Path("Tom")));
    }
    // Answers every message box that follows with the given button ID, so a close that asks a
    // question needs no user.
    void Answer(int button) {
        host.OnMessageBox([button](const ui::headless::BoxRecord&) { return button; });
    }
};

// Exactly one box is expected for the whole close. It must name the first list file and no
// temporary file, end with the quit question, carry the application title with its leading space
// and offer Yes/No. Answering Yes ends the program without creating the folder again.
TEST_F(FailedSaveAtClose, NamesTheListFileAndYesEndsTheProgramWithoutWriting) {
    RemoveLearnerFolder();
    Answer(ui::kIdYes);
    Wordmemory->Formclose1->Click();
    ASSERT_EQ(host.Boxes().size(), 1u);
    const ui::headless::BoxRecord& box = host.Boxes()[0];
    // rfind with start position 0 can only match at offset 0, so this is a starts-with check.
    EXPECT_EQ(box.text.rfind("Cannot create file \"" + Path("Tom\\Tom1.bm") + "\". ", 0), 0u) << box.text;
    EXPECT_EQ(box.text.find(".tmp"), std::string::npos);
    EXPECT_EQ(box.text.substr(box.text.size() - std::string(kSaveFailedQuitText).size()), kSaveFailedQuitText);
    EXPECT_EQ(box.caption, " Tarvelo");
    EXPECT_EQ(box.flags & ui::kMbButtonsMask, static_cast<unsigned>(ui::kMbYesNo));
    EXPECT_TRUE(app.Terminated());
    EXPECT_FALSE(base::DirectoryExists(Path("Tom")));
}

// Answering No keeps the program running. Once the folder exists again, a later close writes the
// lists and shows no box.
TEST_F(FailedSaveAtClose, NoKeepsTheWindowAndALaterCloseSavesOnceTheFolderIsBack) {
    RemoveLearnerFolder();
    Answer(ui::kIdNo);
    host.PressKey(ui::kKeyEscape);
    EXPECT_EQ(host.Boxes().size(), 1u);
    EXPECT_FALSE(app.Terminated());

    // ClearBoxes drops the first close's record, so the emptiness check below sees only this
    // second close.
    ASSERT_TRUE(base::CreateDir(Path("Tom")));
    host.ClearBoxes();
    Wordmemory->Close();
    EXPECT_TRUE(host.Boxes().empty());
    EXPECT_TRUE(app.Terminated());
    EXPECT_EQ(ListFile("Tom", 2), "B\r\nnew[nju:]adj.新的\r\n");
}

// Builds a borderless, maximised form with an edit box inside Panel1, the way the study screens
// are placed. Esc pressed in that edit must neither end the program nor save, and list file 2
// still holding only "B" proves no save ran.
TEST_F(MainWindow, EscInAStudyScreensControlDoesNotClose) {
    // A screen of the kind the study screens are: placed in Panel1, with an edit box.
    auto* screen = app.CreateForm<ui::Form>();
    screen->SetBorderStyle(ui::FormBorderStyle::None);
    screen->SetWindowState(ui::WindowState::Maximized);
    screen->SetParent(Wordmemory->Panel1);
    auto* edit = screen->Make<ui::Edit>(screen);
    screen->Show();
    edit->SetFocus();
    host.PressKey(ui::kKeyEscape);
    EXPECT_FALSE(app.Terminated());
    EXPECT_EQ(ListFile("Tom", 2), "B\r\n");

    // With the screen hidden, the same Esc reaches the main window and closes it.
    screen->Hide();  // the focus goes back to the main window itself
    host.PressKey(ui::kKeyEscape);
    EXPECT_TRUE(app.Terminated());
}

// The application title has a leading space and the window caption has none. Only the first button
// has a hint.
TEST_F(MainWindow, DesignOfTheWindowAndItsButtons) {
    EXPECT_EQ(app.Title(), " Tarvelo");
    EXPECT_EQ(app.MainForm(), Wordmemory);
    EXPECT_EQ(Wordmemory->Caption(), "Tarvelo");
    EXPECT_EQ(Wordmemory->Color(), ui::kBlack);  // the browse of the start-up set it
    EXPECT_EQ(Wordmemory->BoundsRect(), (ui::Rect{0, 0, 1024, 768}));
    std::vector<std::string> captions, hints;
    for (ui::SpeedButton* b : {Wordmemory->Btfollow, Wordmemory->btrecordword, Wordmemory->lookword,
                               Wordmemory->closelookword, Wordmemory->SpeedButton9, Wordmemory->BtSelectTest1,
                               Wordmemory->SpeedButton12, Wordmemory->SpeedButton13, Wordmemory->SpeedButton1,
                               Wordmemory->SpeedButton11}) {
        captions.push_back(b->Caption());
        hints.push_back(b->Hint());
    }
    EXPECT_EQ(captions, (std::vector<std::string>{"跟读速记(&S)", "录音跟读(&D)", "浏览跟读(&F)", "词句查看(&T)",
                                                  "输入测试(&w)", "选择测试(&C)", "词库设置(&K)", "学习内容(&G)",
                                                  "音标学习(&P)", "声音还原(&V)"}));
    EXPECT_EQ(hints, (std::vector<std::string>{"开始这次学习", "", "", "", "", "", "", "", "", ""}));
    EXPECT_EQ(Wordmemory->Label1->Caption(), "请选择您需要的学习方式。");
    EXPECT_EQ(Wordmemory->Lbtimecount->Caption(), "学习时间15分钟");
    EXPECT_EQ(Wordmemory->LBnewword->Caption(), "新学单词量000个");
    // The close button sits 28 pixels from the right edge: 1024 - 28 = 996.
    EXPECT_EQ(Wordmemory->Formclose1->Left(), 1024 - 28);
    // The accelerator of a button clicks it, as long as the main window has the keyboard.
    host.PressKey('G', ui::kAlt);
    // Alt+G is the accelerator of "学习内容(&G)", which is SpeedButton13, and its click shows
    // WordForm1.
    EXPECT_TRUE(WordForm1->Visible());
}

// Each of the ten buttons must carry its own named glyph and leave room for its caption. Comparing
// the state-0 pictures makes sure no two buttons share one.
TEST_F(MainWindow, EachButtonShowsAPictureOfItsOwnInTwoStates) {
    const struct {
        ui::SpeedButton* button;
        const char* glyph;
    } cases[] = {
        {Wordmemory->Btfollow, "GLYPH_DRILL"},         {Wordmemory->btrecordword, "GLYPH_RECORD"},
        {Wordmemory->lookword, "GLYPH_BROWSE"},        {Wordmemory->closelookword, "GLYPH_LOOKUP"},
        {Wordmemory->SpeedButton9, "GLYPH_TYPING"},    {Wordmemory->BtSelectTest1, "GLYPH_CHOICE"},
        {Wordmemory->SpeedButton12, "GLYPH_BANKS"},    {Wordmemory->SpeedButton13, "GLYPH_CONTENT"},
        {Wordmemory->SpeedButton1, "GLYPH_PHONETICS"}, {Wordmemory->SpeedButton11, "GLYPH_SOUNDRESET"},
    };
    std::vector<std::vector<uint32_t>> pictures;
    for (const auto& c : cases) {
        ExpectGlyph(*c.button, c.glyph, 2, 20);
        pictures.push_back(GlyphState(*c.button, 0));
        EXPECT_TRUE(GlyphAndCaptionFit(*c.button)) << c.glyph;
    }
    // After sorting, std::unique returns end() only when no two neighbours are equal, so all ten
    // pictures differ.
    std::sort(pictures.begin(), pictures.end());
    EXPECT_EQ(std::unique(pictures.begin(), pictures.end()), pictures.end()) << "ten different pictures";
}

// The close button keeps its 28-pixel offset at a new width: 1280 - 28 = 1252.
TEST_F(MainWindow, ResizeKeepsTheCloseButtonAtTheRightEdge) {
    Wordmemory->SetBounds(0, 0, 1280, 1024);
    EXPECT_EQ(Wordmemory->Formclose1->Left(), 1252);
}

// Timer1 drives the colour cycle and is off at start, while Timer2 has been set to a 1 ms interval
// by the start-up browse. Timer3 polls every 1000 ms.
TEST_F(MainWindow, TimersAsDesignedAndThePollStopsOnceTheEngineIsFoundSilent) {
    EXPECT_EQ(Wordmemory->Timer1->Interval(), 1500);
    EXPECT_FALSE(Wordmemory->Timer1->Enabled());
    // The start-up's browse has armed Timer2 for its first step.
    EXPECT_EQ(Wordmemory->Timer2->Interval(), 1);
    EXPECT_TRUE(Wordmemory->Timer2->Enabled());
    EXPECT_EQ(Wordmemory->Timer3->Interval(), 1000);
    ASSERT_TRUE(Wordmemory->Timer3->Enabled());
    // The flags claim a sound is playing while nothing plays. One Timer3 tick finds the engine
    // silent, turns itself off and clears SoundPlaying, and the browse's Timer2 stays on.
    SoundPlaying = true;
    BrowseStarted = true;
    host.Advance(1000);
    EXPECT_FALSE(Wordmemory->Timer3->Enabled());
    EXPECT_FALSE(SoundPlaying);
    EXPECT_TRUE(Wordmemory->Timer2->Enabled());  // the browse goes on
}

// The two flags set before a play, and whether Timer2 is expected to be enabled once the play
// ends.
struct NotifyCase {
    bool browse_mode, browse_started, rearmed;
};

class PlayerNotify : public MainWindow, public ::testing::WithParamInterface<NotifyCase> {};

TEST_P(PlayerNotify, TheEndOfAPlayRearmsTheBrowseOnlyWhileItIsInUseAndRunning) {
    Write("w.wav", "sound");
    Wordmemory->Timer2->SetEnabled(false);  // armed by the start-up's browse; watched here alone
    BrowseMode = GetParam().browse_mode;
    BrowseStarted = GetParam().browse_started;
    Wordmemory->MediaPlayer1->SetFileName(Path("w.wav"));
    Wordmemory->MediaPlayer1->Open();
    Wordmemory->MediaPlayer1->Play();
    EXPECT_FALSE(Wordmemory->Timer2->Enabled());
    // Ends the play as the device would, which fires the player's notify. Only the case with both
    // flags true rearms Timer2.
    media::headless::Finish(*Wordmemory->MediaPlayer1);
    EXPECT_EQ(Wordmemory->Timer2->Enabled(), GetParam().rearmed);
}

INSTANTIATE_TEST_SUITE_P(Table, PlayerNotify,
                         ::testing::Values(NotifyCase{true, true, true}, NotifyCase{true, false, false},
                                           NotifyCase{false, true, false}, NotifyCase{false, false, false}));

// ---- the colour cycle ----

struct Rgb3 {
    // Colour components as a triple, so failures print as (r,g,b) rather than as a packed value.
    int r, g, b;
    bool operator==(const Rgb3& o) const { return r == o.r && g == o.g && b == o.b; }
};
std::ostream& operator<<(std::ostream& os, const Rgb3& c) { return os << "(" << c.r << "," << c.g << "," << c.b << ")"; }
// Splits a packed colour into its three components for comparison.
Rgb3 Of(ui::Color c) { return {ui::RedOf(c), ui::GreenOf(c), ui::BlueOf(c)}; }

// Each step paints the labels from the current phases and then advances every phase by 25, so tick
// 1 uses 100, 25, 175 and tick 2 uses 125, 50, 200. The headword has red 225 with green and blue
// from phases 2 and 3. The phonetic and meaning have red 255 and take phases 1, 2 and phases 3, 1.
// A phase of 250 shows as 0, as in tick 4's blue, and tick 11 matches tick 1, so the colours
// repeat every ten steps.
TEST_F(MainWindow, ColourCycleFromTheStartValuesWrapsAt250AndRepeatsEveryTenTicks) {
    ASSERT_EQ((std::vector<int>{ColorPhase1, ColorPhase2, ColorPhase3}), (std::vector<int>{100, 25, 175}));
    auto* card = app.CreateForm<ui::Form>();
    ui::Label* labels[3] = {card->Make<ui::Label>(card), card->Make<ui::Label>(card), card->Make<ui::Label>(card)};
    struct Tick {
        int number;
        Rgb3 headword, phonetic, meaning;
    };
    const Tick expected[] = {
        {1, {225, 25, 175}, {255, 100, 25}, {255, 175, 100}},
        {2, {225, 50, 200}, {255, 125, 50}, {255, 200, 125}},
        {3, {225, 75, 225}, {255, 150, 75}, {255, 225, 150}},
        {4, {225, 100, 0}, {255, 175, 100}, {255, 0, 175}},  // the blue phase reached 250
        {11, {225, 25, 175}, {255, 100, 25}, {255, 175, 100}},
    };
    // Counts the steps already taken, so each row runs only the steps needed to reach its number.
    // Steps 5 to 10 run unchecked before row 11.
    int tick = 0;
    for (const Tick& t : expected) {
        while (tick < t.number) {
            ColorCycleStep(*labels[0], *labels[1], *labels[2]);
            ++tick;
        }
        SCOPED_TRACE("tick " + std::to_string(t.number));
        EXPECT_EQ(Of(labels[0]->Font().Color()), t.headword);
        EXPECT_EQ(Of(labels[1]->Font().Color()), t.phonetic);
        EXPECT_EQ(Of(labels[2]->Font().Color()), t.meaning);
    }
}

// At 1499 ms nothing has changed. At 1500 ms one step has moved the phases to 125, 50, 200.
TEST_F(MainWindow, ColourCycleTicksEvery1500MsAndALaterCycleGoesOnWhereTheLastStopped) {
    Wordmemory->Timer1->SetEnabled(true);
    host.Advance(1499);
    EXPECT_EQ(ColorPhase1, 100);
    host.Advance(1);
    EXPECT_EQ((std::vector<int>{ColorPhase1, ColorPhase2, ColorPhase3}), (std::vector<int>{125, 50, 200}));
    Wordmemory->Timer1->SetEnabled(false);
    // While Timer1 is off, 30 s pass with no step. The two steps of the next 3000 ms then go on
    // from 125, 50, 200 to 175, 100, 250, with no reset to the start values.
    host.Advance(30000);
    Wordmemory->Timer1->SetEnabled(true);
    host.Advance(3000);
    EXPECT_EQ((std::vector<int>{ColorPhase1, ColorPhase2, ColorPhase3}), (std::vector<int>{175, 100, 250}));
    // The next card would show the blue phase of 250 as 0.
    EXPECT_EQ(NextCardColors().headword, ui::Rgb(225, 100, 0));
}

}  // namespace
