/*
 * Tests of the multiple-choice screen that the BtSelectTest1 button opens on Wordmemory, run
 * against the headless host. The Choice fixture opens the screen and keeps its form pointer. It
 * reads the eight answer labels and eight mark buttons as two panels of four: the upper, rows 1 to
 * 4, answers AnswerA, and the lower, rows 5 to 8, answers AnswerB. The asking panel is whichever
 * answer string is non-empty, and the right row is found by comparing captions with that answer,
 * so the tests never need the order of the choices. Each test fills the lists with SetList and
 * sets StudyMode before Open, because the click inside Open builds the questions from them.
 */
#include <set>

#include "StudyScreenTest.h"
#include "trainer/SelectTest1.h"
#include "trainer/Wordstoreroom.h"

namespace {

using media::headless::SpokenTexts;

class Choice : public StudyScreenTest {
protected:
    // Runs the posted work after the click so the screen is fully built, then takes
    // SelectTestForm1, which stays null when the screen closed at once, as in the empty-list
    // cases.
    void Open() {
        Wordmemory->BtSelectTest1->Click();
        host.RunPosted();
        test = SelectTestForm1;
    }
    // Rows are numbered 1 to 8; callers pass panel * 4 + 1 to panel * 4 + 4, so upper rows are 1
    // to 4 and lower rows are 5 to 8.
    ui::Label* Label(int number) const {
        ui::Label* labels[] = {test->MYwordLabel1, test->MYwordLabel2, test->MYwordLabel3, test->MYwordLabel4,
                               test->MYwordLabel5, test->MYwordLabel6, test->MYwordLabel7, test->MYwordLabel8};
        return labels[number - 1];
    }
    ui::SpeedButton* Mark(int number) const {
        ui::SpeedButton* marks[] = {test->SBT1, test->SBT2, test->SBT3, test->SBT4,
                                    test->SBT5, test->SBT6, test->SBT7, test->SBT8};
        return marks[number - 1];
    }
    // The four answer captions of a panel (0 upper, 1 lower).
    std::vector<std::string> Captions(int panel) const {
        std::vector<std::string> c;
        for (int n = panel * 4 + 1; n <= panel * 4 + 4; ++n) c.push_back(Label(n)->Caption());
        return c;
    }
    std::vector<std::string> Marks(int panel) const {
        std::vector<std::string> m;
        // The first AppDir.size() characters of the glyph's file name are cut off, so the
        // comparison holds only the bitmap name, such as "help01.bmp". This relies on every mark
        // picture lying under AppDir.
        for (int n = panel * 4 + 1; n <= panel * 4 + 4; ++n) m.push_back(Mark(n)->Glyph().FileName().substr(AppDir.size()));
        return m;
    }
    // The panel that asks now; -1 when none does.
    int Asking() const { return !test->AnswerA.empty() ? 0 : !test->AnswerB.empty() ? 1 : -1; }
    // Label numbers of the asking panel that show (or do not show) the right answer.
    std::vector<int> Labels(bool right) const {
        std::vector<int> found;
        const int panel = Asking();
        const std::string& answer = panel == 0 ? test->AnswerA : test->AnswerB;
        for (int n = panel * 4 + 1; n <= panel * 4 + 4; ++n)
            if ((Label(n)->Caption() == answer) == right && !Label(n)->Caption().empty()) found.push_back(n);
        return found;
    }
    // at(0) throws when no row shows the answer, which fails the test instead of clicking nothing.
    // With two right rows it clicks the lower-numbered one.
    void ClickRight() { Label(Labels(true).at(0))->Click(); }

