// The multiple-choice test on a long list: 20,000 different entries in the not-yet-learned list,
// every question answered right. A benchmark, run by hand, never by ctest:
//   trainer_choice_bench [entries] [questions] [folder]
// (the folder, for the mark pictures, defaults to choice_bench in the current folder).
// It prints the time per question (building it, sounding the word and judging the right
// choice), the median of runs of ten questions.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/FileStream.h"
#include "base/Files.h"
#include "TestBitmap.h"
#include "base/Path.h"
#include "trainer/SelectTest1.h"
#include "trainer/StudyState.h"
#include "trainer/Tarvelo.h"
#include "trainer/Wordmemory1.h"
#include "trainer/wordUnit1.h"
#include "ui/Application.h"
#include "ui/headless/Host.h"

namespace {

using Clock = std::chrono::steady_clock;
double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

}  // namespace

int main(int argc, char** argv) {
    const int entries = argc > 1 ? std::atoi(argv[1]) : 20000;
    const int questions = argc > 2 ? std::atoi(argv[2]) : 50;
    const std::string folder = argc > 3 ? base::IncludeTrailingBackslash(argv[3])
                                        : base::IncludeTrailingBackslash(base::GetCurrentDir()) + "choice_bench\\";
    base::ForceDirectories(folder);
    for (const char* mark : {"help01.bmp", "check1.BMP", "wrong1.BMP"})
        base::WriteFileBytes(folder + mark, trainer_test::BlackBitmap(16, 16));
    AppDirOverride = folder;
    ui::Application app;
    CreateTarvelo(app);
    AppDir = ProgramFolder();

    std::vector<std::string> lines;
    for (int i = 0; i < entries; ++i) lines.push_back("w" + std::to_string(i) + "[w]n.meaning" + std::to_string(i));
    WordForm1->TcNewLearnlist->Items() = base::StringList(lines);
    StudyMode = 1;

    std::vector<double> runs;
    Wordmemory->BtSelectTest1->Click();
    TSelectTestForm1* test = SelectTestForm1;
    ui::Label* labels[] = {test->MYwordLabel1, test->MYwordLabel2, test->MYwordLabel3, test->MYwordLabel4,
                           test->MYwordLabel5, test->MYwordLabel6, test->MYwordLabel7, test->MYwordLabel8};
    auto answer_right = [&] {
        const bool upper = !test->AnswerA.empty();
        const std::string& answer = upper ? test->AnswerA : test->AnswerB;
        for (int n = upper ? 0 : 4; n < (upper ? 4 : 8); ++n)
            if (labels[n]->Caption() == answer) return labels[n]->Click();
    };
    for (int done = 0; done + 10 <= questions; done += 10) {
        const Clock::time_point t0 = Clock::now();
        for (int q = 0; q < 10; ++q) answer_right();
        runs.push_back(Ms(Clock::now() - t0) / 10);
    }
    std::sort(runs.begin(), runs.end());
    std::printf("%d entries: %.3f ms per question (median of %zu runs of 10)\n", entries,
                runs.empty() ? 0.0 : runs[runs.size() / 2], runs.size());
    return 0;
}
