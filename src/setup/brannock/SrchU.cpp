/*
 * Copies a source folder tree into a target folder on its own thread, one file at a time, and
 * hands each step and the end to a Reporter. Execute creates the target, copies the top folder's
 * files, then recurses into each subfolder, and FFileCount numbers the files for CopyStepAfter.
 * Terminate sets stop_, which is checked before each file, so a stop falls between files and ends
 * as Stopped inside Execute.
 */
#include "setup/brannock/SrchU.h"

#include <exception>

#include "base/FileStream.h"
#include "base/Files.h"

namespace {
// Raised inside the walk when the window asked the thread to stop; never leaves Execute.
struct Stopped {};
}  // namespace

CopyStep CopyStepAfter(int fileCount) {
    CopyStep step;
    step.caption = "安装进度：" + std::to_string(fileCount);
    const int after = fileCount + 1;
    // Widened to long long before multiplying. For example, fileCount 7659 gives after 7660,
    // position 766000 / 7670 = 99, and enableButtons true.
    step.position = static_cast<int>(static_cast<long long>(after) * 100 / ProgressFileTotal);
    step.enableButtons = after >= ContinueFileCount;
    return step;
}

TSearchThread1::TSearchThread1(std::string sourceDir, std::string targetDir, Reporter reporter)
    : FSourceDir(std::move(sourceDir)), FTargetDir(std::move(targetDir)), reporter_(std::move(reporter)) {
    // The thread starts in the constructor body, after every member it reads has been set.
    thread_ = std::thread([this] { Execute(); });
}

TSearchThread1::~TSearchThread1() {
    Terminate();
    WaitFor();
}

void TSearchThread1::WaitFor() {
    if (thread_.joinable()) thread_.join();
}

void TSearchThread1::CopyFileByStream(const std::string& source, const std::string& target) {
    base::CopyFileByStream(source, target);
}

void TSearchThread1::Execute() {
    bool stopped = false;
    std::string error;
    try {
        base::ForceDirectories(FTargetDir);
        CopyFolderFiles(FSourceDir, FTargetDir + "\\");
        CopyFolderTree(FSourceDir, FTargetDir + "\\");
    } catch (const Stopped&) {
        stopped = true;
    } catch (const std::exception& e) {
        error = e.what();
        // An exception with an empty message still reports a failure, since an empty error means
        // the tree was copied.
        if (error.empty()) error = "?";
    }
    finished_ = true;
    if (reporter_.finished) reporter_.finished(stopped, error);
}

void TSearchThread1::CopyFolderTree(const std::string& source, const std::string& target) {
    for (const base::FoundFile& entry : base::ListFolder(source + "*.*", base::faDirectory)) {
        if (!(entry.attributes & base::faDirectory)) continue;
        // Skips unnamed entries and any name starting with a dot, which also drops the . and ..
        // entries.
        if (entry.name.empty() || entry.name[0] == '.') continue;
        base::ForceDirectories(target + entry.name);
        CopyFolderFiles(source + entry.name + "\\", target + entry.name + "\\");
        CopyFolderTree(source + entry.name + "\\", target + entry.name + "\\");
    }
}

void TSearchThread1::CopyFolderFiles(const std::string& source, const std::string& target) {
    const int requested = base::faReadOnly | base::faHidden | base::faSysFile | 0x40;
    for (const base::FoundFile& entry : base::ListFolder(source + "*.*", requested)) {
        if (stop_) throw Stopped{};
        CopyFileByStream(source + entry.name, target + entry.name);
        const CopyStep step = CopyStepAfter(FFileCount);
        ++FFileCount;
        if (reporter_.step) reporter_.step(step);
    }
}
