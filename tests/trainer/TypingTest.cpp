/*
 * Drives the typing screen, which the main window's SpeedButton9 opens into the global
 * MyWriteForm1. The Typing fixture opens the screen, types answers, and plays the part of the fake
 * MediaPlayer1 and the host clock: a right answer plays a sound, and after it ends the next 500 ms
 * tick dictates the next word. Table tests cover the dictation order and list moves for each study
 * mode, how typed text is judged, and a second Enter while a right answer waits. Single tests
 * cover the reveal after a wrong answer, sound lookup, closing mid-sound, the study period running
 * out, and layout.
 */
#include "StudyScreenTest.h"
#include "trainer/MyWriteForm.h"

namespace {

using media::headless::SpokenTexts;

class Typing : public StudyScreenTest {
protected:
    // Must run after the list and StudyMode are set, since opening dictates the first word at
    // once; the ASSERT returns early if no screen was made, leaving test null.
    void Open() {
        Wordmemory->SpeedButton9->Click();
        ASSERT_NE(MyWriteForm1, nullptr);
        test = MyWriteForm1;
    }
    // The text is judged against test->TargetWord when BtNextword2 is clicked, exactly as Enter in
    // the edit box does.
    void Answer(const std::string& text) {
        test->Edit1->SetText(text);
        test->BtNextword2->Click();
    }
    // A right answer, the end of its sound, and the tick that dictates the next word.
    void AnswerRight() {
        // The order matters: the end of the right-answer sound comes first, and only then does the
        // 500 ms tick move to and dictate the next word.
        Answer(test->TargetWord);
        media::headless::Finish(*Wordmemory->MediaPlayer1);
        host.Advance(500);
    }
    // Answers every word right until the test stops; the words dictated, in order.
    std::vector<std::string> RunAllRight() {
        // The loop ends when a message box appears, which is how the test reports its stop; the
        // guard of 20 bounds the loop if no box ever comes.
        for (int guard = 0; guard < 20 && host.Boxes().empty(); ++guard) AnswerRight();
        return SpokenTexts();
    }

    // Null until Open has run; it points at the same object as MyWriteForm1 while the screen
    // lives.
    TMyWriteForm1* test = nullptr;
};

// The mode selects both the list that WordForm1->ListOf returns and StudyMode; dictated is the
// order SpokenTexts records, and left holds the headwords, without brackets, that remain in that
// list.
struct OrderCase {
    int mode;
    std::vector<std::string> list;
    std::vector<std::string> dictated;
    std::vector<std::string> left;  // the chosen list at the end
};

// Used by gtest to name the parameter in failure output, instead of dumping the struct's bytes.
void PrintTo(const OrderCase& c, std::ostream* os) {
    *os << "mode " << c.mode << ", " << c.list.size() << " entries";
}

class Orders : public Typing, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(Orders, EveryAnswerRightDictatesInTheOrderOfTheModeThenReportsTheEmptySelection) {
    const OrderCase& c = GetParam();
    ui::ComboBox* chosen = WordForm1->ListOf(c.mode);
    std::vector<std::string> entries;
    // Each headword w becomes "w[w]n.w", so the headword is the text before '['.
    for (const std::string& w : c.list) entries.push_back(w + "[" + w + "]n." + w);
    SetList(chosen, entries);
    StudyMode = c.mode;
    // The counters are synced to the real list sizes before opening, so the changes checked below
    // count only this run's moves.
    MasteredCount = static_cast<int>(Items(WordForm1->Tcalreadymastery1).size());
    ReviewCount = static_cast<int>(Items(WordForm1->TcreviewCount1).size());
    const int mastered0 = MasteredCount, review0 = ReviewCount;
    Open();

