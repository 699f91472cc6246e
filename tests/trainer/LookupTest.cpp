#include "LookupTest.h"

#include <map>

#include "trainer/HeReadForm.h"

namespace {

const char* const kApple = "apple[5Apl]n.苹果";

TEST_F(LookupTest, AHeadwordInThreeBanksShowsTheFirstCardAloneThenAllInListingOrder) {
    SetStudyList({kApple});
    Write("2.htm", "old");
    Open();
    // The show's first lookup: the headword with a blank before it until the search ends.
    EXPECT_EQ(screen->Edit1->Text(), " apple");

    std::vector<std::pair<std::string, std::string>> cards;
    const std::map<std::string, std::string> lines = {
        {"A", "apple[5Apl]n.苹果A"}, {"B", "apple[5Apl]n.苹果B"}, {"D", "apple[5Apl]n.苹果D"}};
    for (const std::string& bank : ListedBanks())
        if (lines.count(bank)) cards.push_back({bank, lines.at(bank)});
    ASSERT_EQ(cards.size(), 3u);

    Step();
    EXPECT_EQ(screen->WebBrowser1->LocationURL(), Url("2.htm"));
    EXPECT_EQ(Read("2.htm"), PageFile({cards[0]}));
    EXPECT_FALSE(screen->WebBrowser1->Document().Empty());  // the view has read the page
    EXPECT_EQ(screen->Edit1->Text(), " apple");
    EXPECT_TRUE(SearchBusy);
    // The end of the bank search: the page of all cards, the query back in the edit box, the
    // sentence box emptied for the sentence search.
    Step();
    EXPECT_EQ(screen->WebBrowser1->LocationURL(), Url("1.htm"));
    EXPECT_EQ(Read("1.htm"), PageFile(cards));
    EXPECT_EQ(screen->Edit1->Text(), "apple");
    EXPECT_FALSE(SearchBusy);
    EXPECT_EQ(screen->RichEdit2->Text(), "");
    Step();
    EXPECT_EQ(screen->RichEdit2->Text(), AppleSentences());
    Drain();
    EXPECT_EQ(Read("2.htm"), PageFile({cards[0]}));
    EXPECT_TRUE(host.Boxes().empty());

    // The sentences in the insertion format, the caret at the top.
    const std::vector<ui::TextRun> runs = screen->RichEdit2->Runs();
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].format, (ui::CharFormat{"宋体", ui::PointsToPixels(13), ui::kBlack, 0}));
    EXPECT_EQ(screen->RichEdit2->SelStart(), 0);
    EXPECT_EQ(screen->RichEdit2->SelLength(), 0);
}

// The worker reports to whatever it is given: here a recorder, with no screen at all.
struct RecordingReporter : LookupReporter {
    std::vector<std::string> reports;
    void ShowPage(const std::string& url) override { reports.push_back("page " + url); }
    void SetQuery(const std::string& text) override { reports.push_back("query " + text); }
    void ClearSentences() override { reports.push_back("clear"); }
    void PutSentences(const std::string& text) override { reports.push_back("sentences " + text); }
};

TEST_F(LookupTest, AWorkerReportsToItsReporterInOrderAndToNoneOnceItIsGone) {
    WordDataDir = Path("Worddata\\");
    PageDir = AppDir;
    auto lines = std::make_shared<base::StringList>();
    lines->SetText(Corpus());
    SentenceLines = lines;
    RecordingReporter recorder;
    WSelect::Create("pear", true, [&recorder]() -> LookupReporter* { return &recorder; });
    Drain();
    EXPECT_EQ(recorder.reports, (std::vector<std::string>{"page " + Url("2.htm"), "page " + Url("1.htm"), "query pear",
                                                          "clear", "sentences  pear and apple pie\r\n   梨和苹果派"}));
    EXPECT_FALSE(SearchBusy);

    // A reporter that has gone gets nothing; the pages are written all the same.
    bool gone = false;
    WSelect::Create("banana", true, [&]() -> LookupReporter* { return gone ? nullptr : &recorder; });
    gone = true;
    const size_t before = recorder.reports.size();
    Drain();
    EXPECT_EQ(recorder.reports.size(), before);
    EXPECT_EQ(Read("1.htm"), PageFile({{"C", "banana[bE5nB:nE]n.香蕉"}}));
}

