// Copies a folder tree with the installer's copy thread and prints the time it took:
//   setup_copy_bench <source folder with trailing backslash> <target folder>
#include <chrono>
#include <cstdio>
#include <string>

#include "base/Path.h"
#include "setup/brannock/SrchU.h"

#ifdef _WIN32
#include <windows.h>
#include <shellapi.h>
#endif

int main(int argc, char** argv) {
    std::string source, target;
#ifdef _WIN32
    // The arguments in UTF-16, so that any folder name survives.
    int n = 0;
    wchar_t** args = CommandLineToArgvW(GetCommandLineW(), &n);
    if (n != 3) return 2;
    source = base::ProgramPath(args[1]);
    target = base::ProgramPath(args[2]);
    (void)argc;
    (void)argv;
#else
    if (argc != 3) return 2;
    source = base::ProgramPath(argv[1]);
    target = base::ProgramPath(argv[2]);
#endif
    int files = 0;
    std::string error;
    TSearchThread1::Reporter reporter;
    reporter.step = [&files](const CopyStep&) { ++files; };
    reporter.finished = [&error](bool, const std::string& e) { error = e; };
    const auto start = std::chrono::steady_clock::now();
    {
        TSearchThread1 thread(source, target, reporter);
        thread.WaitFor();
    }
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    std::printf("files %d ms %lld%s%s\n", files, static_cast<long long>(ms.count()), error.empty() ? "" : " error ",
                error.c_str());
    return error.empty() ? 0 : 1;
}
