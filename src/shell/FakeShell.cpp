/*
 * Stands in for the system shell in tests by recording requests as text lines in calls_, which a
 * test reads through Calls(). Folder getters return the public fields the test set. The disk is
 * touched only by CreateLink and DeletePath with touch_disk set, and by ResolvePath, which asks
 * the real file system.
 */
#include "shell/FakeShell.h"

#include <filesystem>
#include <system_error>

#include "base/Error.h"
#include "base/FileStream.h"
#include "base/Path.h"

namespace shell {

// Reached through System() only when no ShellScope has installed a shell.
Shell& CurrentBackend() { throw base::Error("no shell installed"); }

// Unlike the other folder getters, this one leaves no line in calls_.
std::string FakeShell::WindowsDir() { return windows_dir; }

std::string FakeShell::ProgramsDir() {
    calls_.push_back("programs");
    return programs_dir;
}

std::string FakeShell::DesktopDir() {
    calls_.push_back("desktop");
    return desktop_dir;
}

void FakeShell::CreateLink(const std::string& linkPath, const std::string& target, const std::string& workDir) {
    // The throw comes before recording, so a failed link leaves no line.
    if (fail_links) throw base::Error("shell link unavailable");
    calls_.push_back("link " + linkPath + " -> " + target + " in " + workDir);
    if (touch_disk) base::WriteFileBytes(linkPath, "link " + target);
}

void FakeShell::Execute(const ui::Control* owner, const std::string& verb, const std::string& file,
                        const std::string& parameters, const std::string& folder, int show) {
    calls_.push_back("execute " + verb + " " + file + " [" + parameters + "] in " + folder + " show " +
                     std::to_string(show) + (owner ? " owned" : ""));
}

void FakeShell::WinExec(const std::string& commandLine, int show) {
    calls_.push_back("winexec " + commandLine + " show " + std::to_string(show));
}

void FakeShell::DeletePath(const std::string& path) {
    calls_.push_back("delete " + path);
    if (touch_disk) {
        std::error_code ec;
        // The error_code overload keeps a missing path or a failed removal from throwing; the
        // error is dropped.
        std::filesystem::remove_all(std::filesystem::path(base::NativePath(path)), ec);
    }
}

std::string FakeShell::ResolvePath(const std::string& path) {
    std::error_code ec;
    const std::filesystem::path resolved = std::filesystem::canonical(std::filesystem::path(base::NativePath(path)), ec);
    // canonical fails on a path that does not exist, giving the empty result the Shell contract
    // asks for.
    if (ec) return {};
    return base::ProgramPath(resolved.native());
}

void FakeShell::Sleep(int ms) { calls_.push_back("sleep " + std::to_string(ms)); }

}  // namespace shell