TEST_F(LookupTest, ChineseTypedLookupFindsTheFirstLineThatContainsIt) {
    Open();
    TypeQuery(" 梨 ");
    Drain();
    std::vector<std::pair<std::string, std::string>> cards;
    for (const std::string& bank : ListedBanks()) {
        if (bank == "B") cards.push_back({"B", "pear[pZE]n.梨B"});
        if (bank == "C") cards.push_back({"C", "pear[pZE]n.梨C"});
    }
    EXPECT_EQ(Read("1.htm"), PageFile(cards));
    EXPECT_EQ(screen->Edit1->Text(), "梨");
    EXPECT_EQ(screen->RichEdit2->Text(), " pear and apple pie\r\n   梨和苹果派");
}

TEST_F(LookupTest, NoCardWritesTheEmptyPageAndLeavesTwoHtmAlone) {
    Write("2.htm", "old");
    Open();
    TypeQuery("zebra");
    Drain();
    EXPECT_EQ(Read("1.htm"), "\r\n");
    EXPECT_EQ(Read("2.htm"), "old");
    EXPECT_EQ(screen->WebBrowser1->LocationURL(), Url("1.htm"));
    EXPECT_EQ(screen->RichEdit2->Text(), "");
    // A different letter case is no match either, in the banks or in the corpus.
    TypeQuery("APPLE");
    Drain();
    EXPECT_EQ(Read("1.htm"), "\r\n");
}

TEST_F(LookupTest, AnEmptyQueryFindsNoSentence) {
    Open();
    TypeQuery("   ");
    Drain();
    EXPECT_EQ(screen->Edit1->Text(), "");
    EXPECT_EQ(screen->RichEdit2->Text(), "");
    // The empty line of bank B is an entry whose text before "[" equals the empty query.
    EXPECT_EQ(Read("1.htm"), PageFile({{"B", ""}}));
}

TEST_F(LookupTest, MoreThan28HitsShowTheFirst28) {
    std::string corpus;
    for (int i = 1; i <= 40; ++i) corpus += "go " + std::to_string(i) + "‖去\r\n";
    Write("Worddata\\sentence34085.txt", corpus);
    Open();
    TypeQuery("go");
    Drain();
    const std::string text = screen->RichEdit2->Text();
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 28 * 2 - 1);
    EXPECT_EQ(text.substr(text.rfind("\r\n go ") + 2), " go 28\r\n   去");
}

TEST_F(LookupTest, ARequestWhileTheBankSearchRunsIsDroppedAndTheEditBoxRestored) {
    SetStudyList({kApple, "pear[pZE]n.梨"});
    Open();
    host.WaitUntilPosted();  // the first worker waits with its first card
    screen->SpeedButton3->Click();
    EXPECT_EQ(screen->Edit1->Text(), " pear");
    WSelect::WaitUntilRunning(1);  // the second one has ended at once
    Drain();
    EXPECT_EQ(screen->Edit1->Text(), "apple");
    EXPECT_NE(Read("1.htm").find("苹果"), std::string::npos);
    EXPECT_EQ(Read("1.htm").find("梨"), std::string::npos);
    EXPECT_EQ(StudyWordIndex, 1);  // the position moved all the same
}

TEST_F(LookupTest, BrowseStopsAtBothEndsOfTheList) {
    SetStudyList({"w1[w]m1", "w2[w]m2", "w3[w]m3"});
    Open();
    EXPECT_EQ(screen->Edit1->Text(), " w1");  // the show looks up the first entry
    Drain();
    struct Click {
        ui::SpeedButton* button;
        const char* shown;
    };
    const std::vector<Click> clicks = {{screen->SpeedButton2, "w1"}, {screen->SpeedButton3, "w2"},
                                       {screen->SpeedButton3, "w3"}, {screen->SpeedButton3, "w3"},
                                       {screen->SpeedButton2, "w2"}, {screen->SpeedButton2, "w1"},
                                       {screen->SpeedButton2, "w1"}};
    for (const Click& c : clicks) {
        c.button->Click();
        EXPECT_EQ(screen->Edit1->Text(), std::string(" ") + c.shown);
        Drain();
        EXPECT_EQ(screen->Edit1->Text(), c.shown);
    }
}

