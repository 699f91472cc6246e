/*
 * Drives the trainer's word-list window without a screen: each test writes the learner's three
 * list files through AddLearner, loads them into the window's three combo boxes with MYSBt1Click
 * and writes the boxes back with MYSaveClick, so a load must come before any save. The checks
 * cover the line rules of those files, the counters and captions a load sets on the main window,
 * and that a failed save replaces none of the three files and leaves no .tmp file. The remaining
 * tests cover the popup's three study choices, its close button and how opening it from the main
 * window stops a running browse.
 */
#include "TrainerTest.h"

namespace {

// The trainer's windows without the start-up: Tom is signed in by hand.
class WordLists : public TrainerTest {
protected:
    // Aims AppDir at the test's temporary folder, so every list file read or written lands there,
    // and sets the learner name under which the Tom\Tom1.bm to Tom3.bm files are found.
    void SetUp() override {
        CreateTarvelo(app);
        AppDir = folder.Path();
        LearnerName = "Tom";
    }
    TWordForm1& Lists() { return *WordForm1; }
};

// One file shape: the bytes put in each list file, the entries each combo box must then hold, and
// the exact bytes each file must hold after a save.
struct FileCase {
    const char* name;
    std::string bytes;
    std::vector<std::string> entries;
    std::string saved;
};

void PrintTo(const FileCase& c, std::ostream* os) { *os << c.name; }

class ListFiles : public WordLists, public ::testing::WithParamInterface<FileCase> {};

TEST_P(ListFiles, LoadAndSaveFollowTheLineRules) {
    const FileCase& c = GetParam();
    // The same bytes go to all three files, so one row checks the line rules of every list.
    AddLearner("Tom", c.bytes, c.bytes, c.bytes);
    Lists().MYSBt1Click(nullptr);
    for (const ui::ComboBox* list : {Lists().TcNewLearnlist, Lists().Tcalreadymastery1, Lists().TcreviewCount1})
        EXPECT_EQ(Items(list), c.entries);
    // Saved over a file of other content: exactly the entries, each followed by CR LF.
    for (int list = 1; list <= 3; ++list) Write("Tom\\Tom" + std::to_string(list) + ".bm", "old content\r\n");
    Lists().MYSaveClick(nullptr);
    for (int list = 1; list <= 3; ++list) EXPECT_EQ(ListFile("Tom", list), c.saved);
    // A successful save leaves no side file with the .tmp suffix behind.
    EXPECT_FALSE(Exists("Tom\\Tom1.bm.tmp"));
}

// Worked row: "A\rB\nC" breaks at the lone CR and at the lone LF into A, B and C, and is saved as
// "A\r\nB\r\nC\r\n", a CR LF after each entry including the last. A blank line before the end
// survives as an empty entry, while an empty file gives no entries and saves as nothing.
INSTANTIATE_TEST_SUITE_P(
    Table, ListFiles,
    ::testing::Values(FileCase{"EmptyEntryAtTheEnd", "A\r\nB\r\n\r\n", {"A", "B", ""}, "A\r\nB\r\n\r\n"},
                      FileCase{"EmptyFile", "", {}, ""},
                      FileCase{"OneEmptyLine", "\r\n", {""}, "\r\n"},
                      FileCase{"LoneCrLoneLfNoFinalBreak", "A\rB\nC", {"A", "B", "C"}, "A\r\nB\r\nC\r\n"},
                      // Entries are kept byte for byte, blanks and all.
                      FileCase{"EntriesAsStored",
                               " Word[wE:d]n.词；单词 \r\n\tx\r\n",
                               {" Word[wE:d]n.词；单词 ", "\tx"},
                               " Word[wE:d]n.词；单词 \r\n\tx\r\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// The files hold 12, 5 and 3 entries: the total caption shows 20, all three together, while
// BankWordCount and Label1 count 17, the new plus the mastered. The load sets StudyMode to 1 from
// the 3 set here, but leaves WordIndex, NewLearnedCount and the new-word caption as they were.
TEST_F(WordLists, LoadOf12_5_3SetsTheCountersLabelsAndStudyModeOnly) {
    AddLearner("Tom", Entries("n", 12), Entries("m", 5), Entries("r", 3));
    StudyMode = 3;
    WordIndex = 4;
    NewLearnedCount = 2;
    Wordmemory->LBnewword->SetCaption("新学单词量2个");
    Lists().RadioButton2->SetChecked(true);
    Lists().MYSBt1Click(nullptr);

    EXPECT_EQ(Wordmemory->LBalreadymastery->Caption(), "已掌握单词5个");
    EXPECT_EQ(Wordmemory->LbreviewCount->Caption(), "需复习单词3个");
    EXPECT_EQ(Wordmemory->LBzhongCount->Caption(), "单词总数量20个");
    EXPECT_EQ(Wordmemory->LBnewword->Caption(), "新学单词量2个");
    EXPECT_EQ(Wordmemory->Label4->Caption(), "Tom     努力吧！ 成功就在眼前！");
    EXPECT_EQ(Lists().Label1->Caption(), "单词共17个单词，已经掌握5个，需复习单词3个：  ");
    EXPECT_EQ((std::vector<int>{MasteredCount, ReviewCount, NewWordCount, BankWordCount, StudyMode, WordIndex,
                                NewLearnedCount}),
              (std::vector<int>{5, 3, 12, 17, 1, 4, 2}));
    EXPECT_TRUE(Lists().RadioButton2->Checked());  // the popup's choice is not refreshed
    // After the load each combo box shows its own first entry.
    EXPECT_EQ(Lists().TcNewLearnlist->Text(), "n1[n]meaning1");
    EXPECT_EQ(Lists().TcreviewCount1->Text(), "r1[r]meaning1");
    ASSERT_NE(SoundIndex, nullptr);
    EXPECT_EQ(SoundIndex->FileName(), folder.Path() + "br.tif");
}

// With the learner name cleared the save writes nothing, so the X added to the new list never
// reaches Tom1.bm.
TEST_F(WordLists, SaveWithNobodySignedInWritesNothing) {
    AddLearner("Tom", "A\r\n", "B\r\n", "C\r\n");
    Lists().MYSBt1Click(nullptr);
    Lists().TcNewLearnlist->Items().Add("X");
    LearnerName.clear();
    Lists().MYSaveClick(nullptr);
    EXPECT_EQ(ListFile("Tom", 1), "A\r\n");
}

TEST_F(WordLists, ASaveThatFailsHalfWayKeepsAllThreeOldFiles) {
    AddLearner("Tom", "A\r\n", "B\r\n", "C\r\n");
    Lists().MYSBt1Click(nullptr);
    for (ui::ComboBox* list : {Lists().TcNewLearnlist, Lists().Tcalreadymastery1, Lists().TcreviewCount1})
        list->Items().Add("X");
    // The mastered list cannot be written: a folder stands where its new bytes would go.
    ASSERT_TRUE(base::CreateDir(Path("Tom\\Tom2.bm.tmp")));
    try {
        // The save must throw base::FileCreateError out of the click handler; returning normally
        // fails the test.
        Lists().MYSaveClick(nullptr);
        ADD_FAILURE() << "the save did not fail";
    } catch (const base::FileCreateError& e) {
        // The learner's file is named, not the one beside it.
        EXPECT_EQ(std::string(e.what()).rfind("Cannot create file \"" + Path("Tom\\Tom2.bm") + "\". ", 0), 0u) << e.what();
    }
    // An entry moved from one list to another would be lost or doubled if only some were written.
    EXPECT_EQ(ListFile("Tom", 1), "A\r\n");
    EXPECT_EQ(ListFile("Tom", 2), "B\r\n");
    EXPECT_EQ(ListFile("Tom", 3), "C\r\n");
    EXPECT_FALSE(Exists("Tom\\Tom1.bm.tmp"));
    EXPECT_FALSE(Exists("Tom\\Tom3.bm.tmp"));

    // Closing the main window: the learner keeps the window for another try.
    host.OnMessageBox([](const ui::headless::BoxRecord&) { return ui::kIdNo; });
    Wordmemory->Close();
    // The close asks once; answering No leaves the application running and the mastered list's
    // file still at its old bytes.
    EXPECT_EQ(host.Boxes().size(), 1u);
    EXPECT_FALSE(app.Terminated());
    EXPECT_EQ(ListFile("Tom", 2), "B\r\n");
}

class ReadOnlyListFiles : public WordLists, public ::testing::WithParamInterface<int> {};

// The parameter, 1 to 3, picks the list file made read-only; whichever it is, the save throws
// naming that file, all three files keep their bytes, the attribute stays set and no .tmp file is
// left.
TEST_P(ReadOnlyListFiles, AreNotReplacedByTheSaveWhichFailsBeforeWritingAnything) {
    AddLearner("Tom", "A\r\n", "B\r\n", "C\r\n");
    Lists().MYSBt1Click(nullptr);
    for (ui::ComboBox* list : {Lists().TcNewLearnlist, Lists().Tcalreadymastery1, Lists().TcreviewCount1})
        list->Items().Add("X");
    const std::string locked = "Tom\\Tom" + std::to_string(GetParam()) + ".bm";
    ASSERT_TRUE(base::FileSetAttr(Path(locked), base::faReadOnly));
    try {
        Lists().MYSaveClick(nullptr);
        ADD_FAILURE() << "the save did not fail";
    } catch (const base::FileCreateError& e) {
        EXPECT_EQ(std::string(e.what()).rfind("Cannot create file \"" + Path(locked) + "\". ", 0), 0u) << e.what();
    }
    EXPECT_EQ(ListFile("Tom", 1), "A\r\n");
    EXPECT_EQ(ListFile("Tom", 2), "B\r\n");
    EXPECT_EQ(ListFile("Tom", 3), "C\r\n");
    EXPECT_NE(base::FileGetAttr(Path(locked)) & base::faReadOnly, 0);
    for (int list = 1; list <= 3; ++list) EXPECT_FALSE(Exists("Tom\\Tom" + std::to_string(list) + ".bm.tmp"));
}

INSTANTIATE_TEST_SUITE_P(Lists, ReadOnlyListFiles, ::testing::Values(1, 2, 3),
                         [](const auto& info) { return "List" + std::to_string(info.param); });

// One popup choice: radio numbers the button clicked, and mode is the StudyMode the confirm button
// must then set.
struct ChoiceCase {
    const char* name;
    int radio;  // 1..3
    int mode;
};

void PrintTo(const ChoiceCase& c, std::ostream* os) { *os << c.name; }

class Choices : public WordLists, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(Choices, ConfirmTakesTheSelectedChoiceAndClosesThePopup) {
    Wordmemory->SpeedButton13->Click();
    ASSERT_TRUE(Lists().Visible());
    ui::RadioButton* radios[] = {Lists().RadioButton1, Lists().RadioButton2, Lists().RadioButton3};
    radios[GetParam().radio - 1]->Click();
    // StudyMode is zeroed so the value seen afterwards can only come from the confirm, and
    // WordIndex must come through unchanged.
    StudyMode = 0;
    WordIndex = 6;
    Lists().Btlookwordlist->Click();
    EXPECT_EQ(StudyMode, GetParam().mode);
    EXPECT_EQ(WordIndex, 6);
    EXPECT_FALSE(Lists().Visible());
}

INSTANTIATE_TEST_SUITE_P(Table, Choices,
                         ::testing::Values(ChoiceCase{"LearnNew", 1, 1}, ChoiceCase{"Consolidate", 2, 2},
                                           ChoiceCase{"Review", 3, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

// The close button hides the popup without taking the Review choice made just before it.
TEST_F(WordLists, CloseReturnHidesThePopupAndChangesNothing) {
    Wordmemory->SpeedButton13->Click();
    Lists().RadioButton3->Click();
    StudyMode = 2;
    Lists().SpeedButton1->Click();
    EXPECT_FALSE(Lists().Visible());
    EXPECT_EQ(StudyMode, 2);
}

TEST_F(WordLists, StudyContentStopsARunningBrowseAndShowsThePopupCentredOnItsOwn) {
    AddLearner("Tom", "A\r\nB\r\n", "", "C\r\n");
    Lists().MYSBt1Click(nullptr);
    Lists().TcNewLearnlist->SetText("typed");
    Wordmemory->SetColor(ui::kBlack);
    // A browse that has not started its step timer is left alone.
    BrowseStarted = true;
    Wordmemory->Timer1->SetEnabled(true);
    Wordmemory->SpeedButton13->Click();
    EXPECT_TRUE(BrowseStarted);
    EXPECT_TRUE(Wordmemory->Timer1->Enabled());
    Lists().SpeedButton1->Click();

    // With Timer2 running, the same click does stop the browse and turns off both timers.
    Wordmemory->Timer2->SetEnabled(true);
    Wordmemory->SpeedButton13->Click();
    EXPECT_FALSE(BrowseStarted);
    EXPECT_FALSE(Wordmemory->Timer1->Enabled());
    EXPECT_FALSE(Wordmemory->Timer2->Enabled());

    EXPECT_TRUE(Lists().Visible());
    // The popup has no parent and is centred by its own size on a 1024 by 768 screen, and the main
    // window keeps the colour set above.
    EXPECT_EQ(Lists().Parent(), nullptr);
    EXPECT_EQ(Lists().Left(), (1024 - Lists().Width()) / 2);
    EXPECT_EQ(Lists().Top(), (768 - Lists().Height()) / 2);
    EXPECT_EQ(Wordmemory->Color(), ui::kBlack);
    // Its show puts each list's first entry in the edit field; an empty list shows nothing.
    EXPECT_EQ(Lists().TcNewLearnlist->Text(), "A");
    EXPECT_EQ(Lists().Tcalreadymastery1->Text(), "");
    EXPECT_EQ(Lists().TcreviewCount1->Text(), "C");
}

TEST_F(WordLists, AListEmptiedDuringTheRunShowsAnEmptyFieldInThePopup) {
    AddLearner("Tom", "n1[n]m1\r\n", "", "r1[r]m1\r\n");
    Lists().MYSBt1Click(nullptr);
    ASSERT_EQ(Lists().TcreviewCount1->Text(), "r1[r]m1");
    // The screens empty two lists in place (the mastered one had a typed text).
    Lists().TcNewLearnlist->Items().Clear();
    Lists().TcreviewCount1->Items().Clear();
    Lists().Tcalreadymastery1->SetText("typed");
    Wordmemory->SpeedButton13->Click();
    ASSERT_TRUE(Lists().Visible());
    for (ui::ComboBox* list : {Lists().TcNewLearnlist, Lists().Tcalreadymastery1, Lists().TcreviewCount1}) {
        EXPECT_EQ(list->Text(), "");
        EXPECT_EQ(list->ItemIndex(), -1);
    }
}

}  // namespace