    // Null until Open; each Open sets it again, because closing and reopening creates a new form.
    TSelectTestForm1* test = nullptr;
};

// Five lines with "a[a]1" twice: each line is asked once, in turn on the upper and lower panel,
// and the test then ends with the over message.
TEST_F(Choice, AListOfNLinesAsksEachLineOnceThenSaysTheTestIsOver) {
    SetList(WordForm1->TcNewLearnlist, {"a[a]1", "b[b]2", "c[c]3", "a[a]1", "e[e]5"});  // one line twice
    SetList(WordForm1->Tcalreadymastery1, {"m[m]9"});
    StudyMode = 1;
    Open();
    ASSERT_NE(test, nullptr);
    EXPECT_EQ(test->Parent(), Wordmemory->Panel1);
    EXPECT_EQ(Wordmemory->Color(), 0xFFEEEE);
    EXPECT_EQ(test->Label14->Caption(), "测试单词共：5个");

    std::multiset<std::string> asked;
    std::vector<int> panels;
    // The cap of ten stops the loop if the test never reports itself over.
    while (Asking() >= 0 && asked.size() < 10) {
        panels.push_back(Asking());
        asked.insert(CurrentEntry);
        // Four different choices, the right one among them.
        std::vector<std::string> c = Captions(Asking());
        EXPECT_EQ(std::set<std::string>(c.begin(), c.end()).size(), 4u);
        EXPECT_EQ(Labels(true).size(), 1u);
        ClickRight();
    }
    EXPECT_EQ(asked, (std::multiset<std::string>{"a[a]1", "a[a]1", "b[b]2", "c[c]3", "e[e]5"}));
    EXPECT_EQ(panels, (std::vector<int>{0, 1, 0, 1, 0}));
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{kSelectTestOverText}));
    EXPECT_TRUE(test->TestOver());
    // The fifth question was asked on the upper panel, so the lower panel had nothing left and its
    // captions are cleared.
    EXPECT_EQ(Captions(1), (std::vector<std::string>(4, "")));  // the panel that had no question left
    EXPECT_EQ(test->MYwordLabelB->Caption(), "");
    EXPECT_EQ(test->Label14->Caption(), "测试单词共：5个");
    EXPECT_EQ(test->Label15->Caption(), "正确选择：5个");
    EXPECT_TRUE(Items(WordForm1->TcNewLearnlist).empty());
    // The second "a" line found "a" already mastered.
    EXPECT_EQ(Items(WordForm1->Tcalreadymastery1).size(), 5u);
    EXPECT_EQ(WordIndex, 5);

    // After the end every click is ignored, on the emptied panel and on the answered one.
    for (int n = 1; n <= 8; ++n) Mark(n)->Click();
    // The wrong-click count stays 0 and the over message remains the only box.
    EXPECT_EQ(test->Label16->Caption(), "点击错误：0个");
    EXPECT_EQ(host.Boxes().size(), 1u);
}

// fill_other_lists puts one entry each in the new and mastered lists. For modes 3, 0 and 4, the
// empty-list message must therefore come from the list that mode reads, not from every list being
// empty.
struct EmptyCase {
    int mode;
    bool fill_other_lists;
};

// Google Test prints a parameter through PrintTo in failure output; only the mode is shown.
void PrintTo(const EmptyCase& c, std::ostream* os) { *os << "mode " << c.mode; }

class EmptyChoice : public Choice, public ::testing::WithParamInterface<EmptyCase> {};

TEST_P(EmptyChoice, AnEmptyChosenListGivesTheMessageAndClosesTheScreen) {
    if (GetParam().fill_other_lists) {
        SetList(WordForm1->TcNewLearnlist, {"a[a]1"});
        SetList(WordForm1->Tcalreadymastery1, {"b[b]2"});
    }
    StudyMode = GetParam().mode;
    Open();
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"您选的学习内容已空。\r\n\r\n请另选学习内容。"}));
    EXPECT_EQ(SelectTestForm1, nullptr);
    EXPECT_EQ(WordIndex, 0);
    EXPECT_EQ(NewLearnedCount, 0);
}

