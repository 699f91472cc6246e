#include "VoiceTest.h"

namespace {

using media::headless::SpokenTexts;

// The automatic browse, watched step by step: each tick of Timer2 notes what the card and the
// counter label show after it.
class Browse : public VoiceTest {
public:
    struct Step {
        std::string headword, mastery;
        bool operator==(const Step& o) const { return headword == o.headword && mastery == o.mastery; }
    };

protected:

    void Watch() {
        auto own = Wordmemory->Timer2->OnTimer;
        Wordmemory->Timer2->OnTimer = [this, own](ui::Object* sender) {
            own(sender);
            steps.push_back({HeReadForm1 != nullptr ? HeReadForm1->Label1->Caption() : "?",
                             Wordmemory->LBalreadymastery->Caption()});
        };
    }
    void StartBrowse(const std::string& list1, const std::string& list2, const std::string& list3) {
        StartAs(list1, list2, list3);
        Watch();
    }
    // Runs the clock until `count` steps have run in all, ending every play as it starts.
    void RunSteps(size_t count) {
        for (int guard = 0; steps.size() < count && guard < 2000; ++guard) {
            if (media::headless::Playing(*Wordmemory->MediaPlayer1)) media::headless::Finish(*Wordmemory->MediaPlayer1);
            host.Advance(100);
        }
        ASSERT_EQ(steps.size(), count);
    }
    static Step Presented(const std::string& headword, int index) {
        return {" " + headword, "浏览单词： " + std::to_string(index) + "个"};
    }
    std::vector<Step> steps;
};

void PrintTo(const Browse::Step& s, std::ostream* os) { *os << "[" << s.headword << "|" << s.mastery << "]"; }

const char* const kEndText = "您选的学习内容为空。\r\n\r\n请另选学习内容。";

TEST_F(Browse, ThreeEntriesArePresentedTwiceEachThenTheListEnds) {
    StartBrowse("", "", Entries("r", 3));
    ASSERT_NE(HeReadForm1, nullptr);
    // Shown before the first step's tick: empty bands, no sample word.
    EXPECT_TRUE(HeReadForm1->Visible());
    EXPECT_EQ(HeReadForm1->Label1->Caption() + HeReadForm1->Label2->Caption() + HeReadForm1->Label3->Caption(), "");
    EXPECT_FALSE(HeReadForm1->Panel7->Visible());
    EXPECT_TRUE(HeReadForm1->Label9->Visible());
    EXPECT_TRUE(HeReadForm1->Label3->Visible());
    EXPECT_EQ(Wordmemory->Color(), ui::kBlack);
    EXPECT_TRUE(BrowseMode);
    EXPECT_FALSE(BrowseStarted);
    EXPECT_EQ(Wordmemory->Timer2->Interval(), 1);

    RunSteps(1);
    EXPECT_TRUE(BrowseStarted);
    EXPECT_EQ(Wordmemory->Timer2->Interval(), 1200);
    EXPECT_FALSE(Wordmemory->Timer2->Enabled());  // until the speech has ended
    EXPECT_TRUE(Wordmemory->Timer1->Enabled());
    EXPECT_EQ(HeReadForm1->Label2->Caption(), "  r");
    EXPECT_EQ(HeReadForm1->Label3->Caption(), " meaning1");
    EXPECT_EQ(CurrentEntry, " r1 ");
    // The first step follows the click 1 ms later.
    EXPECT_EQ(Wordmemory->Lbtimecount->Caption(), "浏览跟读时间余" + base::TimeToStr(base::StrToTime("00:14:59")));

    RunSteps(7);
    EXPECT_EQ(steps, (std::vector<Step>{Presented("r1", 0), Presented("r1", 1), Presented("r2", 1),
                                        Presented("r2", 2), Presented("r3", 2), Presented("r3", 3),
                                        Presented("r3", 3)}));
    EXPECT_EQ(SpokenTexts(), (std::vector<std::string>{" r1 ", " r1 ", " r2 ", " r2 ", " r3 ", " r3 "}));
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{kEndText}));
    EXPECT_FALSE(BrowseMode);
    EXPECT_FALSE(BrowseStarted);
    EXPECT_FALSE(Wordmemory->Timer1->Enabled());
    EXPECT_FALSE(Wordmemory->Timer2->Enabled());
    EXPECT_EQ(WordIndex, 3);
    EXPECT_TRUE(HeReadForm1->Visible());

    // Started again it ends at once: the position still points past the end.
    Wordmemory->lookword->Click();
    RunSteps(8);
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{kEndText, kEndText}));
}

