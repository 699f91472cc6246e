// The layout of a bank line that may not break anywhere (a run of "，", which no line starts
// with) and of one that may break after every character. A benchmark, run by hand, never by
// ctest:
//   html_layout_bench [characters ...]   (default 16384 65536 262144)
// For each length it prints the time of one layout (the fastest of the runs) in a 600 px view.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "media/html/Layout.h"
#include "media/html/Parser.h"

namespace {

using Clock = std::chrono::steady_clock;

double LayoutSeconds(const media::html::Document& doc, int runs) {
    double best = 1e9;
    for (int i = 0; i < runs; ++i) {
        const auto t0 = Clock::now();
        media::html::PageLayout l = media::html::LayoutDocument(doc, 600, media::html::SimpleMeasurer());
        best = std::min(best, std::chrono::duration<double>(Clock::now() - t0).count());
        if (l.texts.empty()) std::abort();
    }
    return best;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<long> lengths;
    for (int i = 1; i < argc; ++i) lengths.push_back(std::atol(argv[i]));
    if (lengths.empty()) lengths = {16384, 65536, 262144};
    for (long n : lengths) {
        std::string comma, chinese;
        for (long i = 0; i < n; ++i) {
            comma += "，";
            chinese += "字";
        }
        const media::html::Document a = media::html::ParseHtml(comma), b = media::html::ParseHtml(chinese);
        std::printf("%7ld characters: %9.4f s unbreakable, %9.4f s breakable\n", n, LayoutSeconds(a, 3),
                    LayoutSeconds(b, 3));
    }
    return 0;
}
