#pragma once
#include <string>

namespace ui {
class Control;
}

// What the setup programs and the trainer's uninstaller launch ask of the system. Paths are
// program paths (GBK). The calls whose results the programs never look at return nothing.
namespace shell {

// ShellExecute's show commands used here.
constexpr int kShowNormal = 1;
constexpr int kShowHidden = 0;

class Shell {
public:
    virtual ~Shell() = default;

    // The Windows directory as the system gives it (e.g. C:\WINDOWS), no trailing backslash.
    virtual std::string WindowsDir() = 0;
    // The user's Programs folder (created when missing) and the desktop folder; no trailing
    // backslash; empty when the system does not tell.
    virtual std::string ProgramsDir() = 0;
    virtual std::string DesktopDir() = 0;
    // Saves a shell link at linkPath to target with the working folder workDir. Throws base::Error
    // when no shell-link object can be created; setting and saving are not checked.
    virtual void CreateLink(const std::string& linkPath, const std::string& target, const std::string& workDir) = 0;
    // Starts a file through the shell (verb "open"); never waits, never reports.
    virtual void Execute(const ui::Control* owner, const std::string& verb, const std::string& file,
                         const std::string& parameters, const std::string& folder, int show) = 0;
    // Starts a command line through the system's program start; never waits, never reports.
    virtual void WinExec(const std::string& commandLine, int show) = 0;
    // Deletes a file, or a folder with everything in it, without asking and without a message
    // (read-only files too; what cannot be deleted stays). A symbolic link or junction is
    // deleted itself, never what it points to; one the system only opens through to its target
    // (Wine's Unix links) stays where it is, and so does the folder holding it.
    virtual void DeletePath(const std::string& path) = 0;
    // The path with every link, relative part and short name resolved, as the file system names
    // the file or folder (a share as \\server\share\...); empty when nothing is there.
    virtual std::string ResolvePath(const std::string& path) = 0;
    virtual void Sleep(int ms) = 0;
    // The full path of the running program's own file.
    virtual std::string OwnExePath() = 0;
};

// The shell layer's backend: exactly one backend library is linked into a program and defines
// it, tv_shell_win32 (the system's shell) or tv_shell_fake (none: base::Error, as each test
// installs a FakeShell of its own with ShellScope).
Shell& CurrentBackend();

// The shell the programs use: the one a ShellScope installed, else the backend's.
Shell& System();

// Installs a shell for its lifetime, then puts the previous one back.
class ShellScope {
public:
    explicit ShellScope(Shell& shell);
    ~ShellScope();
    ShellScope(const ShellScope&) = delete;
    ShellScope& operator=(const ShellScope&) = delete;

private:
    Shell* previous_;
};

}  // namespace shell
