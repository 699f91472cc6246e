#include "trainer/WSelect1.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "base/FileStream.h"
#include "base/Files.h"
#include "base/Text.h"
#include "trainer/LookupText.h"
#include "ui/Synchronize.h"

std::string WordDataDir;
std::string PageDir;
std::shared_ptr<const base::StringList> SentenceLines;
std::atomic<bool> SearchBusy{false};

void ResetLookupState() {
    WordDataDir.clear();
    PageDir.clear();
    SentenceLines.reset();
    SearchBusy = false;
}

namespace {

// Thrown inside the body when the application has ended: nobody is left to show anything to.
struct ApplicationGone {};

// Never destroyed: a worker may still end while static objects go at program exit.
struct Workers {
    std::mutex mutex;
    std::condition_variable cv;
    int running = 0;
    // A thread is started for each request, but ahead of it: starting one takes milliseconds
    // under Wine, which the request would wait for. A spare thread waits for the request it
    // is handed, serves it and ends like any other.
    int spares = 0;  // started and not handed a request yet
    bool spare_starting = false;
    std::deque<WSelect*> handed;
};
Workers& TheWorkers() {
    static Workers* workers = new Workers;
    return *workers;
}

}  // namespace

WSelect::WSelect(std::string query, bool englishQuery, ReporterRef reporter)
    : FQuery(std::move(query)),
      EnglishQuery(englishQuery),
      reporter_(std::move(reporter)),
      word_data_dir_(WordDataDir),
      page_dir_(PageDir),
      sentences_(SentenceLines) {}

void WSelect::Create(const std::string& query, bool englishQuery, ReporterRef reporter) {
    auto* worker = new WSelect(query, englishQuery, std::move(reporter));
    Workers& w = TheWorkers();
    {
        std::lock_guard<std::mutex> lock(w.mutex);
        ++w.running;
        if (w.spares > 0) {
            --w.spares;
            w.handed.push_back(worker);
            w.cv.notify_all();
            return;
        }
    }
    try {
        std::thread(&WSelect::Run, worker).detach();
    } catch (...) {
        delete worker;
        std::lock_guard<std::mutex> lock(w.mutex);
        --w.running;
        w.cv.notify_all();
        throw;
    }
}

void WSelect::Spare() {
    Workers& w = TheWorkers();
    WSelect* worker = nullptr;
    {
        std::unique_lock<std::mutex> lock(w.mutex);
        w.cv.wait(lock, [&] { return !w.handed.empty(); });
        worker = w.handed.front();
        w.handed.pop_front();
    }
    Run(worker);
}

void WSelect::Run(WSelect* worker) {
    try {
        worker->Execute();
    } catch (...) {
        // A failure ends the worker without a message; what the screen shows stays.
    }
    delete worker;
    Workers& w = TheWorkers();
    bool start_spare = false;
    {
        std::lock_guard<std::mutex> lock(w.mutex);
        --w.running;
        w.cv.notify_all();
        start_spare = w.spares == 0 && !w.spare_starting;
        if (start_spare) w.spare_starting = true;
    }
    // Wakes a user-interface loop that waits for the workers (the tests' pump).
    ui::Queue([] {});
    // The next request's thread, started now that this one's request is done. It is offered to
    // requests only once it exists.
    if (start_spare) {
        bool started = true;
        try {
            std::thread(&WSelect::Spare).detach();
        } catch (...) {
            started = false;  // the next request starts its own thread
        }
        std::lock_guard<std::mutex> lock(w.mutex);
        w.spare_starting = false;
        if (started) ++w.spares;
    }
}

int WSelect::Running() {
    Workers& w = TheWorkers();
    std::lock_guard<std::mutex> lock(w.mutex);
    return w.running;
}

void WSelect::WaitUntilRunning(int count) {
    Workers& w = TheWorkers();
    std::unique_lock<std::mutex> lock(w.mutex);
    w.cv.wait(lock, [&] { return w.running <= count; });
}

void WSelect::Execute() {
    // One atomic test and set: a request that arrives during a word-bank search is dropped.
    if (SearchBusy.exchange(true)) return;
    CardRows.clear();
    FEditText = FQuery;
    SearchWordBanks(word_data_dir_);
    SearchSentences(FQuery);
}

void WSelect::SearchWordBanks(const std::string& folder) {
    // Plain files only (read-only ones included), in the order the file system lists them.
    const std::vector<base::FoundFile> files = base::ListFolder(folder + "*.dst", base::faReadOnly);
    // One buffer for every bank, as large as the largest (a file too large to be a bank fails
    // when it is read, after the banks before it).
    int64_t largest = 0;
    for (const base::FoundFile& file : files) largest = std::max(largest, file.size);
    BankBytes.reserve(static_cast<size_t>(std::min<int64_t>(largest, int64_t{64} << 20)));
    for (const base::FoundFile& file : files) {
        if (file.attributes & base::faDirectory) continue;
        if (!ui::ApplicationRunning()) throw ApplicationGone{};
        SearchBankFile(file.name);
    }
    WritePage("1.htm", FPage);
    ShowPage("1.htm");
    // Released on the user-interface thread right after the page is shown, screen or no screen.
    Issue([](LookupReporter*) { SearchBusy = false; });
    const std::string text = FEditText;
    Issue([text](LookupReporter* reporter) {
        if (reporter != nullptr) reporter->SetQuery(text);
    });
}

void WSelect::SearchBankFile(const std::string& fileName) {
    // Read whole and searched in place: the first matching line is the one a walk over the
    // lines would find.
    base::ReadFileBytes(word_data_dir_ + fileName, BankBytes);
    const std::string q = base::Trim(FEditText);
    std::string_view line;
    if (!lookup::FirstMatchingLine(BankBytes, q, EnglishQuery, line)) return;
    CardRows += lookup::CardRows(lookup::BankName(fileName), page_dir_, line);
    FPage = lookup::kPageHeader + CardRows + lookup::kPageClosing;
    if (ShowFirstCard) {
        WritePage("2.htm", FPage);
        ShowPage("2.htm");
        HandOver();  // at once, before the other banks are searched
        ShowFirstCard = false;
    }
}

void WSelect::SearchSentences(const std::string& query) {
    Issue([](LookupReporter* reporter) {
        if (reporter != nullptr) reporter->ClearSentences();
    });
    HandOver();
    const std::string text = sentences_ ? lookup::CollectSentences(sentences_->Items(), query) : std::string();
    Issue([text](LookupReporter* reporter) {
        if (reporter != nullptr) reporter->PutSentences(text);
    });
    HandOver();
}

void WSelect::WritePage(const std::string& name, const std::string& text) const {
    base::WriteFileBytes(page_dir_ + name, text + "\r\n");
}

void WSelect::ShowPage(const std::string& name) {
    const std::string url = "file:\\\\" + page_dir_ + name;
    Issue([url](LookupReporter* reporter) {
        if (reporter != nullptr) reporter->ShowPage(url);
    });
}

void WSelect::Issue(Update update) { pending_.push_back(std::move(update)); }

void WSelect::HandOver() {
    std::vector<Update> updates;
    updates.swap(pending_);
    // The reporter is asked on the user-interface thread, where the screen is destroyed. A
    // failing update ends the worker there: the ones after it are not applied.
    if (!ui::Synchronize([&] {
            LookupReporter* reporter = reporter_ ? reporter_() : nullptr;
            for (const Update& update : updates) update(reporter);
        }))
        throw ApplicationGone{};
}
