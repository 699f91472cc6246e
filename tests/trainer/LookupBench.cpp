// The lookup against a plain byte scan of the same files: ten banks of 5,000 entries and a
// corpus of 34,085 lines, generated here. A benchmark, run by hand, never by ctest:
//   trainer_lookup_bench [folder]
// For an English and a Chinese query it prints the time from the request to 2.htm shown and to
// the sentence text in the box (median of the runs), then the time of reading and scanning the
// same eleven files for the query, in-process and (where grep exists) with grep -F -c.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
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

void Generate(const std::string& dir, const std::string& chinese) {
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
}

struct Timing {
    double page = 0, sentences = 0;
};

Timing Request(TWordSentenceForrm& screen, const std::string& query) {
    ui::headless::Host& host = ui::headless::Host::Get();
    Timing t;
    const Clock::time_point start = Clock::now();
    screen.Edit1->SetText(query);
    screen.BiInput1->Click();
    bool page_seen = false, cleared = false;
    while (WSelect::Running() > 0) {
        host.WaitUntilPosted();
        host.RunOnePosted();
        const std::string& url = screen.WebBrowser1->LocationURL();
        if (!page_seen && url.size() >= 5 && url.compare(url.size() - 5, 5, "2.htm") == 0) {
            t.page = Ms(Clock::now() - start);
            page_seen = true;
        }
        // The box is emptied when the sentence search begins and filled when it ends.
        if (!cleared) {
            cleared = page_seen && screen.RichEdit2->Text().empty();
        } else if (t.sentences == 0 && !screen.RichEdit2->Text().empty()) {
            t.sentences = Ms(Clock::now() - start);
        }
    }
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
                     bool english) {
    const Clock::time_point start = Clock::now();
    std::string_view line;
    int cards = 0;
    for (const std::string& f : banks) cards += lookup::FirstMatchingLine(base::ReadFileBytes(f), query, english, line);
    const std::string text = lookup::CollectSentences(corpus.Items(), query);
    const double ms = Ms(Clock::now() - start);
    return cards >= 0 && !text.empty() ? ms : -1;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    const std::string base_dir = argc > 1 ? base::IncludeTrailingBackslash(argv[1])
                                          : base::IncludeTrailingBackslash(base::GetCurrentDir()) + "lookup_bench\\";
    const std::string chinese = base::Utf8ToGbk(u8"港湾码头");
    Generate(base_dir, chinese);
    std::vector<std::string> files;
    for (int b = 0; b < kBanks; ++b) files.push_back(base_dir + "Worddata\\bank" + std::to_string(b) + ".dst");
    files.push_back(base_dir + "Worddata\\sentence34085.txt");

    ResetStudyState();
    ResetWordSentenceState();
    AppDirOverride = base_dir;
    ui::Application app;
    AppDir = ProgramFolder();
    StudyMode = 0;
    auto* screen = app.CreateForm<TWordSentenceForrm>();
    WordSentenceForrm = screen;
    const Clock::time_point load = Clock::now();
    screen->Show();  // loads the corpus
    std::printf("corpus load at the first show: %.1f ms\n", Ms(Clock::now() - load));

    const int runs = 15;
    for (const std::string& query : {std::string(kEnglish), chinese}) {
        std::vector<double> page, sentences, scan, alone;
        long hits = 0;
        for (int i = 0; i < runs; ++i) {
            const Timing t = Request(*screen, query);
            page.push_back(t.page);
            sentences.push_back(t.sentences);
            scan.push_back(PlainScan(files, query, hits));
            alone.push_back(SearchesAlone(std::vector<std::string>(files.begin(), files.end() - 1), *SentenceLines,
                                          query, query == kEnglish));
        }
        const std::string label = query == kEnglish ? "English \"harbour\"" : "Chinese query (4 characters)";
        std::printf("%s: request to 2.htm %.2f ms, to the sentence text %.2f ms (the searches alone %.2f ms); "
                    "plain scan %.2f ms (%ld lines); whole request / plain scan %.2f\n",
                    label.c_str(), Median(page), Median(sentences), Median(alone), Median(scan), hits,
                    Median(sentences) / Median(scan));
    }
#ifndef _WIN32
    if (std::system("command -v grep >/dev/null 2>&1") == 0) {
        std::string command = "grep -F -c harbour";
        for (const std::string& f : files) command += " '" + base::NativePath(f) + "'";
        command += " >/dev/null";
        std::vector<double> grep;
        for (int i = 0; i < runs; ++i) {
            const Clock::time_point start = Clock::now();
            if (std::system(command.c_str()) != 0) break;
            grep.push_back(Ms(Clock::now() - start));
        }
        if (!grep.empty()) std::printf("grep -F -c over the same files (process start included): %.1f ms\n", Median(grep));
    }
#endif
    return 0;
}
