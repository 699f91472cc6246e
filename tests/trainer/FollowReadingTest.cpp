#include "VoiceTest.h"

namespace {

using media::headless::SpokenTexts;

// The follow-reading drill opened by "跟读速记(&S)" on Tom's lists, in the given study mode.
class FollowReading : public VoiceTest {
protected:
    void StartDrill(const std::string& list1, const std::string& list2, const std::string& list3, int mode) {
        StartAs(list1, list2, list3);
        host.ClearBoxes();
        StudyMode = mode;
        Wordmemory->Btfollow->Click();
        ASSERT_NE(HeReadForm1, nullptr);
        card = HeReadForm1;
    }
    std::string Shown() const { return base::Trim(card->Label1->Caption()); }
    std::vector<std::string> StripButtons() const {
        std::vector<std::string> shown;
        for (ui::SpeedButton* b : {card->BtMyknow, card->BtMyDimness, card->BtMyUnknown, card->BtNextword1,
                                   card->Btnext1, card->BtAlreadyMastery1, card->BtrepeatNext1})
            if (b->Visible()) shown.push_back(b->Caption());
        return shown;
    }
    static std::vector<std::string> Ask() { return {"我知道", "不清楚", "生疏词"}; }
    THeReadForm1* card = nullptr;
};

TEST_F(FollowReading, TheButtonOpensTheCardAsTheDrillAndShowsTheFirstWord) {
    StartDrill("", "m1[m]x\r\nm2[m]y\r\n", "Word[wE:d]n.词；单词\r\n", 3);
    EXPECT_EQ(Wordmemory->Color(), ui::kBlack);
    EXPECT_FALSE(card->Label9->Visible());
    EXPECT_TRUE(card->Panel7->Visible());
    EXPECT_TRUE(Wordmemory->Timer1->Enabled());
    EXPECT_FALSE(Wordmemory->Timer2->Enabled());
    EXPECT_FALSE(BrowseMode);
    EXPECT_EQ(card->Parent(), Wordmemory->Panel1);
    EXPECT_EQ(Wordmemory->Label4->Caption(), "Tom：请大声跟读! 提高你的记忆效率!");
    EXPECT_EQ(Wordmemory->Lbtimecount->Caption(), "跟读速记时间余" + base::TimeToStr(base::StrToTime("00:15:00")));
    EXPECT_EQ(Wordmemory->LBalreadymastery->Caption(), "已掌握单词2个");
    EXPECT_EQ(card->Label1->Caption(), " Word");
    EXPECT_EQ(card->Label2->Caption(), "  wE:d");
    EXPECT_EQ(card->Label3->Caption(), " n.词；单词");
    EXPECT_FALSE(card->Label3->Visible());
    EXPECT_EQ(StripButtons(), Ask());
    EXPECT_EQ(SpokenTexts(), (std::vector<std::string>{"Word"}));  // no sound index

    // The colour cycle paints the card, from the phases the start-up set.
    host.Advance(1500);
    EXPECT_EQ(card->Label1->Font().Color(), ui::Rgb(225, 25, 175));
    EXPECT_EQ(card->Label2->Font().Color(), ui::Rgb(255, 100, 25));
    EXPECT_EQ(card->Label3->Font().Color(), ui::Rgb(255, 175, 100));
    host.Advance(1500);
    EXPECT_EQ(card->Label1->Font().Color(), ui::Rgb(225, 50, 200));

    // Pressed again: the same card, the word at WordIndex again, a new period.
    card->BtMyknow->Click();
    Wordmemory->Btfollow->Click();
    EXPECT_EQ(HeReadForm1.Get(), card);
    EXPECT_EQ(StripButtons(), Ask());
    EXPECT_EQ(Shown(), "Word");
}

struct CycleCase {
    int mode;
    int count;
    std::vector<std::string> shown;
};

TEST_F(FollowReading, GuessedRightStepsThroughTheListAndWraps) {
    // Learn-new mode cycles over the first ten entries only.
    std::vector<CycleCase> cases = {
        {1, 25, {"n1", "n2", "n3", "n4", "n5", "n6", "n7", "n8", "n9", "n10", "n1"}},
        {2, 2, {"m1", "m2", "m1"}},
        {3, 3, {"r1", "r2", "r3", "r1"}},
    };
    StartAs(Entries("n", 25), Entries("m", 2), Entries("r", 3));
    for (const CycleCase& c : cases) {
        SCOPED_TRACE(c.mode);
        StudyMode = c.mode;
        WordIndex = 0;
        Wordmemory->Btfollow->Click();
        card = HeReadForm1;
        std::vector<std::string> shown{Shown()};
        while (shown.size() < c.shown.size()) {
            card->BtMyknow->Click();
            ASSERT_EQ(StripButtons(), (std::vector<std::string>{"猜对了", "没猜准", "已掌握"}));
            EXPECT_TRUE(card->Label3->Visible());
            card->BtNextword1->Click();
            shown.push_back(Shown());
        }
        EXPECT_EQ(shown, c.shown);
    }
}

struct MasteredCase {
    const char* name;
    int mode;
    std::string list1, list2, list3;
    // After two presses of "已掌握":
    std::vector<std::string> shown;  // the words shown after each press
    std::string new_list, mastered_list, review_list;
    std::string mastered_label, review_label;
};

void PrintTo(const MasteredCase& c, std::ostream* os) { *os << c.name; }

class MasteredAnswers : public FollowReading, public ::testing::WithParamInterface<MasteredCase> {};

std::string Lines(const std::vector<std::string>& items) {
    std::string s;
    for (const auto& i : items) s += i + "|";
    return s;
}

TEST_P(MasteredAnswers, MoveEntriesAndSkipTheOneThatMovedUp) {
    const MasteredCase& c = GetParam();
    StartDrill(c.list1, c.list2, c.list3, c.mode);
    std::vector<std::string> shown;
    for (int press = 0; press < 2; ++press) {
        card->BtMyknow->Click();
        card->BtAlreadyMastery1->Click();
        shown.push_back(Shown());
    }
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(Lines(Items(WordForm1->TcNewLearnlist)), c.new_list);
    EXPECT_EQ(Lines(Items(WordForm1->Tcalreadymastery1)), c.mastered_list);
    EXPECT_EQ(Lines(Items(WordForm1->TcreviewCount1)), c.review_list);
    EXPECT_EQ(Wordmemory->LBalreadymastery->Caption(), c.mastered_label);
    EXPECT_EQ(Wordmemory->LbreviewCount->Caption(), c.review_label);
}

const std::string kFive = "A[a]1\r\nB[b]2\r\nC[c]3\r\nD[d]4\r\nE[e]5\r\n";

INSTANTIATE_TEST_SUITE_P(
    Table, MasteredAnswers,
    ::testing::Values(
        // A leaves, B moves up and is passed over: C; then C leaves, D is passed over: E.
        MasteredCase{"LearnNew", 1, kFive, "", "", {"C", "E"}, "B[b]2|D[d]4|E[e]5|", "A[a]1|C[c]3|", "",
                     "已掌握单词2个", "需复习单词0个"},
        // The mastered list holds A in another letter case: A is not appended and not counted.
        MasteredCase{"LearnNewAlreadyMastered", 1, kFive, "a[A]1\r\n", "", {"C", "E"}, "B[b]2|D[d]4|E[e]5|",
                     "a[A]1|C[c]3|", "", "已掌握单词2个", "需复习单词0个"},
        // Consolidating changes no list, the counter still rises on each press.
        MasteredCase{"Consolidate", 2, "", kFive, "", {"B", "C"}, "", "A[a]1|B[b]2|C[c]3|D[d]4|E[e]5|", "",
                     "已掌握单词7个", "需复习单词0个"},
        MasteredCase{"Review", 3, "", "", kFive, {"C", "E"}, "", "", "B[b]2|D[d]4|E[e]5|", "已掌握单词0个",
                     "需复习单词3个"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FollowReading, UnknownPutsANewEntryOnTheReviewListOnceAndSpeaksOnlyThen) {
    StartDrill("Word[w]x\r\nother[o]y\r\n", "", "word[w]x\r\n", 1);
    media::headless::ClearSpeechLog();

    // Held already, in another letter case: no sound, no count, state Repeat.
    card->BtMyUnknown->Click();
    EXPECT_TRUE(SpokenTexts().empty());
    EXPECT_EQ(Items(WordForm1->TcreviewCount1), (std::vector<std::string>{"word[w]x"}));
    EXPECT_EQ(NewLearnedCount, 0);
    EXPECT_EQ(StripButtons(), (std::vector<std::string>{"继续"}));
    EXPECT_TRUE(card->Label3->Visible());

    // "继续" shows the same word; "没猜准" is not offered in Ask, so step on by "猜对了".
    card->BtrepeatNext1->Click();
    EXPECT_EQ(StripButtons(), Ask());
    card->BtMyknow->Click();
    card->BtNextword1->Click();
    media::headless::ClearSpeechLog();
    card->BtMyUnknown->Click();
    EXPECT_EQ(SpokenTexts(), (std::vector<std::string>{"other"}));
    EXPECT_EQ(Items(WordForm1->TcreviewCount1), (std::vector<std::string>{"word[w]x", "other[o]y"}));
    EXPECT_EQ(Items(WordForm1->TcNewLearnlist).size(), 2u);  // it stays in its own list
    EXPECT_EQ(Wordmemory->LBnewword->Caption(), "新学单词量1个");
    EXPECT_EQ(Wordmemory->LbreviewCount->Caption(), "需复习单词2个");
}

TEST_F(FollowReading, WordSoundsOfTheStepOfUnclearAndOfIKnow) {
    SoundIndexLines("word=xword.wav\r\nempty=\r\n");
    SoundFile("W", "xword.wav");
    SoundFile("x", "xword.wav");
    StartDrill("Word[wE:d]n.x\r\nempty[e]y\r\nnone[n]z\r\n", "", "", 1);
    // The index key matches without regard to case; the step's letter is the entry's first.
    EXPECT_EQ(WordSoundFile, "xword.wav");
    EXPECT_EQ(MainPlayerLog(), (std::vector<std::string>{"Open MediaPlayer1 " + SoundPath("W", "xword.wav"),
                                                         "Play MediaPlayer1"}));
    EXPECT_TRUE(SpokenTexts().empty());

    media::headless::Reset();
    card->BtMyDimness->Click();  // the letter of the file's name
    EXPECT_EQ(MainPlayerLog(), (std::vector<std::string>{"Close MediaPlayer1",
                                                         "Open MediaPlayer1 " + SoundPath("x", "xword.wav"),
                                                         "Play MediaPlayer1"}));
    EXPECT_EQ(StripButtons(), (std::vector<std::string>{"继续"}));
    card->BtrepeatNext1->Click();
    card->BtMyknow->Click();  // always speech
    EXPECT_EQ(SpokenTexts(), (std::vector<std::string>{"Word"}));

    // An empty value and a missing key are the same: the headword is spoken, also by "不清楚".
    for (const char* word : {"empty", "none"}) {
        media::headless::Reset();
        media::headless::ClearSpeechLog();
        card->BtNextword1->Click();
        card->BtMyDimness->Click();
        EXPECT_EQ(SpokenTexts(), (std::vector<std::string>{word, word}));
        EXPECT_TRUE(MainPlayerLog().empty());
        EXPECT_EQ(WordSoundFile, "");
        card->BtrepeatNext1->Click();
        card->BtMyknow->Click();
    }
}

TEST_F(FollowReading, ASoundFileThatIsMissingIsReportedAndTheButtonsStay) {
    SoundIndexLines("two=two.wav\r\n");
    StartDrill("one[1]x\r\ntwo[2]y\r\n", "", "", 1);
    card->BtMyknow->Click();
    card->BtNextword1->Click();
    EXPECT_EQ(host.Errors(), (std::vector<std::string>{media::headless::kFileNotFoundText}));
    EXPECT_EQ(Shown(), "two");
    EXPECT_EQ(StripButtons(), (std::vector<std::string>{"猜对了", "没猜准", "已掌握"}));
    // "one" at its step and at "我知道"; nothing for "two".
    EXPECT_EQ(SpokenTexts(), (std::vector<std::string>{"one", "one"}));
}

class DrillTimeUp : public FollowReading, public ::testing::WithParamInterface<int> {};

TEST_P(DrillTimeUp, ReachedFromContinueLeavesTheStripWithoutButtons) {
    const int answer = GetParam();
    host.OnMessageBox([answer](const ui::headless::BoxRecord&) { return answer; });
    StartDrill("one[1]x\r\ntwo[2]y\r\n", "", "", 1);
    card->BtMyDimness->Click();
    host.SetNow(host.Now() + base::StrToTime("00:15:01"));
    card->BtrepeatNext1->Click();
    ASSERT_EQ(host.Boxes().size(), 1u);
    EXPECT_EQ(host.Boxes()[0].caption, "消息");
    EXPECT_EQ(host.Boxes()[0].text, "本次学习完毕\r\n   请休息几分钟！");
    EXPECT_EQ(host.Boxes()[0].flags, ui::kMbOkCancel);
    EXPECT_TRUE(StripButtons().empty());
    EXPECT_EQ(Shown(), "one");
    // Either answer leaves the drill stopped: nothing goes on by itself.
    host.Advance(5000);
    EXPECT_EQ(host.Boxes().size(), 1u);
    EXPECT_EQ(Shown(), "one");
}

INSTANTIATE_TEST_SUITE_P(Answers, DrillTimeUp, ::testing::Values(ui::kIdOk, ui::kIdCancel));

TEST_F(FollowReading, AnEmptyListOnANewCardShowsNoSampleWordAndSixButtons) {
    StartDrill("", "", "", 1);  // nothing to browse at the start-up: the card is new here
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"您选的学习内容已空。\r\n\r\n请另选学习内容。"}));
    EXPECT_EQ(card->Label1->Caption(), "");
    EXPECT_EQ(card->Label2->Caption(), "");
    EXPECT_EQ(card->Label3->Caption(), "");
    EXPECT_EQ(StripButtons(), (std::vector<std::string>{"我知道", "不清楚", "生疏词", "猜对了", "没猜准", "已掌握"}));
    // Buttons after a stop find an empty entry, which every list counts as held.
    card->BtMyUnknown->Click();
    card->BtAlreadyMastery1->Click();
    EXPECT_TRUE(Items(WordForm1->TcreviewCount1).empty());
    EXPECT_TRUE(Items(WordForm1->Tcalreadymastery1).empty());
    EXPECT_EQ(NewLearnedCount, 0);
}

TEST_F(FollowReading, ClosingTheCardStopsTheSoundAndTheColours) {
    SoundIndexLines("one=one.wav\r\n");
    SoundFile("o", "one.wav");
    StartDrill("one[1]x\r\n", "", "", 1);
    ASSERT_TRUE(media::headless::Playing(*Wordmemory->MediaPlayer1));
    card->Formclose1->Click();
    EXPECT_FALSE(media::headless::Playing(*Wordmemory->MediaPlayer1));
    EXPECT_EQ(MainPlayerLog().back(), "Close MediaPlayer1");
    EXPECT_FALSE(Wordmemory->Timer1->Enabled());
    EXPECT_FALSE(BrowseMode);
    EXPECT_FALSE(BrowseStarted);
    EXPECT_EQ(HeReadForm1, nullptr);
    // The next opening creates a new card.
    Wordmemory->Btfollow->Click();
    ASSERT_NE(HeReadForm1, nullptr);
    EXPECT_EQ(HeReadForm1->Formclose1->Left(), HeReadForm1->Width() - 28);
}

}  // namespace