struct FallbackCase {
    const char* name;
    std::string list1, list2;
    int mode;
    ui::RadioButton* TWordForm1::*radio;
    const char* first;  // the headword presented first; null: no browse
};

void PrintTo(const FallbackCase& c, std::ostream* os) { *os << c.name; }

class BrowseFallback : public Browse, public ::testing::WithParamInterface<FallbackCase> {};

TEST_P(BrowseFallback, AnEmptyReviewListTurnsToTheNewWordsThenTheMasteredOnes) {
    const FallbackCase& c = GetParam();
    StartBrowse(c.list1, c.list2, "");
    EXPECT_EQ(StudyMode, c.mode);
    if (c.radio != nullptr) {
        EXPECT_TRUE((WordForm1->*c.radio)->Checked());
    }
    if (c.first == nullptr) {
        EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"没有您需要复习或学习的内容\r\n\r\n       请看看您有没有选择词库"}));
        EXPECT_EQ(HeReadForm1, nullptr);
        EXPECT_FALSE(Wordmemory->Timer2->Enabled());
        EXPECT_FALSE(BrowseMode);
        EXPECT_TRUE(Wordmemory->Label1->Visible());
        return;
    }
    RunSteps(1);
    EXPECT_EQ(steps[0], Presented(c.first, 0));
}

INSTANTIATE_TEST_SUITE_P(
    Table, BrowseFallback,
    ::testing::Values(FallbackCase{"NewWords", "n1[n]a\r\n", "m1[m]b\r\n", 1, &TWordForm1::RadioButton1, "n1"},
                      FallbackCase{"Mastered", "", "m1[m]b\r\n", 2, &TWordForm1::RadioButton2, "m1"},
                      FallbackCase{"Nothing", "", "", 0, nullptr, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Browse, AChosenEmptyListBesideAFullReviewListEndsAtTheFirstStep) {
    StartBrowse("", "", "r1[r]a\r\n");
    Wordmemory->SpeedButton13->Click();  // closes the card, stops the browse
    WordForm1->Hide();
    StudyMode = 1;
    Wordmemory->lookword->Click();
    EXPECT_EQ(StudyMode, 1);  // no fallback while the review list has entries
    ASSERT_NE(HeReadForm1, nullptr);
    RunSteps(1);
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{kEndText}));
    EXPECT_FALSE(BrowseStarted);
}

class BrowseTimeUp : public Browse, public ::testing::WithParamInterface<int> {};

