#pragma once
// The lookup worker: one thread per request of the lookup screen. It searches every word bank
// for the first matching entry, writes and shows the card pages, gives the query back to the
// edit box, then collects the example sentences. It never touches a control itself: every
// update of the screen is handed to the user-interface thread and applied there while the
// worker waits, and skipped once the screen that started the request is gone.
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/StringList.h"

// Where a request's results go, in order, on the user-interface thread: the lookup screen, or
// what a test puts in its place.
class LookupReporter {
public:
    // A card page to show, as a file: URL.
    virtual void ShowPage(const std::string& url) = 0;
    // The query back in the edit box.
    virtual void SetQuery(const std::string& text) = 0;
    virtual void ClearSentences() = 0;
    // The sentence text in place of the box's content.
    virtual void PutSentences(const std::string& text) = 0;

protected:
    ~LookupReporter() = default;
};
// Asked on the user-interface thread at each hand-over: the reporter, or null once it is gone
// (its screen closed); the updates are skipped then.
using ReporterRef = std::function<LookupReporter*()>;

// ---- lookup state shared by the screen and its workers (set by the screen, read by workers) ----

// The program folder followed by "Worddata\".
extern std::string WordDataDir;
// The program folder with its trailing backslash: where the pages go, and the bullet picture.
extern std::string PageDir;
// The corpus lines, loaded once by the screen; null until then. Each worker keeps the list it
// was started with, so a worker never reads a list being replaced.
extern std::shared_ptr<const base::StringList> SentenceLines;
// A word-bank search runs (false at program start).
extern std::atomic<bool> SearchBusy;

// The state above back to program start (tests).
void ResetLookupState();

class WSelect {
public:
    // Starts a worker for the query (already trimmed by the screen), English or Chinese, that
    // reports to `reporter`; returns at once. The worker frees itself when its body ends; nobody
    // keeps a reference to it.
    static void Create(const std::string& query, bool englishQuery, ReporterRef reporter);

    // Workers whose body has not ended yet.
    static int Running();
    // Blocks the calling thread until at most `count` workers run. It does not pump the
    // user-interface thread: the workers still running may be waiting for it.
    static void WaitUntilRunning(int count);

    WSelect(const WSelect&) = delete;
    WSelect& operator=(const WSelect&) = delete;

private:
    WSelect(std::string query, bool englishQuery, ReporterRef reporter);
    ~WSelect() = default;
    static void Run(WSelect* worker);
    // The body of a thread started ahead of its request: waits to be handed one, then runs it.
    static void Spare();

    void Execute();
    void SearchWordBanks(const std::string& folder);
    void SearchBankFile(const std::string& fileName);
    void SearchSentences(const std::string& query);
    // Writes a page file: the text and CR LF.
    void WritePage(const std::string& name, const std::string& text) const;
    // Updates of the screen are issued in order and handed to the user-interface thread
    // together at the next hand-over, which waits until they are applied there; updates issued
    // back to back, with no search between them, cross in one go. An update is given no screen
    // once the screen is gone. The application's end stops the worker at a hand-over.
    using Update = std::function<void(LookupReporter* reporter)>;
    void Issue(Update update);
    void HandOver();
    void ShowPage(const std::string& name);

    std::string FQuery;
    std::string FPage;
    std::string FEditText;

    bool EnglishQuery;
    bool ShowFirstCard = true;
    std::string CardRows;
    // The bytes of the bank file being searched.
    std::string BankBytes;

    // Taken from the screen and the lookup state when the worker is created.
    ReporterRef reporter_;
    std::string word_data_dir_;
    std::string page_dir_;
    std::shared_ptr<const base::StringList> sentences_;
    std::vector<Update> pending_;
};
