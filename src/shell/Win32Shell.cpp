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

// The name the file system gives what `path` leads to, links followed ("\\\\?\\C:\\..."); empty
// when nothing is there.
std::wstring FinalPath(HANDLE file) {
    wchar_t buffer[MAX_PATH + 8];
    DWORD n = GetFinalPathNameByHandleW(file, buffer, MAX_PATH + 8, FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
    if (n == 0) return {};
    if (n < MAX_PATH + 8) return std::wstring(buffer, n);
    std::wstring longer(n, L'\0');
    n = GetFinalPathNameByHandleW(file, longer.data(), n, FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
    longer.resize(n < longer.size() ? n : 0);
    return longer;
}

std::wstring FinalPath(const std::wstring& path) {
    HANDLE file = CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE) return {};
    std::wstring final = FinalPath(file);
    CloseHandle(file);
    return final;
}

std::wstring Join(const std::wstring& folder, const std::wstring& name) {
    return !folder.empty() && folder.back() == L'\\' ? folder + name : folder + L"\\" + name;
}

bool SameName(const std::wstring& a, const std::wstring& b) {
    return CompareStringOrdinal(a.c_str(), static_cast<int>(a.size()), b.c_str(), static_cast<int>(b.size()), TRUE) ==
           CSTR_EQUAL;
}

// The item at `path` opened as itself (a link not followed), or null when the handle names
// anything but `itself`: then it was opened through a link the system follows whatever we ask
// (Wine's Unix links), and deleting through it would delete the target.
HANDLE OpenItself(const std::wstring& path, const std::wstring& itself, DWORD access, DWORD& attributes) {
    HANDLE item = CreateFileW(path.c_str(), access | FILE_READ_ATTRIBUTES,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                              FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (item == INVALID_HANDLE_VALUE) return nullptr;
    BY_HANDLE_FILE_INFORMATION info{};
    const std::wstring final = FinalPath(item);
    if (final.empty() || !SameName(final, itself) || !GetFileInformationByHandle(item, &info)) {
        CloseHandle(item);
        return nullptr;
    }
    attributes = info.dwFileAttributes;
    return item;
}

// Deletes the item at `path`, whose own name on the file system is `itself`: a folder after
// everything in it, a link (a reparse point held as itself) without looking inside; an item
// that cannot be held as itself stays. `listed` holds the attributes its folder's listing gave.
void DeleteItem(const std::wstring& path, const std::wstring& itself, DWORD listed) {
    DWORD attributes = 0;
    HANDLE item = nullptr;
    if (!(listed & FILE_ATTRIBUTE_DIRECTORY)) item = OpenItself(path, itself, DELETE | FILE_WRITE_ATTRIBUTES, attributes);
    if (!item || (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        if (item) CloseHandle(item);
        item = OpenItself(path, itself, 0, attributes);
        if (!item) return;
        CloseHandle(item);  // Wine refuses to list a folder beside a handle that may delete it
        if (!(attributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
            WIN32_FIND_DATAW found;
            HANDLE list = FindFirstFileW(Join(path, L"*").c_str(), &found);
            if (list != INVALID_HANDLE_VALUE) {
                do {
                    const std::wstring name = found.cFileName;
                    if (name != L"." && name != L"..")
                        DeleteItem(Join(path, name), Join(itself, name), found.dwFileAttributes);
                } while (FindNextFileW(list, &found));
                FindClose(list);
            }
        }
        item = OpenItself(path, itself, DELETE | FILE_WRITE_ATTRIBUTES, attributes);
        if (!item) return;
    }
    if (attributes & FILE_ATTRIBUTE_READONLY) {
        // As the shell's deletion without confirmation, read-only files go too.
        FILE_BASIC_INFO basic{};
        basic.FileAttributes = attributes & ~FILE_ATTRIBUTE_READONLY;
        if (basic.FileAttributes == 0) basic.FileAttributes = FILE_ATTRIBUTE_NORMAL;
        SetFileInformationByHandle(item, FileBasicInfo, &basic, sizeof basic);
    }
    FILE_DISPOSITION_INFO gone{TRUE};
    SetFileInformationByHandle(item, FileDispositionInfo, &gone, sizeof gone);  // a failure leaves it
    CloseHandle(item);
}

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
        const std::wstring wide = base::GbkToWide(path);
        const size_t slash = wide.find_last_of(L"\\/");
        if (slash == std::wstring::npos || slash + 1 == wide.size()) return;  // no name: a root or a bare name
        // The folder it is in may be reached through links; the item itself must not be.
        const std::wstring folder = FinalPath(wide.substr(0, slash + 1));
        if (folder.empty()) return;
        DeleteItem(wide, Join(folder, wide.substr(slash + 1)), FILE_ATTRIBUTE_DIRECTORY);
    }

    std::string ResolvePath(const std::string& path) override {
        std::wstring final = FinalPath(base::GbkToWide(path));
        if (final.compare(0, 8, L"\\\\?\\UNC\\") == 0)
            final.replace(0, 8, L"\\\\");
        else if (final.compare(0, 4, L"\\\\?\\") == 0)
            final.erase(0, 4);
        return base::WideToGbk(final);
    }

    void Sleep(int ms) override { ::Sleep(static_cast<DWORD>(ms)); }

    std::string OwnExePath() override {
        wchar_t buffer[MAX_PATH] = {};
        DWORD n = GetModuleFileNameW(nullptr, buffer, MAX_PATH);
        return base::WideToGbk(std::wstring_view(buffer, n));
    }
};

}  // namespace

Shell& CurrentBackend() {
    static Win32Shell shell;
    return shell;
}

}  // namespace shell