// Cases are named Case0 to Case3 by their place in the table.
INSTANTIATE_TEST_SUITE_P(Table, EmptyChoice,
                         ::testing::Values(EmptyCase{1, false}, EmptyCase{3, true}, EmptyCase{0, true}, EmptyCase{4, true}),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

// Four new entries with four different meanings, in learn-new mode, so the first question offers
// exactly four choices on the upper panel.
class ChoiceOnFourWords : public Choice {
protected:
    void SetUp() override {
        Choice::SetUp();
        SetList(WordForm1->TcNewLearnlist, {"cat[kAt]n.猫", "dog[dCg]n.狗", "pig[pig]n.猪", "cow[kau]n.牛"});
        StudyMode = 1;
    }
};

// Before the first right answer only the upper panel asks. Clicks on lower labels and marks change
// no counter, no mark and no review list.
TEST_F(ChoiceOnFourWords, TheLowerPanelAndItsMarksTakeNoClickBeforeTheFirstRightChoice) {
    Open();
    ASSERT_EQ(Asking(), 0);
    for (int n = 5; n <= 8; ++n) {
        Label(n)->Click();
        Mark(n)->Click();
    }
    EXPECT_EQ(test->Label15->Caption(), "正确选择：0个");
    EXPECT_EQ(test->Label16->Caption(), "点击错误：0个");
    EXPECT_EQ(Marks(0), (std::vector<std::string>(4, "help01.bmp")));
    EXPECT_TRUE(Items(WordForm1->TcreviewCount1).empty());
}

// The first wrong row is chosen through its mark button and the second through its label. As the
// expected marks show, only the label-chosen row gets wrong1.BMP, yet both clicks are counted.
TEST_F(ChoiceOnFourWords, WrongWrongRightCountsBothClicksButReviewsTheEntryOnce) {
    Open();
    const std::string entry = CurrentEntry;
    EXPECT_EQ(test->MYwordLabelA->Caption(), entry.substr(0, 3));
    EXPECT_EQ(SpokenTexts(), (std::vector<std::string>{entry.substr(0, 3)}));
    const std::vector<int> wrong = Labels(false);
    const int right = Labels(true).at(0);
    ASSERT_EQ(wrong.size(), 3u);

    Mark(wrong[0])->Click();  // a mark button chooses its own row
    Label(wrong[1])->Click();
    std::vector<std::string> marks(4, "help01.bmp");
    // Rows are 1-based, so row n of the upper panel is index n - 1 in Marks(0).
    marks[static_cast<size_t>(wrong[1] - 1)] = "wrong1.BMP";
    EXPECT_EQ(Marks(0), marks);
    // The first wrong click puts the entry on the review list and counts one new word; the second
    // wrong click adds nothing more.
    EXPECT_EQ(Items(WordForm1->TcreviewCount1), (std::vector<std::string>{entry}));
    EXPECT_EQ(NewLearnedCount, 1);
    EXPECT_EQ(Wordmemory->LbreviewCount->Caption(), "需复习单词1个");
    EXPECT_EQ(Wordmemory->LBnewword->Caption(), "新学单词量1个");

    Label(right)->Click();
    marks[static_cast<size_t>(right - 1)] = "check1.BMP";
    EXPECT_EQ(Marks(0), marks);  // the answered question keeps its marks
    EXPECT_EQ(test->Label16->Caption(), "点击错误：2个");
    EXPECT_EQ(test->Label15->Caption(), "正确选择：1个");
    // The right click moves the entry to the mastered list, so the new list drops from 4 to 3
    // while the review count stays 1.
    EXPECT_EQ(Items(WordForm1->Tcalreadymastery1), (std::vector<std::string>{entry}));
    EXPECT_EQ(Items(WordForm1->TcNewLearnlist).size(), 3u);
    EXPECT_EQ(Wordmemory->LBalreadymastery->Caption(), "已掌握单词1个");
    EXPECT_EQ(ReviewCount, 1);
    EXPECT_EQ(Asking(), 1);
    EXPECT_EQ(Marks(1), (std::vector<std::string>(4, "help01.bmp")));
}

// Row 1 lies on the asking panel and row 8 on the idle one; hover styling is the same for both.
TEST_F(ChoiceOnFourWords, HoverColoursEveryAnswerLabelWhateverThePanelDoes) {
    Open();
    for (int n : {1, 8}) {
        Label(n)->MouseEnter();
        EXPECT_EQ(Label(n)->Color(), ui::kGreen);
        EXPECT_EQ(Label(n)->Font().Color(), ui::kRed);
        EXPECT_EQ(Label(n)->Font().Style(), ui::kBold | ui::kUnderline);
        Label(n)->MouseLeave();
        EXPECT_EQ(Label(n)->Color(), ui::Color(0xF7F7F7));
        EXPECT_EQ(Label(n)->Font().Color(), ui::kWindowText);
        EXPECT_EQ(Label(n)->Font().Style(), 0u);
    }
}

// One wrong and one right click, then close. The review entry and the moved entry stay, and
// reopening counts the 3 lines left, with both counters back at zero.
TEST_F(ChoiceOnFourWords, ClosingMidTestKeepsTheChangesAndReopeningStartsAfresh) {
    Open();
    Label(Labels(false).at(0))->Click();
    ClickRight();
    test->Formclose1->Click();
    host.RunPosted();
    EXPECT_EQ(SelectTestForm1, nullptr);
    EXPECT_EQ(Items(WordForm1->TcNewLearnlist).size(), 3u);
    EXPECT_EQ(Items(WordForm1->TcreviewCount1).size(), 1u);

    Open();
    EXPECT_EQ(test->Label14->Caption(), "测试单词共：3个");
    EXPECT_EQ(test->Label15->Caption(), "正确选择：0个");
    EXPECT_EQ(test->Label16->Caption(), "点击错误：0个");
    EXPECT_EQ(test->RightChoices + test->WrongClicks, 0);
}

// All four words are in the sound index, but only cat.wav and cow.wav exist on disk.
TEST_F(ChoiceOnFourWords, ARecordedSoundThatExistsIsPlayedOtherwiseTheWordIsSpoken) {
    SetSoundIndex("cat=cat.wav\r\ndog=dog.wav\r\npig=pig.wav\r\ncow=cow.wav\r\n");
    base::CreateDir(Path("br\\c"));
    Write("br\\c\\cat.wav", "RIFF");
    Write("br\\c\\cow.wav", "RIFF");
    Open();
    std::vector<std::string> played, spoken;
    while (Asking() >= 0) {
        const std::string word = CurrentEntry.substr(0, 3);
        const auto& log = media::headless::Log();
        // Read at the top of the loop, the log holds what the previous click or Open did to sound
        // the word now asked, because Reset clears it just before each click. Its last two entries
        // must be the open of this word's file and the play.
        if (!log.empty() && log.back() == "Play MediaPlayer1" &&
            log[log.size() - 2] == "Open MediaPlayer1 " + AppDir + "/br/c/" + word + ".wav")
            played.push_back(word);
        media::headless::Reset();
        ClickRight();
    }
    spoken = SpokenTexts();
    std::sort(played.begin(), played.end());
    std::sort(spoken.begin(), spoken.end());
    EXPECT_EQ(played, (std::vector<std::string>{"cat", "cow"}));
    EXPECT_EQ(spoken, (std::vector<std::string>{"dog", "pig"}));
}

// Review mode asks the review entry first even though the new list is filled. A wrong click only
// raises WrongClicks, and the right one removes the entry without adding it to the mastered list.
TEST_F(Choice, InReviewModeAWrongClickOnlyCountsAndTheRightOneLeavesTheReviewList) {
    SetList(WordForm1->TcNewLearnlist, {"a[a]1", "b[b]2", "c[c]3"});
    SetList(WordForm1->TcreviewCount1, {"r[r]0"});
    ReviewCount = 1;
    StudyMode = 3;
    Open();
    ASSERT_EQ(CurrentEntry, "r[r]0");
    Label(Labels(false).at(0))->Click();
    EXPECT_EQ(test->WrongClicks, 1);
    EXPECT_EQ(Items(WordForm1->TcreviewCount1), (std::vector<std::string>{"r[r]0"}));
    EXPECT_EQ(NewLearnedCount, 0);
    ClickRight();
    EXPECT_TRUE(Items(WordForm1->TcreviewCount1).empty());
    EXPECT_EQ(Wordmemory->LbreviewCount->Caption(), "需复习单词0个");
    EXPECT_TRUE(Items(WordForm1->Tcalreadymastery1).empty());
}

// In consolidate mode a wrong click puts the mastered entry on the review list. The right click
// raises MasteredCount from 1 to 2 but appends nothing and leaves the new list at 3.
TEST_F(Choice, InConsolidateModeARightChoiceCountsAMasteredWordAndAWrongOneReviewsIt) {
    SetList(WordForm1->TcNewLearnlist, {"a[a]1", "b[b]2", "c[c]3"});
    SetList(WordForm1->Tcalreadymastery1, {"m[m]0"});
    MasteredCount = 1;
    StudyMode = 2;
    Open();
    Label(Labels(false).at(0))->Click();
    EXPECT_EQ(Items(WordForm1->TcreviewCount1), (std::vector<std::string>{"m[m]0"}));
    ClickRight();
    EXPECT_EQ(MasteredCount, 2);
    EXPECT_EQ(Wordmemory->LBalreadymastery->Caption(), "已掌握单词2个");
    EXPECT_EQ(Items(WordForm1->Tcalreadymastery1), (std::vector<std::string>{"m[m]0"}));
    EXPECT_EQ(Items(WordForm1->TcNewLearnlist).size(), 3u);
}

// Both "cat" and "Cat" are offered with the meaning "n.猫", so two rows match. Each pick is tried
// on a freshly opened screen, and either one counts as one right choice.
TEST_F(Choice, TwoLabelsWithTheSameMeaningAreBothRight) {
    // Differs from the asked line in letter case only: offered, with the same meaning text.
    SetList(WordForm1->Tcalreadymastery1, {"cat[kAt]n.猫"});
    SetList(WordForm1->TcNewLearnlist, {"Cat[kAt]n.猫", "dog[dCg]n.狗", "pig[pig]n.猪"});
    StudyMode = 2;
    for (int pick : {0, 1}) {
        Open();
        const std::vector<int> right = Labels(true);
        ASSERT_EQ(right.size(), 2u);
        Label(right[static_cast<size_t>(pick)])->Click();
        EXPECT_EQ(test->RightChoices, 1);
        EXPECT_EQ(test->WrongClicks, 0);
        test->Formclose1->Click();
        host.RunPosted();
    }
}

// choices is the number of non-blank upper rows expected. Duplicate lines give one choice:
// {"a","a"} gives 1 and {"a","b","b"} gives 2.
struct FewCase {
    std::vector<std::string> fresh;
    size_t choices;
};

void PrintTo(const FewCase& c, std::ostream* os) { *os << c.fresh.size() << " lines"; }

class FewDistractors : public Choice, public ::testing::WithParamInterface<FewCase> {};

// No other list is filled, so the choices come only from the new list's distinct lines.
TEST_P(FewDistractors, OfferFewerChoicesInsteadOfDrawingForever) {
    SetList(WordForm1->TcNewLearnlist, GetParam().fresh);
    StudyMode = 1;
    Open();
    ASSERT_EQ(Asking(), 0);
    size_t shown = 0;
    for (int n = 1; n <= 4; ++n) shown += Label(n)->Caption().empty() ? 0 : 1;
    EXPECT_EQ(shown, GetParam().choices);
    // The rows left empty take no click.
    for (int n = 1; n <= 4; ++n)
        if (Label(n)->Caption().empty()) Mark(n)->Click();
    EXPECT_EQ(test->WrongClicks, 0);
    ClickRight();
    EXPECT_EQ(test->RightChoices, 1);
}

INSTANTIATE_TEST_SUITE_P(Table, FewDistractors,
                         ::testing::Values(FewCase{{"a[a]1"}, 1}, FewCase{{"a[a]1", "a[a]1"}, 1},
                                           FewCase{{"a[a]1", "b[b]2", "b[b]2"}, 2},
                                           FewCase{{"a[a]1", "b[b]2", "c[c]3"}, 3},
                                           FewCase{{"a[a]1", "b[b]2", "c[c]3", "d[d]4"}, 4}),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

// A meaning is the text after "]" when the line has one, else the whole line, always prefixed by
// three spaces. "x[x" keeps everything, "y]n.乙" gives "n.乙", and "plain line" has an empty
// headword.
TEST_F(Choice, MeaningAndHeadwordOfLinesWithoutBrackets) {
    SetList(WordForm1->TcNewLearnlist, {"plain line"});
    SetList(WordForm1->Tcalreadymastery1, {"x[x", "y]n.乙", "z[z]n.丙"});
    StudyMode = 1;
    Open();
    EXPECT_EQ(test->MYwordLabelA->Caption(), "");
    EXPECT_EQ(test->AnswerA, "   plain line");
    std::vector<std::string> c = Captions(0);
    std::sort(c.begin(), c.end());
    EXPECT_EQ(c, (std::vector<std::string>{"   n.丙", "   n.乙", "   plain line", "   x[x"}));
}

// asked is the multiset of entries expected to be asked, in any order.
struct EmptyLinesCase {
    std::vector<std::string> fresh;
    std::multiset<std::string> asked;
};

void PrintTo(const EmptyLinesCase& c, std::ostream* os) { *os << c.fresh.size() << " lines"; }

class EmptyLines : public Choice, public ::testing::WithParamInterface<EmptyLinesCase> {};

// Empty lines are never asked, wherever they stand; the test ends only once no entry is left.
TEST_P(EmptyLines, AreSkippedAndTheTestEndsWhenNoEntryIsLeft) {
    SetList(WordForm1->TcNewLearnlist, GetParam().fresh);
    // Three mastered entries supply the wrong choices, so even a single asked line gets
    // distractors.
    SetList(WordForm1->Tcalreadymastery1, {"m[m]7", "n[n]8", "o[o]9"});
    StudyMode = 1;
    Open();
    ASSERT_NE(test, nullptr);
    std::multiset<std::string> asked;
    while (Asking() >= 0 && asked.size() < 10) {
        asked.insert(CurrentEntry);
        // No message box appears while a question is still open; only the final over message is
        // expected.
        EXPECT_TRUE(host.Boxes().empty());
        ClickRight();
    }
    EXPECT_EQ(asked, GetParam().asked);
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{kSelectTestOverText}));
    EXPECT_TRUE(test->TestOver());
}

