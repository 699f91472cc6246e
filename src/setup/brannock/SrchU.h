#pragma once
#include <atomic>
#include <functional>
#include <string>
#include <thread>

// The installer's copy thread: copies the disc folder's tree into the install folder, file by
// file, and reports each step to the window's thread.

// The copy page's two fixed numbers: the bar's scale and the count that lets the user go on.
constexpr int ProgressFileTotal = 7670;
constexpr int ContinueFileCount = 7660;

// What the copy page shows after a file: the label's caption, the bar's position and whether the
// two buttons are enabled by this step. `fileCount` is FFileCount before the step's increment.
struct CopyStep {
    std::string caption;
    int position = 0;
    bool enableButtons = false;
};
CopyStep CopyStepAfter(int fileCount);

class TSearchThread1 {
public:
    // How the copy page is reached: each call is made on the copy thread and must hand the work
    // over to the window's thread.
    struct Reporter {
        std::function<void(const CopyStep& step)> step;
        // The body has ended: stopped by Terminate, failed with `error` (empty: the whole tree
        // was copied).
        std::function<void(bool stopped, const std::string& error)> finished;
    };

    // Starts the body at once.
    TSearchThread1(std::string sourceDir, std::string targetDir, Reporter reporter);
    // Stops between files and waits: a file being written is always finished.
    ~TSearchThread1();
    TSearchThread1(const TSearchThread1&) = delete;
    TSearchThread1& operator=(const TSearchThread1&) = delete;

    // Asks the body to stop before its next file.
    void Terminate() { stop_ = true; }
    // Waits until the body has ended.
    void WaitFor();
    bool Finished() const { return finished_; }

    // One file, as the program's CopyFileByStream.
    static void CopyFileByStream(const std::string& source, const std::string& target);

private:
    void Execute();
    void CopyFolderTree(const std::string& source, const std::string& target);
    void CopyFolderFiles(const std::string& source, const std::string& target);

    std::string FSourceDir;
    std::string FTargetDir;
    int FFileCount = 1;
    Reporter reporter_;
    std::atomic<bool> stop_{false};
    std::atomic<bool> finished_{false};
    std::thread thread_;
};