TEST_F(LookupTest, OneEntryIsLookedUpByEveryBrowse) {
    SetStudyList({"bananas"});  // no "[": the headword is empty
    Open();
    EXPECT_EQ(screen->Edit1->Text(), " ");
    Drain();
    SetStudyList({"banana[x]y"});
    screen->BtcloseForm1->Click();
    Open();
    for (ui::SpeedButton* b : {screen->SpeedButton2, screen->SpeedButton3}) {
        Drain();
        b->Click();
        EXPECT_EQ(screen->Edit1->Text(), " banana");
    }
    Drain();
    EXPECT_EQ(StudyWordIndex, 0);
}

TEST_F(LookupTest, AnEmptyStudyListDisablesTheBrowseAndStartsNothing) {
    StudyMode = 0;
    Open();
    EXPECT_FALSE(screen->SpeedButton2->Enabled());
    EXPECT_FALSE(screen->SpeedButton3->Enabled());
    EXPECT_EQ(WSelect::Running(), 0);
    EXPECT_EQ(screen->RichEdit2->Text(), kSentenceHintText);
    EXPECT_EQ(screen->WebBrowser1->LocationURL(), "");
    TypeQuery("banana");
    Drain();
    EXPECT_NE(Read("1.htm").find("香蕉"), std::string::npos);
}

TEST_F(LookupTest, MixedTextIsRejectedWithTheMessage) {
    StudyMode = 0;
    Open();
    for (const char* text : {"a苹果", "苹 果"}) {
        host.ClearBoxes();
        TypeQuery(text);
        EXPECT_EQ(BoxTexts(), (std::vector<std::string>{kMixedQueryText})) << text;
        EXPECT_EQ(host.Boxes()[0].caption, " Tarvelo");
        EXPECT_EQ(WSelect::Running(), 0);
        EXPECT_FALSE(QueryValid);
        EXPECT_EQ(screen->Edit1->Text(), text);
    }
    EXPECT_FALSE(Exists("1.htm"));
}

TEST_F(LookupTest, EnterLooksUpAndEscEmptiesTheEditBox) {
    StudyMode = 0;
    Open();
    screen->Edit1->SetFocus();
    host.TypeText("  ");
    host.PressKey(ui::kKeyReturn);
    EXPECT_EQ(WSelect::Running(), 0);
    EXPECT_FALSE(Exists("1.htm"));
    screen->Edit1->SetText("pear");
    screen->Edit1->SetSelStart(4);
    host.PressKey(ui::kKeyReturn);
    Drain();
    EXPECT_NE(Read("1.htm").find("梨"), std::string::npos);
    EXPECT_EQ(screen->Edit1->Text(), "pear");
    host.PressKey(ui::kKeyEscape);
    EXPECT_EQ(screen->Edit1->Text(), "");
    EXPECT_FALSE(app.Terminated());
}

TEST_F(LookupTest, ClosingWritesThePlaceholderPage) {
    SetStudyList({kApple});
    Open();
    Drain();
    screen->BtcloseForm1->Click();
    EXPECT_EQ(WordSentenceForrm, nullptr);
    EXPECT_EQ(Read("1.htm"), lookup::PlaceholderPage() + "\r\n");
    // The next opening starts with an empty browser and rewrites 1.htm with its first lookup.
    StudyMode = 0;
    Open();
    EXPECT_EQ(screen->WebBrowser1->LocationURL(), "");
    TypeQuery("apple");
    Drain();
    EXPECT_NE(Read("1.htm").find("苹果D"), std::string::npos);
}

TEST_F(LookupTest, APlaceholderPageThatCannotBeWrittenNeverKeepsTheScreenOpen) {
    base::CreateDir(Path("1.htm"));  // a folder where the page would go
    SetStudyList({});
    for (ui::SpeedButton* close : {static_cast<ui::SpeedButton*>(nullptr), Wordmemory->SpeedButton12}) {
        Open();
        if (close == nullptr)
            screen->BtcloseForm1->Click();  // "返回"
        else
            close->Click();  // another screen's button
        EXPECT_EQ(WordSentenceForrm, nullptr);
    }
    EXPECT_TRUE(host.Boxes().empty());
    EXPECT_TRUE(base::DirectoryExists(Path("1.htm")));
}