INSTANTIATE_TEST_SUITE_P(Table, EmptyLines,
                         ::testing::Values(EmptyLinesCase{{"", "a[a]1"}, {"a[a]1"}},
                                           EmptyLinesCase{{"", "a[a]1", "", "", "b[b]2", ""}, {"a[a]1", "b[b]2"}},
                                           EmptyLinesCase{{"a[a]1", ""}, {"a[a]1"}},
                                           EmptyLinesCase{{"", ""}, {}}),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

// After Wordmemory grows to 1280 by 1024, the close button sits 50 pixels left of Panel2's right
// edge. The check above 1000 shows that Panel2 followed the resize.
TEST_F(ChoiceOnFourWords, TheCloseButtonFollowsTheRightEdge) {
    Open();
    Wordmemory->SetBounds(0, 0, 1280, 1024);
    EXPECT_EQ(test->Formclose1->Left(), test->Panel2->Width() - 50);
    EXPECT_GT(test->Formclose1->Left(), 1000);
}

// SpeedButton9 opens the writing test and SpeedButton12 shows the word banks. RunPosted follows
// each of these clicks so the work the click queued is done before the checks.
TEST_F(ChoiceOnFourWords, EachTestScreenClosesTheOtherAndTheWordBanksCloseBoth) {
    Wordmemory->SpeedButton9->Click();
    ASSERT_NE(MyWriteForm1, nullptr);
    Open();
    EXPECT_EQ(MyWriteForm1, nullptr);
    ASSERT_NE(SelectTestForm1, nullptr);

    Wordmemory->SpeedButton9->Click();
    host.RunPosted();
    EXPECT_EQ(SelectTestForm1, nullptr);
    ASSERT_NE(MyWriteForm1, nullptr);

    Wordmemory->SpeedButton12->Click();
    host.RunPosted();
    EXPECT_EQ(MyWriteForm1, nullptr);
    EXPECT_TRUE(Wordstoreroom1->Visible());
    // The word banks stay in the client panel under a test opened later.
    Open();
    EXPECT_TRUE(Wordstoreroom1->Visible());
    test->Formclose1->Click();
    host.RunPosted();
    EXPECT_TRUE(Wordstoreroom1->Visible());
}

}  // namespace
