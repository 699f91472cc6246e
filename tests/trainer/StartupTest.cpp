#include "TrainerTest.h"

namespace {

// The start-up with the two buttons it may click watched: each click notes the study mode and
// the review entries loaded at that moment, then runs the button's own handler.
class Startup : public TrainerTest {
protected:
    void StartWatching() {
        CreateTarvelo(app);
        for (auto [button, name] : {std::pair{Wordmemory->lookword, "browse"}, std::pair{Wordmemory->SpeedButton12, "banks"}}) {
            auto own = button->OnClick;
            button->OnClick = [this, own, name = std::string(name)](ui::Object* sender) {
                log.push_back(name + " mode " + std::to_string(StudyMode) + " review " +
                              std::to_string(WordForm1->TcreviewCount1->Items().Count()));
                if (own) own(sender);
            };
        }
        app.Run();
    }
    static bool SignInDialogExists(const ui::Application& app) {
        for (int i = 0; i < app.ComponentCount(); ++i)
            if (dynamic_cast<Twordfriend*>(app.Components(i)) != nullptr) return true;
        return false;
    }
    std::vector<std::string> log;
};

TEST_F(Startup, ReturningLearnerSignsInThenTheListsLoadAndTheBrowseStartsOnTheReviewList) {
    AddLearner("Tom", Entries("n", 12), Entries("m", 5), Entries("r", 3));
    // Leftovers the first show must reset before the sign-in.
    WordIndex = 7;
    NewLearnedCount = 4;
    BrowseMode = true;
    WriteTestWaitsSound = true;
    host.OnModal<Twordfriend>([this](Twordfriend& dialog) {
        log.push_back("sign-in");
        EXPECT_EQ(AppDir, folder.Path());
        EXPECT_EQ(Wordmemory->Label4->Caption(), "一份努力     一份收获");
        EXPECT_EQ((std::vector<int>{ColorPhase1, ColorPhase2, ColorPhase3, WordIndex, NewLearnedCount}),
                  (std::vector<int>{100, 25, 175, 0, 0}));
        EXPECT_FALSE(BrowseMode);
        EXPECT_FALSE(WriteTestWaitsSound);
        media::headless::Finish(*dialog.MyPlayer1);
        host.TypeText("Tom");
        dialog.SbOpen1->Click();
    });
    StartWatching();

    EXPECT_EQ(log, (std::vector<std::string>{"sign-in", "browse mode 3 review 3"}));
    EXPECT_EQ(host.ModalRuns(), (std::vector<std::string>{"wordfriend"}));
    EXPECT_FALSE(SignInDialogExists(app));
    EXPECT_EQ(LearnerName, "Tom");
    EXPECT_TRUE(ReturningLearner);
    EXPECT_EQ(StudyMode, 3);
    EXPECT_TRUE(WordForm1->RadioButton3->Checked());
    EXPECT_FALSE(WordForm1->RadioButton1->Checked());
    EXPECT_EQ(Items(WordForm1->TcNewLearnlist).size(), 12u);
    // The load's line, then the card of the browse shows its own.
    EXPECT_EQ(Wordmemory->Label4->Caption(), "Tom：请大声跟读! 提高你的记忆效率!");
    EXPECT_FALSE(WordForm1->Visible());
    EXPECT_TRUE(Wordmemory->Visible());
    EXPECT_FALSE(app.Terminated());
    EXPECT_TRUE(host.Boxes().empty());
    // The video is opened by its bare name, from the current folder; it goes with the dialog.
    EXPECT_EQ(media::headless::Log(),
              (std::vector<std::string>{"Open MyPlayer1 mivu.avi", "Play MyPlayer1", "Close MyPlayer1"}));
    EXPECT_EQ(ListFile("Tom", 2), Entries("m", 5));  // the start-up writes nothing
}

TEST_F(Startup, NewLearnerRegistersThenTheWordBankScreenIsAsked) {
    SignInAs("Ann Lee", Press::NewFriend);
    StartWatching();

    EXPECT_EQ(log, (std::vector<std::string>{"banks mode 1 review 0"}));
    EXPECT_FALSE(ReturningLearner);
    EXPECT_EQ(LearnerName, "Ann Lee");
    for (int list = 1; list <= 3; ++list) EXPECT_EQ(ListFile("Ann Lee", list), "");
    EXPECT_TRUE(WordForm1->RadioButton1->Checked());
    EXPECT_EQ(Wordmemory->LBalreadymastery->Caption(), "已掌握单词0个");
    EXPECT_EQ(Wordmemory->LBzhongCount->Caption(), "单词总数量0个");
    EXPECT_FALSE(app.Terminated());
}

TEST_F(Startup, FarewellEndsTheProgramWithoutLoadingOrWritingAnything) {
    AddLearner("Tom", "A\r\n", "B\r\n", "C\r\n");
    host.OnModal<Twordfriend>([this](Twordfriend& dialog) {
        media::headless::Finish(*dialog.MyPlayer1);
        host.TypeText("Tom");
        dialog.SBfriend->Click();  // refused: Tom exists; LearnerName holds "Tom" for now
        dialog.SBclose->Click();
    });
    StartWatching();

    EXPECT_TRUE(app.Terminated());
    EXPECT_EQ(LearnerName, "");
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(Items(WordForm1->TcNewLearnlist).empty());
    EXPECT_EQ(StudyMode, 0);
    std::vector<std::string> names;
    for (const base::FoundFile& f : base::ListFolder(Path("*.*"), base::faAnyFile))
        if (f.name != "." && f.name != "..") names.push_back(f.name);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Tom", "mivu.avi", "volumebit.bmp", "volumeframen.bmp"}));
    EXPECT_EQ(ListFile("Tom", 1) + ListFile("Tom", 2) + ListFile("Tom", 3), "A\r\nB\r\nC\r\n");
}

TEST_F(Startup, AListThatCannotBeLoadedEndsTheStartUpInTheErrorBoxAndIsNeverWritten) {
    AddLearner("Tom", "A\r\n", "", "R1\r\nR2\r\n");
    base::RemoveFile(Path("Tom\\Tom2.bm"));
    SignInAs("Tom");
    StartWatching();

    ASSERT_EQ(host.Errors().size(), 1u);
    EXPECT_TRUE(log.empty());  // neither the browse nor the word banks
    EXPECT_FALSE(app.Terminated());
    EXPECT_EQ(Items(WordForm1->TcNewLearnlist), (std::vector<std::string>{"A"}));  // read before the failure
    EXPECT_TRUE(Items(WordForm1->TcreviewCount1).empty());
    EXPECT_EQ(StudyMode, 0);
    EXPECT_EQ(Wordmemory->LBalreadymastery->Caption(), "已掌握单词000个");

    WordForm1->TcNewLearnlist->Items().Add("B");
    Wordmemory->Close();
    EXPECT_TRUE(app.Terminated());
    EXPECT_EQ(ListFile("Tom", 1), "A\r\nB\r\n");
    // Neither the missing file nor the one after it is written from lists the load did not read.
    EXPECT_FALSE(Exists("Tom\\Tom2.bm"));
    EXPECT_EQ(ListFile("Tom", 3), "R1\r\nR2\r\n");
}

}  // namespace