TEST_F(LookupTest, ClosingWhileAWorkerRunsSkipsItsUpdatesButNotItsFiles) {
    SetStudyList({kApple});
    Open();
    host.WaitUntilPosted();
    Wordmemory->SpeedButton12->Click();  // another screen closes the lookup
    EXPECT_EQ(WordSentenceForrm, nullptr);
    EXPECT_EQ(Read("1.htm"), lookup::PlaceholderPage() + "\r\n");
    // A screen opened meanwhile is not the one that started the request: nothing reaches it.
    StudyMode = 0;
    Open();
    Drain();
    EXPECT_EQ(screen->Edit1->Text(), "");
    EXPECT_EQ(screen->RichEdit2->Text(), kSentenceHintText);
    EXPECT_EQ(screen->WebBrowser1->LocationURL(), "");
    EXPECT_NE(Read("1.htm").find("苹果D"), std::string::npos);  // the last writer's page stays
    EXPECT_NE(Read("2.htm").find("苹果"), std::string::npos);
    EXPECT_FALSE(SearchBusy);
    EXPECT_TRUE(host.Errors().empty());
}

TEST_F(LookupTest, TheSentenceSearchDoesNotHoldTheNextRequestBack) {
    SetStudyList({kApple});
    Open();
    Step();
    Step();                  // both pages and the edit box: the bank search is over
    host.WaitUntilPosted();  // the worker waits with its sentences
    TypeQuery("pear");
    Drain();
    EXPECT_NE(Read("1.htm").find("梨"), std::string::npos);
    EXPECT_EQ(screen->Edit1->Text(), "pear");
}

TEST_F(LookupTest, AFailingWorkerEndsSilentlyAndHoldsTheSearchUntilTheNextShow) {
    base::CreateDir(Path("2.htm"));  // the first card's page cannot be written
    SetStudyList({kApple});
    Open();
    Drain();
    EXPECT_TRUE(host.Boxes().empty());
    EXPECT_TRUE(SearchBusy);
    EXPECT_FALSE(Exists("1.htm"));
    EXPECT_EQ(screen->Edit1->Text(), " apple");
    EXPECT_EQ(screen->RichEdit2->Text(), kSentenceHintText);
    TypeQuery("zebra");  // dropped
    Drain();
    EXPECT_FALSE(Exists("1.htm"));
    EXPECT_EQ(screen->Edit1->Text(), "zebra");
    // Shown again, the screen lets requests through.
    screen->Hide();
    StudyMode = 0;
    screen->Show();
    EXPECT_FALSE(SearchBusy);
    TypeQuery("zebra");
    Drain();
    EXPECT_EQ(Read("1.htm"), "\r\n");
}

TEST_F(LookupTest, AMissingCorpusEndsTheShowWithTheErrorBox) {
    base::RemoveFile(Path("Worddata\\sentence34085.txt"));
    SetStudyList({kApple});
    Open();
    EXPECT_EQ(host.Errors().size(), 1u);
    EXPECT_EQ(WSelect::Running(), 0);  // no first lookup
    TypeQuery("apple");
    Drain();
    EXPECT_NE(Read("1.htm").find("苹果"), std::string::npos);
    EXPECT_EQ(screen->RichEdit2->Text(), "");
    // The next show loads it.
    Write("Worddata\\sentence34085.txt", Corpus());
    screen->BtcloseForm1->Click();
    Open();
    Drain();
    EXPECT_EQ(screen->RichEdit2->Text(), AppleSentences());
}

TEST_F(LookupTest, TheButtonClosesTheOtherScreensAndOpensTheLookupOnce) {
    SetStudyList({kApple});
    Wordmemory->Btfollow->Click();
    ASSERT_NE(HeReadForm1, nullptr);
    Open();
    EXPECT_EQ(HeReadForm1, nullptr);
    EXPECT_EQ(Wordmemory->Color(), ui::Color(0xFFEEEE));
    EXPECT_EQ(screen->Parent(), Wordmemory->Panel1);
    EXPECT_TRUE(screen->Visible());
    EXPECT_EQ(screen->Color(), ui::kTeal);
    EXPECT_EQ(screen->BoundsRect(), Wordmemory->Panel1->ClientRect());
    Drain();
    Wordmemory->closelookword->Click();
    EXPECT_EQ(WordSentenceForrm.Get(), screen);
    EXPECT_EQ(WSelect::Running(), 0);  // shown already: no new show, no new lookup
    // The edit box follows the top band's width.
    EXPECT_EQ(screen->Edit1->Left(), 72);
    EXPECT_EQ(screen->Edit1->Width(), screen->Panel4->Width() - 85);
    EXPECT_EQ(screen->WebBrowser1->Width(), 241);
}

}  // namespace
