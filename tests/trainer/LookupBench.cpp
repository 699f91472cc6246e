// The typed lookup against a plain scan of the same files. A benchmark, run by hand, never by
// ctest:
//   trainer_lookup_bench [--disc FOLDER] [--lines N] [--runs N] [--query TEXT]... [work folder]
// With --disc, the word banks and the sentence corpus of that program folder (the disc's
// Sarnolet folder) are copied into the work folder, the corpus repeated line by line up to N
// lines (34,085 by default, the corpus's full size); without it, ten banks of 5,000 entries and a
// corpus of 34,085 lines are generated. Queries are UTF-8 natively and GBK on Windows.
// For each query it prints, over the runs, the time from Enter in the edit box to 2.htm shown,
// to 1.htm shown (both pages written) and to the end of the request (the sentence text in the
// box), as median and min-max, then the time of reading and scanning the same files in-process,
// and (natively) grep -F -c over them, started as a process and timed the same way (and over an
// empty file: what starting it costs).
#include <algorithm>
#include <cstring>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "base/FileStream.h"
#include "base/Files.h"
#include "base/Gbk.h"
#include "base/Path.h"
#include "trainer/LookupText.h"
#include "trainer/StudyState.h"
#include "trainer/WSelect1.h"
#include "trainer/WordSentence1.h"
#include "ui/Application.h"
#include "ui/headless/Host.h"

#ifndef _WIN32
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
extern char** environ;
#endif

