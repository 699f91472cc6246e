/*
 * Gives each test its own empty folder under the system temp directory, named from the test suite,
 * test name, process id and a counter. The constructor clears any leftover of that name and
 * creates it. The destructor makes the contents writable and removes them. Path gives the folder
 * as a program path ending in "\", and operator/ appends a name to it. Copying is deleted so that
 * only one object removes each folder.
 */
#pragma once
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <system_error>
#ifdef _WIN32
#include <process.h>
#define TV_GETPID _getpid
#else
#include <unistd.h>
#define TV_GETPID getpid
#endif

#include "base/Path.h"

namespace base_test {

// A fresh, empty folder per test, as a program path with a trailing backslash; removed at the end.
class TempFolder {
public:
    TempFolder() {
        // The counter keeps several folders in one test apart, and the process id keeps test
        // processes running at the same time apart.
        static std::atomic<int> counter{0};
        const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
        // Outside a running test there is no test info, so "x" stands in for both names.
        std::string name = std::string("tv_base_") + (info ? info->test_suite_name() : "x") + "_" +
                           (info ? info->name() : "x") + "_" + std::to_string(TV_GETPID()) + "_" +
                           std::to_string(counter++);
        // Parameterized test names contain "/", which would otherwise add folder levels.
        for (char& c : name)
            if (c == '/') c = '_';
        native_ = std::filesystem::temp_directory_path() / name;
        std::error_code ec;
        // Errors while clearing are ignored, but create_directories has no error code and throws
        // if the folder cannot be made.
        std::filesystem::remove_all(native_, ec);
        std::filesystem::create_directories(native_);
#ifdef _WIN32
        path_ = base::ProgramPath(native_.wstring()) + "\\";
#else
        path_ = base::ProgramPath(native_.string()) + "\\";
#endif
    }
    // Every filesystem call here takes an error code, so the destructor never throws.
    ~TempFolder() {
        std::error_code ec;
        // Read-only files left by a test would stop the removal on Windows.
        for (auto it = std::filesystem::recursive_directory_iterator(native_, ec);
             it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
            std::filesystem::permissions(it->path(), std::filesystem::perms::owner_write,
                                         std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(native_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // The folder, ending in "\".
    const std::string& Path() const { return path_; }
    // This only concatenates, so a name such as "sub\\file" reaches into a subfolder.
    std::string operator/(const std::string& name) const { return path_ + name; }

private:
    std::filesystem::path native_;
    std::string path_;
};

}  // namespace base_test
