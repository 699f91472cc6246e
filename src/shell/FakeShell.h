#pragma once
#include <string>
#include <vector>

#include "shell/Shell.h"

namespace shell {

// A recording shell for headless tests: every call lands in Calls() as one line of text, folders
// are whatever the test set. Links and deletions touch nothing on disk unless asked to.
class FakeShell : public Shell {
public:
    std::string windows_dir = "C:\\WINDOWS";
    std::string programs_dir = "C:\\Menu\\Programs";
    std::string desktop_dir = "C:\\Desktop";
    std::string own_exe = "C:\\Halcy.exe";
    // When set, CreateLink writes a small file at the link path and DeletePath removes files
    // and folders for real, so a test can look at the disk.
    bool touch_disk = false;
    // When set, CreateLink throws as a system without the shell-link class would.
    bool fail_links = false;

    const std::vector<std::string>& Calls() const { return calls_; }
    void Clear() { calls_.clear(); }

    std::string WindowsDir() override;
    std::string ProgramsDir() override;
    std::string DesktopDir() override;
    void CreateLink(const std::string& linkPath, const std::string& target, const std::string& workDir) override;
    void Execute(const ui::Control* owner, const std::string& verb, const std::string& file,
                 const std::string& parameters, const std::string& folder, int show) override;
    void WinExec(const std::string& commandLine, int show) override;
    void DeletePath(const std::string& path) override;
    // The file system's own answer: the path made canonical, links followed.
    std::string ResolvePath(const std::string& path) override;
    void Sleep(int ms) override;
    std::string OwnExePath() override { return own_exe; }

private:
    std::vector<std::string> calls_;
};

}  // namespace shell