namespace {

using Clock = std::chrono::steady_clock;
double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

struct Random {
    unsigned long long state = 88172645463325252ull;
    unsigned Next() {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return static_cast<unsigned>(state >> 11);
    }
    int Below(int n) { return static_cast<int>(Next() % static_cast<unsigned>(n)); }
};

const int kBanks = 10, kEntries = 5000, kCorpusLines = 34085;
const char* const kEnglish = "harbour";

std::vector<std::string> ChineseChars() {
    const std::string all = base::Utf8ToGbk(
        u8"的一是在不了有和人这中大为上个国我以要他时来用们生到作地于出就分对成会可主发年动同工也能下过子说产种面而方后多定行学法所民得经十三之进着等部度家电力里如水化高自二理起小物现实加量都两体制机当使点从业本去把性好应开它合还因由其些然前外天政四日那社义事平形相全表间样与关各重新线内数正心反你明看原又么利比或但质气第向道命此变条只没结解问意建月公无系军很情者最立代想已通并提直题党程展五果料象员革位入常文总次品式活设及管特件长求老头基资边流路级少图山统接知较将组见计别她手角期根论运农指几九区强放决西被干做必战先回则任取据处队南给色光门即保治北造百规热领七海口东导器压志世金增争济阶油思术极交受联什认六共权收证改清己美再采转更单风切打白教速花带安场身车例真务具万每目至达走积示议声报斗完类八离华名确才科张信马节话米整空元况今集温传土许步群广石记需段研界拉林律叫且究观越织装影算低持音众书布复容儿须际商非验连断深难近矿千周委素技备半办青省列习响约支般史感劳便团往酸历市克何除消构府称太准精值号率族维划选标写存候毛亲快效斯院查江型眼王按格养易置派层片始却专状育厂京识适属圆包火住调满县局照参红细引听该铁价严");
    std::vector<std::string> chars;
    for (size_t i = 0; i + 1 < all.size(); i += 2) chars.push_back(all.substr(i, 2));
    return chars;
}

std::string Word(Random& r) {
    std::string w;
    for (int n = 3 + r.Below(8); n > 0; --n) w += static_cast<char>('a' + r.Below(26));
    return w;
}

std::string Chinese(Random& r, const std::vector<std::string>& chars, int n) {
    std::string s;
    for (; n > 0; --n) s += chars[static_cast<size_t>(r.Below(static_cast<int>(chars.size())))];
    return s;
}

std::vector<std::string> Generate(const std::string& dir, const std::string& chinese) {
    Random r;
    const std::vector<std::string> chars = ChineseChars();
    base::ForceDirectories(dir + "Worddata");
    for (int b = 0; b < kBanks; ++b) {
        std::string bank;
        for (int i = 0; i < kEntries; ++i) {
            if ((b == 2 || b == 5 || b == 9) && i == 3000 + 200 * b)
                bank += std::string(kEnglish) + "[5hB:bE]n." + chinese + "\r\n";
            else
                bank += Word(r) + "[" + Word(r) + "]n." + Chinese(r, chars, 2 + r.Below(5)) + "\r\n";
        }
        base::WriteFileBytes(dir + "Worddata\\bank" + std::to_string(b) + ".dst", bank);
    }
    std::string corpus;
    for (int i = 0; i < kCorpusLines; ++i) {
        std::string english;
        for (int n = 6 + r.Below(9); n > 0; --n) english += (english.empty() ? "" : " ") + Word(r);
        std::string zh = Chinese(r, chars, 8 + r.Below(12));
        if (i % 2000 == 1000) {
            english += std::string(" ") + kEnglish + " stays";
            zh += chinese;
        }
        corpus += english + ".‖" + zh + "\r\n";
    }
    base::WriteFileBytes(dir + "Worddata\\sentence34085.txt", corpus);
    std::vector<std::string> files;
    for (int b = 0; b < kBanks; ++b) files.push_back(dir + "Worddata\\bank" + std::to_string(b) + ".dst");
    return files;
}

// The disc's banks copied as they are, its corpus repeated up to `lines` lines (CR LF ends, as
// the disc writes them). Returns the banks, then the corpus.
std::vector<std::string> CopyDisc(const std::string& disc, const std::string& dir, int lines) {
    base::ForceDirectories(dir + "Worddata");
    std::vector<std::string> files;
    for (const base::FoundFile& f : base::ListFolder(disc + "Worddata\\*.dst", base::faReadOnly)) {
        base::CopyFileByStream(disc + "Worddata\\" + f.name, dir + "Worddata\\" + f.name);
        files.push_back(dir + "Worddata\\" + f.name);
    }
    base::StringList source;
    source.LoadFromFile(disc + "Worddata\\sentence34085.txt");
    std::string corpus;
    for (int i = 0; source.Count() > 0 && i < std::max(lines, source.Count()); ++i)
        corpus += source[i % source.Count()] + "\r\n";
    base::WriteFileBytes(dir + "Worddata\\sentence34085.txt", corpus);
    std::printf("disc data: %zu banks, corpus of %d lines (%d on the disc), %zu bytes\n", files.size(),
                std::max(lines, source.Count()), source.Count(), corpus.size());
    return files;
}

struct Timing {
    double first = 0, pages = 0, end = 0;
};

bool EndsWith(const std::string& s, const char* tail) {
    const size_t n = std::strlen(tail);
    return s.size() >= n && s.compare(s.size() - n, n, tail) == 0;
}

// From Enter in the edit box to the worker's end, the posted updates run here as the
// user-interface thread would run them.
Timing Request(TWordSentenceForrm& screen, const std::string& query) {
    ui::headless::Host& host = ui::headless::Host::Get();
    screen.Edit1->SetText(query);
    screen.Edit1->SetFocus();
    Timing t;
    const Clock::time_point start = Clock::now();
    host.PressKey(ui::kKeyReturn);
    while (WSelect::Running() > 0) {
        host.WaitUntilPosted();
        host.RunOnePosted();
        const std::string& url = screen.WebBrowser1->LocationURL();
        if (t.first == 0 && EndsWith(url, "2.htm")) t.first = Ms(Clock::now() - start);
        if (t.pages == 0 && EndsWith(url, "1.htm")) t.pages = Ms(Clock::now() - start);
    }
    t.end = Ms(Clock::now() - start);
    host.RunPosted();
    return t;
}

// Reads each file whole and counts its lines that hold the query, as grep -F -c does.
double PlainScan(const std::vector<std::string>& files, const std::string& query, long& hits) {
    const Clock::time_point start = Clock::now();
    hits = 0;
    for (const std::string& f : files) {
        const std::string bytes = base::ReadFileBytes(f);
        for (size_t at = bytes.find(query); at != std::string::npos;) {
            ++hits;
            const size_t eol = bytes.find('\n', at);
            if (eol == std::string::npos) break;
            at = bytes.find(query, eol + 1);
        }
    }
    return Ms(Clock::now() - start);
}

// The worker's searches alone, on this thread: the banks read and searched, the corpus scanned.
double SearchesAlone(const std::vector<std::string>& banks, const base::StringList& corpus, const std::string& query,
                     bool english, int& cards, int& sentences) {
    const Clock::time_point start = Clock::now();
    std::string_view line;
    cards = 0;
    std::string bytes;
    for (const std::string& f : banks) {
        base::ReadFileBytes(f, bytes);
        cards += lookup::FirstMatchingLine(bytes, query, english, line);
    }
    const std::string text = lookup::CollectSentences(corpus.Items(), query);
    const double ms = Ms(Clock::now() - start);
    sentences = 0;
    for (size_t at = text.find("\r\n   "); at != std::string::npos; at = text.find("\r\n   ", at + 1)) ++sentences;
    return ms;
}

// The request's parts, each alone on this thread: what a profile of the request splits into.
struct Parts {
    std::vector<double> list, read, banks, sentences, write, thread, join;
};
void TimeParts(const std::string& work, const std::vector<std::string>& banks, const base::StringList& corpus,
               const std::string& query, bool english, Parts& parts) {
    Clock::time_point t = Clock::now();
    auto lap = [&t](std::vector<double>& into) {
        const Clock::time_point now = Clock::now();
        into.push_back(Ms(now - t));
        t = now;
    };
    const size_t found = base::ListFolder(work + "Worddata\\*.dst", base::faReadOnly).size();
    lap(parts.list);
    // As the worker does: one buffer, each bank searched once read.
    std::string bytes;
    std::string_view line;
    int cards = 0;
    double read = 0, search = 0;
    for (const std::string& f : banks) {
        base::ReadFileBytes(f, bytes);
        const Clock::time_point read_end = Clock::now();
        read += Ms(read_end - t);
        cards += lookup::FirstMatchingLine(bytes, query, english, line);
        t = Clock::now();
        search += Ms(t - read_end);
    }
    parts.read.push_back(read);
    parts.banks.push_back(search);
    const std::string text = lookup::CollectSentences(corpus.Items(), query);
    lap(parts.sentences);
    const std::string page = std::string(lookup::kPageHeader) + text.substr(0, 600) + lookup::kPageClosing + "\r\n";
    base::WriteFileBytes(work + "part.htm", page);
    base::WriteFileBytes(work + "part.htm", page);
    lap(parts.write);
    Clock::time_point started;
    std::thread worker([&started] { started = Clock::now(); });
    const Clock::time_point before = t;
    worker.join();
    lap(parts.join);
    parts.thread.push_back(Ms(started - before));
    if (found + static_cast<size_t>(cards) == 0) std::printf("(nothing found)\n");
}

#ifndef _WIN32
// grep -F -c over the files, its output thrown away, timed from the start of the process to its end.
double Grep(const std::vector<std::string>& files, const std::string& query) {
    std::vector<std::string> args = {"grep", "-F", "-c", "-e", query};
    for (const std::string& f : files) args.push_back(base::NativePath(f));
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    const Clock::time_point start = Clock::now();
    pid_t pid = 0;
    int status = 0;
    const bool ran = posix_spawnp(&pid, "grep", &actions, nullptr, argv.data(), environ) == 0 &&
                     waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) <= 1;
    const double ms = Ms(Clock::now() - start);
    posix_spawn_file_actions_destroy(&actions);
    return ran ? ms : -1;
}
#endif

