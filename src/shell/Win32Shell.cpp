// The real shell. The wide entry points are used with GBK converted at this edge, so the
// paths survive whatever the system's 8-bit code page is.
#include <windows.h>
#include <objbase.h>
#include <shellapi.h>
#include <shlobj.h>
#include <shobjidl.h>

#include "base/Error.h"
#include "base/WideText.h"
#include "shell/Shell.h"
#include "ui/win32/Native.h"

namespace shell {
namespace {

std::string SpecialFolder(int csidl) {
    wchar_t buffer[MAX_PATH] = {};
    if (!SHGetSpecialFolderPathW(nullptr, buffer, csidl, TRUE)) return {};
    return base::WideToGbk(buffer);
}

class Win32Shell : public Shell {
public:
    std::string WindowsDir() override {
        wchar_t buffer[MAX_PATH] = {};
        UINT n = GetWindowsDirectoryW(buffer, MAX_PATH);
        return n ? base::WideToGbk(std::wstring_view(buffer, n)) : std::string();
    }

    std::string ProgramsDir() override { return SpecialFolder(CSIDL_PROGRAMS); }

    std::string DesktopDir() override {
        PIDLIST_ABSOLUTE list = nullptr;
        if (FAILED(SHGetSpecialFolderLocation(nullptr, CSIDL_DESKTOPDIRECTORY, &list)) || !list) return {};
        wchar_t buffer[MAX_PATH] = {};
        BOOL ok = SHGetPathFromIDListW(list, buffer);
        CoTaskMemFree(list);
        return ok ? base::WideToGbk(buffer) : std::string();
    }

    void CreateLink(const std::string& linkPath, const std::string& target, const std::string& workDir) override {
        // The programs call this from their window thread, which the backend has set up for COM.
        HRESULT init = CoInitialize(nullptr);
        IShellLinkW* link = nullptr;
        HRESULT hr = CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                      reinterpret_cast<void**>(&link));
        if (FAILED(hr) || !link) {
            if (SUCCEEDED(init)) CoUninitialize();
            throw base::Error("无法创建快捷方式对象");
        }
        link->SetPath(base::GbkToWide(target).c_str());
        link->SetWorkingDirectory(base::GbkToWide(workDir).c_str());
        IPersistFile* file = nullptr;
        if (SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file))) && file) {
            file->Save(base::GbkToWide(linkPath).c_str(), TRUE);
            file->Release();
        }
        link->Release();
        if (SUCCEEDED(init)) CoUninitialize();
    }

    void Execute(const ui::Control* owner, const std::string& verb, const std::string& file,
                 const std::string& parameters, const std::string& folder, int show) override {
        HWND window = owner ? ui::win32::WindowOf(*owner) : nullptr;
        ShellExecuteW(window, base::GbkToWide(verb).c_str(), base::GbkToWide(file).c_str(),
                      base::GbkToWide(parameters).c_str(), base::GbkToWide(folder).c_str(), show);
    }

    void WinExec(const std::string& commandLine, int show) override {
        // WinExec itself is 8-bit only; CreateProcess with the same show state does what it does.
        std::wstring line = base::GbkToWide(commandLine);
        // A batch file is run by the command interpreter, as WinExec does through the shell.
        std::wstring command = L"cmd.exe /c " + line;
        STARTUPINFOW start{};
        start.cb = sizeof start;
        start.dwFlags = STARTF_USESHOWWINDOW;
        start.wShowWindow = static_cast<WORD>(show);
        PROCESS_INFORMATION process{};
        if (CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr, nullptr,
                           &start, &process)) {
            CloseHandle(process.hThread);
            CloseHandle(process.hProcess);
        }
    }

    void DeletePath(const std::string& path) override {
        std::wstring from = base::GbkToWide(path);
        from.push_back(L'\0');  // the list of one path ends in two NULs
        std::wstring title = base::GbkToWide(kDeleteTitle);
        SHFILEOPSTRUCTW op{};
        op.hwnd = nullptr;
        op.wFunc = FO_DELETE;
        op.pFrom = from.c_str();
        op.pTo = nullptr;
        op.fFlags = static_cast<FILEOP_FLAGS>(kDeleteFlags);
        op.hNameMappings = nullptr;
        op.lpszProgressTitle = title.c_str();
        SHFileOperationW(&op);
    }

    void Sleep(int ms) override { ::Sleep(static_cast<DWORD>(ms)); }

    std::string OwnExePath() override {
        wchar_t buffer[MAX_PATH] = {};
        DWORD n = GetModuleFileNameW(nullptr, buffer, MAX_PATH);
        return base::WideToGbk(std::wstring_view(buffer, n));
    }
};

Win32Shell g_win32_shell;
// An object library: linking it into a program always brings this installer along.
const bool g_installed = (SetSystem(&g_win32_shell), true);

}  // namespace
}  // namespace shell
