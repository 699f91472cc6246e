#pragma once
#include "StudyScreenTest.h"
#include "trainer/LookupText.h"
#include "trainer/WSelect1.h"
#include "trainer/WordSentence1.h"

// Ann signed in, with word banks and a sentence corpus in Worddata. The lookup's workers are
// real threads; their updates reach the screen only when the test pumps the headless loop.
class LookupTest : public StudyScreenTest {
protected:
    void SetUp() override {
        ResetWordSentenceState();
        StudyScreenTest::SetUp();
        if (HasFatalFailure()) return;
        Write("Worddata\\A.dst", "Apple[5Apl]n.A1\r\napple [5Apl]n.A2\r\napple[5Apl]n.苹果A\r\napple[x]n.second\r\n");
        Write("Worddata\\B.dst", "pear[pZE]n.梨B\r\n\r\napple[5Apl]n.苹果B\r\n");
        Write("Worddata\\C.dst", "pear[pZE]n.梨C\r\nbanana[bE5nB:nE]n.香蕉\r\n");
        Write("Worddata\\D.dst", "apple[5Apl]n.苹果D");
        Write("Worddata\\notes.txt", "apple[5Apl]n.not a bank\r\n");
        base::CreateDir(Path("Worddata\\F.dst"));  // a folder is no bank
        Write("Worddata\\sentence34085.txt", Corpus());
    }
    void TearDown() override { Drain(); }

    static std::string Corpus() {
        return "I eat an apple a day.‖我每天吃一个苹果。\r\n"
               "Apple trees grow.‖苹果树生长。\r\n"
               "pear and apple pie‖梨和苹果派\r\n"
               "No fruit here.‖这里没有水果。\r\n";
    }
    static std::string AppleSentences() {
        return " I eat an apple a day.\r\n   我每天吃一个苹果。\r\n pear and apple pie\r\n   梨和苹果派";
    }

    // The banks that hold a line, in the order the file system lists them.
    std::vector<std::string> ListedBanks() const {
        std::vector<std::string> names;
        for (const base::FoundFile& f : base::ListFolder(Path("Worddata\\*.dst"), base::faReadOnly))
            names.push_back(lookup::BankName(f.name));
        return names;
    }
    // A page file's bytes for these cards (bank name, bank line).
    std::string PageFile(const std::vector<std::pair<std::string, std::string>>& cards) const {
        if (cards.empty()) return "\r\n";
        std::string page = lookup::kPageHeader;
        for (const auto& [bank, line] : cards) page += lookup::CardRows(bank, AppDir, line);
        return page + lookup::kPageClosing + "\r\n";
    }
    std::string Url(const std::string& page) const { return "file:\\\\" + AppDir + page; }

    void SetStudyList(std::vector<std::string> entries) {
        SetList(WordForm1->TcNewLearnlist, std::move(entries));
        StudyMode = 1;
    }
    void Open() {
        Wordmemory->closelookword->Click();
        screen = WordSentenceForrm;
        ASSERT_NE(screen, nullptr);
    }
    void TypeQuery(const std::string& text) {
        screen->Edit1->SetText(text);
        screen->BiInput1->Click();
    }
    // Waits for the next update a worker hands over and applies it alone.
    void Step() {
        host.WaitUntilPosted();
        host.RunOnePosted();
    }
    // Pumps until every worker has ended.
    void Drain() {
        while (WSelect::Running() > 0) host.WaitForPosted();
        host.RunPosted();
    }

    TWordSentenceForrm* screen = nullptr;
};