TEST_P(BrowseTimeUp, AtTheEndOfThePeriodTheBrowsePausesWithEitherAnswer) {
    const int answer = GetParam();
    host.OnMessageBox([answer](const ui::headless::BoxRecord&) { return answer; });
    StartBrowse("", "", Entries("r", 3));
    RunSteps(1);
    host.SetNow(host.Now() + base::StrToTime("00:15:00"));  // the end itself counts as over
    RunSteps(2);
    ASSERT_EQ(host.Boxes().size(), 1u);
    EXPECT_EQ(host.Boxes()[0].caption, "消息");
    EXPECT_EQ(host.Boxes()[0].text, "十五分钟浏览完毕\r\n   请休息几分钟！");
    EXPECT_EQ(host.Boxes()[0].flags, ui::kMbOkCancel);
    EXPECT_EQ(steps[1], Presented("r1", 0));  // the card keeps the entry shown last
    EXPECT_FALSE(Wordmemory->Timer2->Enabled());
    EXPECT_TRUE(BrowseStarted);
    EXPECT_TRUE(BrowseMode);

    // Paused: the colours go on, "浏览跟读(&F)" changes nothing, nothing restarts it.
    const ui::Color before = HeReadForm1->Label1->Font().Color();
    host.Advance(1500);
    EXPECT_NE(HeReadForm1->Label1->Font().Color(), before);
    Wordmemory->lookword->Click();
    host.Advance(10000);
    EXPECT_EQ(steps.size(), 2u);
    EXPECT_EQ(SpokenTexts().size(), 1u);

    // A screen that closes the card ends it; the next browse has a new period.
    Wordmemory->SpeedButton13->Click();
    WordForm1->Hide();
    EXPECT_FALSE(BrowseStarted);
    Wordmemory->lookword->Click();
    RunSteps(3);
    EXPECT_EQ(steps[2], Presented("r1", 0));  // a new pair: r1 is presented twice again
    EXPECT_EQ(host.Boxes().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Answers, BrowseTimeUp, ::testing::Values(ui::kIdOk, ui::kIdCancel));

TEST_F(Browse, WordSoundsPlayTheIndexedFileOrSpeakTheHeadwordWithABlankOnEachSide) {
    SoundIndexLines("r1=xr1.wav\r\nr2=r2.wav\r\n");
    SoundFile("x", "xr1.wav");  // r2's file is missing; r3 has no entry
    StartBrowse("", "", "r1[r]a\r\nr2[r]b\r\nr3[r]c\r\nplain words\r\n");
    RunSteps(1);
    // The folder letter comes from the file's name.
    EXPECT_EQ(MainPlayerLog(), (std::vector<std::string>{"Open MediaPlayer1 " + SoundPath("x", "xr1.wav"),
                                                         "Play MediaPlayer1"}));
    EXPECT_TRUE(SpokenTexts().empty());
    // The end of the play re-arms the browse timer.
    media::headless::Finish(*Wordmemory->MediaPlayer1);
    EXPECT_TRUE(Wordmemory->Timer2->Enabled());
    EXPECT_EQ(host.DueIn(*Wordmemory->Timer2), 1200);

    RunSteps(8);
    EXPECT_EQ(SpokenTexts(), (std::vector<std::string>{" r2 ", " r2 ", " r3 ", " r3 ", "  ", "  "}));
    EXPECT_EQ(HeReadForm1->Label1->Caption(), " ");
    EXPECT_EQ(HeReadForm1->Label2->Caption(), "  ");
    EXPECT_EQ(HeReadForm1->Label3->Caption(), " plain words");
    EXPECT_TRUE(host.Errors().empty());
}

TEST_F(Browse, FailingSpeechIsShownOnceAStepAndTheBrowseGoesOn) {
    StartBrowse("", "", "r1[r]a\r\nr2[r]b\r\n");
    media::headless::SetSpeechFails(media::headless::SpeechOp::Speak, true);
    RunSteps(5);
    EXPECT_EQ(steps, (std::vector<Step>{Presented("r1", 0), Presented("r1", 1), Presented("r2", 1),
                                        Presented("r2", 2), Presented("r2", 2)}));
    std::vector<std::string> expected(4, media::headless::kSpeechFailedText);
    EXPECT_EQ(host.Errors(), expected);
    EXPECT_EQ(BoxTexts().back(), kEndText);
}

TEST_F(Browse, AStoppedBrowseIsNotRestartedByTheEndOfItsSound) {
    SoundIndexLines("r1=r1.wav\r\n");
    SoundFile("r", "r1.wav");
    StartBrowse("", "", "r1[r]a\r\nr2[r]b\r\n");
    RunSteps(1);
    ASSERT_TRUE(media::headless::Playing(*Wordmemory->MediaPlayer1));
    // "跟读速记(&S)" turns the card into the drill, which plays the word again.
    Wordmemory->Btfollow->Click();
    EXPECT_FALSE(BrowseMode);
    EXPECT_FALSE(BrowseStarted);
    media::headless::Finish(*Wordmemory->MediaPlayer1);
    EXPECT_FALSE(Wordmemory->Timer2->Enabled());
    host.Advance(5000);
    EXPECT_EQ(steps.size(), 1u);
}

TEST_F(Browse, ANewBrowsePresentsItsFirstEntryTwiceAfterAStopBetweenThePair) {
    StartBrowse("", "", "r1[r]a\r\nr2[r]b\r\n");
    RunSteps(1);
    host.Advance(1000);  // the poll re-arms the step
    ASSERT_TRUE(Wordmemory->Timer2->Enabled());
    Wordmemory->SpeedButton13->Click();  // stops the running browse and closes the card
    WordForm1->Hide();
    EXPECT_EQ(HeReadForm1, nullptr);
    Wordmemory->lookword->Click();
    RunSteps(5);
    EXPECT_EQ(steps, (std::vector<Step>{Presented("r1", 0), Presented("r1", 0), Presented("r1", 1),
                                        Presented("r2", 1), Presented("r2", 2)}));
}

TEST_F(Browse, StartedFromTheDrillTheSameCardBrowsesFromTheDrillsPosition) {
    StartBrowse("", "", Entries("r", 3));
    Wordmemory->Btfollow->Click();
    THeReadForm1* card = HeReadForm1;
    card->BtMyknow->Click();
    card->BtNextword1->Click();
    ASSERT_EQ(WordIndex, 1);
    Wordmemory->lookword->Click();
    EXPECT_EQ(HeReadForm1.Get(), card);
    EXPECT_FALSE(card->Panel7->Visible());
    EXPECT_TRUE(card->Label3->Visible());
    EXPECT_TRUE(card->Label9->Visible());
    steps.clear();
    RunSteps(1);
    EXPECT_EQ(steps[0], Presented("r2", 1));
}

}  // namespace