    EXPECT_EQ(RunAllRight(), c.dictated);
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{kEmptySelectionText}));
    std::vector<std::string> left;
    // The headword is cut at '[' to compare with the table's short names.
    for (const std::string& e : Items(chosen)) left.push_back(e.substr(0, e.find('[')));
    EXPECT_EQ(left, c.left);
    const int moved = static_cast<int>(c.dictated.size());
    // Mode 2 leaves the mastered count and its list alone; the other modes add one mastered entry
    // for each dictated word, and only mode 3 also takes that word off the review count.
    if (c.mode == 2) {
        EXPECT_EQ(MasteredCount, mastered0);
    } else {
        EXPECT_EQ(MasteredCount, mastered0 + moved);
        EXPECT_EQ(Wordmemory->LBalreadymastery->Caption(), CounterCaption("已掌握单词", MasteredCount));
    }
    EXPECT_EQ(ReviewCount, c.mode == 3 ? review0 - moved : review0);
}

// Mode 3, traced: A at index 0 is answered and removed, leaving B,C,D; index 1 dictates C, which
// is removed, leaving B,D; index 2 is past the end, so the test stops, leaving B and D.
INSTANTIATE_TEST_SUITE_P(
    Table, Orders,
    ::testing::Values(OrderCase{1, {"A", "B", "C"}, {"A", "B", "C"}, {}},
                      OrderCase{1, {"A", "B", "C", "D"}, {"A", "C", "B", "D"}, {}},
                      OrderCase{2, {"A", "B", "C"}, {"A", "B", "C"}, {"A", "B", "C"}},
                      OrderCase{3, {"A", "B", "C", "D"}, {"A", "C"}, {"B", "D"}}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

// C is dictated and answered right as well, but the mastered list already holds it in another
// letter case, so only A is appended.
TEST_F(Typing, RightAnswersInReviewModeJoinTheMasteredListOnce) {
    SetList(WordForm1->TcreviewCount1, {"A[a]x", "B[b]y", "C[c]z", "D[d]w"});
    SetList(WordForm1->Tcalreadymastery1, {"c[c]z"});  // held already, in another letter case
    StudyMode = 3;
    Open();
    RunAllRight();
    EXPECT_EQ(Items(WordForm1->Tcalreadymastery1), (std::vector<std::string>{"c[c]z", "A[a]x"}));
}

struct JudgeCase {
    const char* typed;
    bool right;
};

void PrintTo(const JudgeCase& c, std::ostream* os) { *os << '"' << c.typed << '"'; }

class Judging : public Typing, public ::testing::WithParamInterface<JudgeCase> {};

// The text is trimmed of leading and trailing blanks and tabs, then compared case-sensitively; a
// right answer waits for its sound and files the entry as mastered, and a wrong one files it for
// review.
TEST_P(Judging, TrimmedTextMustEqualTheHeadwordExactly) {
    SetList(WordForm1->TcNewLearnlist, {"word[wE:d]n.词", "next[nekst]adj.下一个"});
    StudyMode = 1;
    Open();
    Answer(GetParam().typed);
    EXPECT_EQ(WriteTestWaitsSound, GetParam().right);
    EXPECT_EQ(Items(WordForm1->TcreviewCount1).size(), GetParam().right ? 0u : 1u);
    EXPECT_EQ(Items(WordForm1->Tcalreadymastery1).size(), GetParam().right ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Table, Judging,
                         ::testing::Values(JudgeCase{"word", true}, JudgeCase{"  word", true}, JudgeCase{"word \t", true},
                                           JudgeCase{"Word", false}, JudgeCase{"wor", false}, JudgeCase{"w ord", false},
                                           JudgeCase{"", false}),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST_F(Typing, TheStepShowsMeaningAndSoundsTheWordButNeverTheHeadword) {
    // The padded entry shows that TargetWord and CurrentEntry are trimmed, while the meaning label
    // keeps a leading space.
    SetList(WordForm1->TcNewLearnlist, {"  word[wE:d]n.词 ", "x"});
    StudyMode = 1;
    Open();
    EXPECT_EQ(Wordmemory->Color(), 0xFFEEEE);
    EXPECT_EQ(test->Parent(), Wordmemory->Panel1);
    EXPECT_EQ(test->ActiveControl(), test->Edit1);
    EXPECT_EQ(test->TargetWord, "word");
    EXPECT_EQ(test->Edit1->Text(), "");
    EXPECT_EQ(test->Label2->Caption(), "");
    EXPECT_EQ(test->Label3->Caption(), " n.词");
    EXPECT_EQ(CurrentEntry, "word[wE:d]n.词");
    EXPECT_EQ(Wordmemory->Lbtimecount->Caption(), "跟读速记时间余0:15:00");
    // There is no sound index entry here, so the word goes to the speech engine and the media
    // player is never called.
    EXPECT_EQ(SpokenTexts(), (std::vector<std::string>{"word"}));
    EXPECT_TRUE(media::headless::Log().empty());
}

TEST_F(Typing, AWordWithASoundIsPlayedFromTheFolderOfItsFirstLetter) {
    // The sound index maps the headword as written to a file name, and the folder comes from its
    // first letter, here "W", under br.
    SetList(WordForm1->TcNewLearnlist, {"Word[wE:d]n.词", "x"});
    SetSoundIndex("Word=word01.wav\r\n");
    base::CreateDir(Path("br\\W"));
    Write("br\\W\\word01.wav", "RIFF");
    StudyMode = 1;
    Open();
    EXPECT_EQ(media::headless::Log(), (std::vector<std::string>{"Open MediaPlayer1 " + AppDir + "/br/W/word01.wav",
                                                                "Play MediaPlayer1"}));
    EXPECT_TRUE(SpokenTexts().empty());
}

// A word the index names but whose file is missing gives one error, after the meaning is already
// on screen, and does not fall back to speech.
TEST_F(Typing, AnIndexedSoundThatIsMissingReachesTheErrorBoxAfterTheMeaningIsShown) {
    SetList(WordForm1->TcNewLearnlist, {"word[wE:d]n.词", "x"});
    SetSoundIndex("word=gone.wav\r\n");
    StudyMode = 1;
    Open();
    EXPECT_EQ(host.Errors().size(), 1u);
    EXPECT_EQ(test->Label3->Caption(), " n.词");
    EXPECT_EQ(test->Edit1->Text(), "");
    EXPECT_TRUE(SpokenTexts().empty());
}

// A wrong answer files the entry for review, counts it as newly learnt and speaks the word again
// at once; Timer1 then reveals one more letter per 500 ms tick.
TEST_F(Typing, AWrongAnswerRevealsTheWordLetterByLetterThenDictatesItAgain) {
    SetList(WordForm1->TcNewLearnlist, {"word[wE:d]n.词", "x"});
    StudyMode = 1;
    Open();
    Answer("ward");
    EXPECT_EQ(Items(WordForm1->TcreviewCount1), (std::vector<std::string>{"word[wE:d]n.词"}));
    EXPECT_EQ(Wordmemory->LBnewword->Caption(), "新学单词量1个");
    EXPECT_EQ(Wordmemory->LbreviewCount->Caption(), "需复习单词1个");
    EXPECT_EQ(SpokenTexts(), (std::vector<std::string>{"word", "word"}));

    std::vector<std::string> shown;
    // Sampling at 499 and at 500 ms pins each change to the tick itself: "ward" stays until the
    // first tick shows "w", and the fifth tick, at 2500 ms, clears the box, speaks the word a
    // third time and stops the timer.
    for (int tick = 1; tick <= 5; ++tick) {
        host.Advance(499);
        shown.push_back(test->Edit1->Text());
        host.Advance(1);
        shown.push_back(test->Edit1->Text());
    }
    // Typing meanwhile is overwritten; at 2500 ms the box is emptied and the word sounds again.
    EXPECT_EQ(shown, (std::vector<std::string>{"ward", "w", "w", "wo", "wo", "wor", "wor", "word", "word", ""}));
    EXPECT_EQ(SpokenTexts(), (std::vector<std::string>{"word", "word", "word"}));
    EXPECT_FALSE(test->Timer1->Enabled());
    EXPECT_EQ(WordIndex, 0);
    EXPECT_EQ(NewLearnedCount, 1);
}

// The review list already holds the entry in another letter case, so the wrong answer neither
// speaks nor counts; the letter-by-letter reveal still starts.
TEST_F(Typing, AWrongAnswerOnAnEntryTheReviewListHoldsSpeaksAndCountsNothing) {
    SetList(WordForm1->TcNewLearnlist, {"word[wE:d]n.词", "x"});
    SetList(WordForm1->TcreviewCount1, {"WORD[wE:d]N.词"});
    ReviewCount = 1;
    StudyMode = 1;
    Open();
    Answer("wrong");
    EXPECT_EQ(SpokenTexts(), (std::vector<std::string>{"word"}));  // the step's only
    EXPECT_EQ(Items(WordForm1->TcreviewCount1).size(), 1u);
    EXPECT_EQ(ReviewCount, 1);
    EXPECT_EQ(NewLearnedCount, 0);
    host.Advance(500);
    EXPECT_EQ(test->Edit1->Text(), "w");
}

TEST_F(Typing, ARightAnswerDuringTheRevealMovesOnAtTheNextTick) {
    SetList(WordForm1->TcNewLearnlist, {"A[a]x", "B[b]y", "C[c]z"});
    StudyMode = 1;
    Open();
    // The wrong answer starts the reveal, and one tick later the right answer arrives while Timer1
    // still runs.
    Answer("no");
    host.Advance(500);
    Answer("A");
    EXPECT_TRUE(test->Timer1->Enabled());
    // While the reveal timer runs, the next tick moves on without the right-answer sound having to
    // end.
    host.Advance(500);  // no need to wait for the sound's end
    EXPECT_EQ(test->TargetWord, "B");
    EXPECT_FALSE(test->Timer1->Enabled());
}

// After Enter the typed text stays in the box, and the right-answer sound is opened on
// MediaPlayer1.
TEST_F(Typing, EnterInTheEditBoxJudges) {
    SetList(WordForm1->TcNewLearnlist, {"go[gou]v.去", "x"});
    StudyMode = 1;
    Open();
    host.TypeText("go");
    host.PressKey(ui::kKeyReturn);
    EXPECT_TRUE(WriteTestWaitsSound);
    EXPECT_EQ(test->Edit1->Text(), "go");
    EXPECT_EQ(media::headless::Log(), (std::vector<std::string>{"Open MediaPlayer1 " + AppDir + "br/g/good0001.wav",
                                                                "Play MediaPlayer1"}));
}

struct SecondEnterCase {
    const char* name;
    int mode;
    bool during_reveal;  // the right answer comes while a wrong one's reveal still runs
};

void PrintTo(const SecondEnterCase& c, std::ostream* os) { *os << c.name; }

class SecondEnter : public Typing, public ::testing::WithParamInterface<SecondEnterCase> {};

// Once a right answer waits for its sound, a second Enter plays no second sound and moves nothing:
// apple leaves the list once, WordIndex is 1, and after the sound and a tick, index 1 of
// cat,dog,fish dictates dog.
TEST_P(SecondEnter, WhileTheRightAnswerWaitsJudgesNothing) {
    const SecondEnterCase& c = GetParam();
    ui::ComboBox* chosen = WordForm1->ListOf(c.mode);
    SetList(chosen, {"apple[Apl]n.苹果", "cat[kAt]n.猫", "dog[dCg]n.狗", "fish[fiF]n.鱼"});
    // The review count is synced to the list, so mode 3's single decrement can be checked.
    ReviewCount = static_cast<int>(Items(WordForm1->TcreviewCount1).size());
    StudyMode = c.mode;
    Open();
    if (c.during_reveal) {
        Answer("aple");
        host.Advance(500);
    }
    // Read only after any wrong answer, which for mode 1 has already put apple on the review list.
    const int review = ReviewCount;
    test->Edit1->SetText("apple");
    host.PressKey(ui::kKeyReturn);
    const size_t calls = media::headless::Log().size();
    host.PressKey(ui::kKeyReturn);
    EXPECT_EQ(media::headless::Log().size(), calls);  // no second right-answer sound

    std::vector<std::string> left;
    for (const std::string& e : Items(chosen)) left.push_back(e.substr(0, e.find('[')));
    EXPECT_EQ(left, (std::vector<std::string>{"cat", "dog", "fish"}));
    EXPECT_EQ(WordIndex, 1);
    EXPECT_EQ(ReviewCount, c.mode == 3 ? review - 1 : review);
    EXPECT_EQ(Items(WordForm1->Tcalreadymastery1), (std::vector<std::string>{"apple[Apl]n.苹果"}));
    // The word in apple's place is dictated next, as without the second Enter.
    media::headless::Finish(*Wordmemory->MediaPlayer1);
    host.Advance(500);
    EXPECT_EQ(test->TargetWord, "dog");
}

INSTANTIATE_TEST_SUITE_P(Table, SecondEnter,
                         ::testing::Values(SecondEnterCase{"LearnNew", 1, false}, SecondEnterCase{"Review", 3, false},
                                           SecondEnterCase{"LearnNewDuringTheReveal", 1, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// CheckBox2 shows the phonetic on request, with no padding; at the next step it appears with two
// leading blanks, and a second click clears it.
TEST_F(Typing, ThePhoneticShowsOnRequestWithoutAndAtTheNextStepWithTwoBlanks) {
    SetList(WordForm1->TcNewLearnlist, {"A[ei]x", "B[bi:]y", "C[si:]z"});
    StudyMode = 1;
    Open();
    EXPECT_EQ(test->Label2->Caption(), "");
    test->CheckBox2->Click();
    EXPECT_EQ(test->Label2->Caption(), "ei");
    AnswerRight();
    EXPECT_EQ(test->Label2->Caption(), "  bi:");
    test->CheckBox2->Click();
    EXPECT_EQ(test->Label2->Caption(), "");
}

// Closing frees the screen only once posted messages run and clears WriteTestWaitsSound, but the
// player keeps playing; its end and later ticks raise no box, and the list keeps only A's removal.
TEST_F(Typing, ClosedWhileTheRightAnswerSoundPlaysTheEndOfTheSoundChangesNothing) {
    SetList(WordForm1->TcNewLearnlist, {"A[a]x", "B[b]y", "C[c]z"});
    StudyMode = 1;
    Open();
    Answer("A");
    test->Formclose1->Click();
    host.RunPosted();
    EXPECT_EQ(MyWriteForm1, nullptr);
    EXPECT_FALSE(WriteTestWaitsSound);
    ASSERT_TRUE(media::headless::Playing(*Wordmemory->MediaPlayer1));  // not stopped
    media::headless::Finish(*Wordmemory->MediaPlayer1);
    host.Advance(2000);
    EXPECT_TRUE(host.Boxes().empty());
    EXPECT_EQ(Items(WordForm1->TcNewLearnlist), (std::vector<std::string>{"B[b]y", "C[c]z"}));

    // The next opening is a new screen, starting at the first word.
    Open();
    EXPECT_EQ(test->TargetWord, "B");
}

TEST_F(Typing, ARightAnswerSoundThatCannotBeOpenedChangesNothing) {
    // Without the right-answer sound file, the right answer reaches one error and neither moves
    // the entry nor advances WordIndex.
    base::RemoveFile(Path("br\\g\\good0001.wav"));
    SetList(WordForm1->TcNewLearnlist, {"A[a]x", "B[b]y"});
    StudyMode = 1;
    Open();
    Answer("A");
    EXPECT_EQ(host.Errors().size(), 1u);
    EXPECT_EQ(Items(WordForm1->TcNewLearnlist).size(), 2u);
    EXPECT_TRUE(Items(WordForm1->Tcalreadymastery1).empty());
    EXPECT_EQ(WordIndex, 0);
    EXPECT_FALSE(WriteTestWaitsSound);
}

TEST_F(Typing, WhenTheStudyPeriodIsOverEitherAnswerOfTheBoxLeavesTheTestStopped) {
    SetList(WordForm1->TcNewLearnlist, {"A[a]x", "B[b]y", "C[c]z"});
    StudyMode = 1;
    Open();
    // The clock is moved just past the 15 minutes shown on the time label at opening.
    host.SetNow(host.Now() + base::EncodeTime(0, 15, 1));
    // Whichever button the stop box returns, the dictated word stays A and Timer1 stays off.
    for (int answer : {ui::kIdOk, ui::kIdCancel}) {
        host.ClearBoxes();
        host.OnMessageBox([answer](const ui::headless::BoxRecord&) { return answer; });
        test->Btnext2->Click();
        ASSERT_EQ(host.Boxes().size(), 1u);
        EXPECT_EQ(host.Boxes()[0].caption, "消息");
        EXPECT_EQ(host.Boxes()[0].text, "本次学习完毕   请休息几分钟！");
        EXPECT_EQ(host.Boxes()[0].flags, ui::kMbOkCancel);
        EXPECT_EQ(test->TargetWord, "A");
        EXPECT_FALSE(test->Timer1->Enabled());
    }
    // Answers are still judged against the word dictated before the stop.
    Answer("A");
    EXPECT_EQ(Items(WordForm1->Tcalreadymastery1), (std::vector<std::string>{"A[a]x"}));
}

TEST_F(Typing, AStepThatStopsAtOnceLeavesNoSampleWordOnTheScreen) {
    // The box is raised inside Open, so the handler reads the new screen's edit and labels at that
    // moment.
    StudyMode = 1;  // an empty list: the first step stops with its box over the new screen
    std::vector<std::string> under_box;
    host.OnMessageBox([&under_box](const ui::headless::BoxRecord&) {
        under_box = {MyWriteForm1->Edit1->Text(), MyWriteForm1->Label2->Caption(), MyWriteForm1->Label3->Caption()};
        return ui::kIdOk;
    });
    Open();
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{kEmptySelectionText}));
    EXPECT_EQ(under_box, (std::vector<std::string>{"", "", ""}));
}

// AnswerRight moved A out and dictated C at index 1; reopening returns the same object and resets
// WordIndex to 0, so B, now first, is dictated.
TEST_F(Typing, PressingTheButtonAgainReusesTheScreenAndStartsAtTheFirstWord) {
    SetList(WordForm1->TcNewLearnlist, {"A[a]x", "B[b]y", "C[c]z", "D[d]w"});
    StudyMode = 1;
    Open();
    AnswerRight();
    ASSERT_EQ(test->TargetWord, "C");
    TMyWriteForm1* first = test;
    Open();
    EXPECT_EQ(test, first);
    EXPECT_EQ(test->TargetWord, "B");
    EXPECT_EQ(WordIndex, 0);
}

TEST_F(Typing, MouseMovementAndActivationGiveTheEditBoxTheFocusAndResizeKeepsTheRightEdgeControls) {
    SetList(WordForm1->TcNewLearnlist, {"A[a]x", "B[b]y"});
    StudyMode = 1;
    Open();
    // Moving the mouse over each of these controls takes the focus from CheckBox2 back to the edit
    // box.
    for (ui::Control* over : std::initializer_list<ui::Control*>{test->Label1, test->Label2, test->Label3, test->Panel7}) {
        test->CheckBox2->SetFocus();
        over->MouseMove(0, 5, 5);
        EXPECT_EQ(test->ActiveControl(), test->Edit1);
    }
    // After resizing, the close button stays 60 px and the checkbox 108 px from the right edge,
    // and the screen fills Panel1's client width.
    Wordmemory->SetBounds(0, 0, 1280, 1024);
    EXPECT_EQ(test->Formclose1->Left(), test->Width() - 60);
    EXPECT_EQ(test->CheckBox2->Left(), test->Width() - 108);
    EXPECT_EQ(test->Width(), Wordmemory->Panel1->ClientWidth());
}

}  // namespace