struct Spread {
    double median, min, max;
};
Spread Of(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return {v[v.size() / 2], v.front(), v.back()};
}
void Print(const char* what, const Spread& s) {
    std::printf("  %-34s median %7.2f ms  (min %7.2f, max %7.2f)\n", what, s.median, s.min, s.max);
}

// Arguments come in the system's form: GBK on Windows (code page 936), UTF-8 natively.
std::string Query(const char* arg) {
#ifdef _WIN32
    return arg;
#else
    return base::Utf8ToGbk(arg);
#endif
}
std::string Folder(const char* arg) {
#ifdef _WIN32
    return base::IncludeTrailingBackslash(arg);
#else
    return base::IncludeTrailingBackslash(base::ProgramPath(arg));
#endif
}

}  // namespace

int main(int argc, char** argv) {
    std::string disc, work;
    int lines = 34085, runs = 10;
    std::vector<std::string> queries;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool has_value = i + 1 < argc;
        if (a == "--disc" && has_value) {
            disc = Folder(argv[++i]);
        } else if (a == "--lines" && has_value) {
            lines = std::atoi(argv[++i]);
        } else if (a == "--runs" && has_value) {
            runs = std::max(1, std::atoi(argv[++i]));
        } else if (a == "--query" && has_value) {
            queries.push_back(Query(argv[++i]));
        } else if (a.size() > 1 && a[0] == '-') {
            std::fprintf(stderr, "usage: %s [--disc FOLDER] [--lines N] [--runs N] [--query TEXT]... [work folder]\n",
                         argv[0]);
            return 2;
        } else {
            work = Folder(argv[i]);
        }
    }
    if (work.empty()) work = base::IncludeTrailingBackslash(base::GetCurrentDir()) + "lookup_bench\\";
    std::vector<std::string> files;
    if (disc.empty()) {
        const std::string chinese = base::Utf8ToGbk(u8"港湾码头");
        files = Generate(work, chinese);
        if (queries.empty()) queries = {kEnglish, chinese};
    } else {
        files = CopyDisc(disc, work, lines);
        // Both in three banks, near their ends, and in no sentence or one: every file is read
        // to its end.
        if (queries.empty()) queries = {"zone", base::Utf8ToGbk(u8"拉链")};
    }
    const std::vector<std::string> banks = files;
    files.push_back(work + "Worddata\\sentence34085.txt");

    ResetStudyState();
    ResetWordSentenceState();
    AppDirOverride = work;
    ui::Application app;
    AppDir = ProgramFolder();
    StudyMode = 0;
    auto* screen = app.CreateForm<TWordSentenceForrm>();
    WordSentenceForrm = screen;
    const Clock::time_point load = Clock::now();
    screen->Show();  // loads the corpus
    std::printf("corpus load at the first show: %.1f ms\n", Ms(Clock::now() - load));

    for (const std::string& query : queries) {
        bool english = true;
        if (!lookup::ClassifyQuery(query, english)) continue;
        Request(*screen, query);  // warm-up: the files in the cache
        std::vector<double> first, pages, end, scan, alone, grep, grep_start;
        Parts parts;
        long hits = 0;
        int cards = 0, sentences = 0;
        for (int i = 0; i < runs; ++i) {
            const Timing t = Request(*screen, query);
            first.push_back(t.first);
            pages.push_back(t.pages);
            end.push_back(t.end);
            scan.push_back(PlainScan(files, query, hits));
            alone.push_back(SearchesAlone(banks, *SentenceLines, query, english, cards, sentences));
            TimeParts(work, banks, *SentenceLines, query, english, parts);
#ifndef _WIN32
            const double g = Grep(files, query);
            if (g >= 0) grep.push_back(g);
            const double g0 = Grep({"\\dev\\null"}, query);
            if (g0 >= 0) grep_start.push_back(g0);
#endif
        }
        std::printf("query \"%s\" (%s): %d cards, %d sentences, %ld lines hold it; %d runs\n",
                    base::GbkToUtf8(query).c_str(), english ? "English" : "Chinese", cards, sentences, hits, runs);
        Print("Enter to 2.htm shown", Of(first));
        Print("Enter to 1.htm shown (both pages)", Of(pages));
        Print("Enter to the request's end", Of(end));
        Print("the searches alone, in-process", Of(alone));
        Print("  its parts: list the banks", Of(parts.list));
        Print("           read the banks", Of(parts.read));
        Print("           search the banks", Of(parts.banks));
        Print("           scan the corpus", Of(parts.sentences));
        Print("           write two pages", Of(parts.write));
        Print("           start a thread", Of(parts.thread));
        Print("           start and join it", Of(parts.join));
        Print("plain scan of the files, in-process", Of(scan));
        if (!grep.empty()) {
            Print("grep -F -c, as a process", Of(grep));
            if (!grep_start.empty()) Print("grep -F -c of an empty file", Of(grep_start));
            std::printf("  request / grep -F (medians): %.2f\n", Of(end).median / Of(grep).median);
        }
    }
    return 0;
}
