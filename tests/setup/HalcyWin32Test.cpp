// The uninstaller's deletions and checks against the real file system and shell, in folders of
// the test's own: links inside the installation, paths that only look like it, the batch.
#include <windows.h>
#include <winioctl.h>

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "../base/TempFolder.h"
#include "base/FileStream.h"
#include "base/Files.h"
#include "base/WideText.h"
#include "setup/halcy/Unit1.h"
#include "shell/Shell.h"

namespace {

std::wstring Wide(const std::string& path) { return base::GbkToWide(path); }

bool Exists(const std::string& path) { return GetFileAttributesW(Wide(path).c_str()) != INVALID_FILE_ATTRIBUTES; }

// A junction by its reparse data: tag, sizes, then "\??\target" and an empty print name.
bool MakeJunction(const std::wstring& link, const std::wstring& target) {
    if (!CreateDirectoryW(link.c_str(), nullptr)) return false;
    HANDLE h = CreateFileW(link.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                           FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    bool made = false;
    if (h != INVALID_HANDLE_VALUE) {
        const std::wstring name = L"\\??\\" + target;
        const size_t bytes = name.size() * 2;
        std::vector<unsigned char> data(16 + bytes + 4, 0);
        auto put16 = [&data](size_t at, size_t v) {
            data[at] = static_cast<unsigned char>(v & 0xFF);
            data[at + 1] = static_cast<unsigned char>(v >> 8);
        };
        const DWORD tag = IO_REPARSE_TAG_MOUNT_POINT;
        std::memcpy(data.data(), &tag, 4);
        put16(4, data.size() - 8);
        put16(10, bytes);      // substitute name length
        put16(12, bytes + 2);  // print name offset
        std::memcpy(data.data() + 16, name.data(), bytes);
        DWORD returned = 0;
        made = DeviceIoControl(h, FSCTL_SET_REPARSE_POINT, data.data(), static_cast<DWORD>(data.size()), nullptr, 0,
                               &returned, nullptr);
        CloseHandle(h);
    }
    if (!made) RemoveDirectoryW(link.c_str());
    return made;
}

// Wine's own name of a path on the Unix side (UTF-8 there); empty on Windows.
std::wstring UnixName(const std::string& path) {
    using Get = char*(CDECL*)(LPCWSTR);
    auto get = reinterpret_cast<Get>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
    if (!get) return {};
    char* name = get(Wide(path).c_str());
    if (!name) return {};
    wchar_t wide[4096];
    const int n = MultiByteToWideChar(CP_UTF8, 0, name, -1, wide, 4096);
    HeapFree(GetProcessHeap(), 0, name);
    return n > 0 ? std::wstring(wide) : std::wstring();
}

// Makes `link` a link to `target`: the system's symbolic link (or, for a folder, a junction)
// where it makes them; under Wine, whose CreateSymbolicLinkW does nothing, a Unix link made by
// ln through Wine's start /unix. True when a link is there.
bool MakeLink(const std::string& link, const std::string& target, bool folder) {
    const DWORD flags = (folder ? SYMBOLIC_LINK_FLAG_DIRECTORY : 0) | 0x2;  // unprivileged create
    if (CreateSymbolicLinkW(Wide(link).c_str(), Wide(target).c_str(), flags) && Exists(link)) return true;
    if (folder && MakeJunction(Wide(link), Wide(target))) return true;
    const std::wstring to = UnixName(target), at = UnixName(link);
    if (to.empty() || at.empty()) return false;
    std::wstring command = L"start.exe /wait /unix /bin/ln -s \"" + to + L"\" \"" + at + L"\"";
    STARTUPINFOW start{};
    start.cb = sizeof start;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr, nullptr, &start,
                        &process))
        return false;
    WaitForSingleObject(process.hProcess, 30000);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    // start's /wait does not always wait for a Unix program: the link comes soon after.
    for (int i = 0; i < 500 && !Exists(link); ++i) Sleep(20);
    return Exists(link);
}

}  // namespace

// What a link leads to stays, whatever the kind of link and wherever it is in the tree.
TEST(ShellDeleteTest, ALinkIsDeletedItselfNeverWhatItPointsTo) {
    base_test::TempFolder folder;
    const std::string out = folder / "outside", inst = folder / "Sarnolet", menu = folder / "Pelvanto系列";
    base::ForceDirectories(out + "\\sub");
    base::WriteFileBytes(out + "\\keep.txt", "keep");
    base::WriteFileBytes(out + "\\sub\\deep.txt", "deep");
    base::WriteFileBytes(out + "\\file.txt", "file");
    base::ForceDirectories(inst + "\\Tom");
    base::WriteFileBytes(inst + "\\Tarvelo.exe", "MZ");
    base::WriteFileBytes(inst + "\\Tom\\Tom1.bm", "cat\r\n");
    base::WriteFileBytes(inst + "\\read-only.txt", "r");
    SetFileAttributesW(Wide(inst + "\\read-only.txt").c_str(), FILE_ATTRIBUTE_READONLY);
    base::ForceDirectories(menu);
    base::WriteFileBytes(menu + "\\Tarvelo.lnk", "L");
    const std::string links[][2] = {
        {inst + "\\Tom\\words", out}, {inst + "\\files", out + "\\sub"}, {menu + "\\more", out}, {folder / "top", out}};
    for (const auto& link : links) ASSERT_TRUE(MakeLink(link[0], link[1], true)) << link[0];
    ASSERT_TRUE(MakeLink(inst + "\\file.lnk", out + "\\file.txt", false));

    shell::Shell& system = shell::System();
    system.DeletePath(inst);
    system.DeletePath(menu);
    system.DeletePath(folder / "top");

    EXPECT_EQ(base::ReadFileBytes(out + "\\keep.txt"), "keep");
    EXPECT_EQ(base::ReadFileBytes(out + "\\sub\\deep.txt"), "deep");
    EXPECT_EQ(base::ReadFileBytes(out + "\\file.txt"), "file");
    for (const char* gone : {"\\Tarvelo.exe", "\\Tom\\Tom1.bm", "\\read-only.txt"}) EXPECT_FALSE(Exists(inst + gone)) << gone;
    EXPECT_FALSE(Exists(menu + "\\Tarvelo.lnk"));
    // Where the system holds a link as itself it goes, and with it the folders around it. Wine
    // opens its Unix links only through to their targets: those links stay, and so do their folders.
    if (!Exists(folder / "top")) {
        EXPECT_FALSE(Exists(inst));
        EXPECT_FALSE(Exists(menu));
    } else {
        EXPECT_TRUE(Exists(inst + "\\Tom\\words"));
        EXPECT_TRUE(Exists(menu + "\\more"));
    }
}

namespace {
// The real shell with the desktop and Programs folders of the test.
class TestFolders : public shell::Shell {
public:
    TestFolders(shell::Shell& real, std::string desktop, std::string programs)
        : real_(real), desktop_(std::move(desktop)), programs_(std::move(programs)) {}
    std::string WindowsDir() override { return real_.WindowsDir(); }
    std::string ProgramsDir() override { return programs_; }
    std::string DesktopDir() override { return desktop_; }
    void CreateLink(const std::string&, const std::string&, const std::string&) override {}
    void Execute(const ui::Control*, const std::string&, const std::string&, const std::string&, const std::string&,
                 int) override {}
    void WinExec(const std::string&, int) override {}
    void DeletePath(const std::string& path) override { real_.DeletePath(path); }
    std::string ResolvePath(const std::string& path) override { return real_.ResolvePath(path); }
    void Sleep(int) override {}
    std::string OwnExePath() override { return real_.OwnExePath(); }

private:
    shell::Shell& real_;
    std::string desktop_, programs_;
};
}  // namespace

TEST(UninstallerRecordTest, OnlyPathsThatResolveToTheInstallationAreAccepted) {
    base_test::TempFolder folder;
    base::ForceDirectories(folder / "inst\\Sarnolet");
    base::WriteFileBytes(folder / "inst\\Sarnolet\\Tarvelo.exe", "MZ");
    base::ForceDirectories(folder / "win");
    base::ForceDirectories(folder / "docs\\Sarnolet");
    base::WriteFileBytes(folder / "docs\\letter.txt", "mine");
    base::ForceDirectories(folder / "Desktop");
    base::ForceDirectories(folder / "Programs\\Pelvanto系列");
    base::ForceDirectories(folder / "a");
    base::ForceDirectories(folder / "b");
    ASSERT_TRUE(MakeLink(folder / "a\\Sarnolet", folder / "docs", true));
    ASSERT_TRUE(MakeLink(folder / "b\\Sarnolet", folder / "inst\\Sarnolet", true));
    ASSERT_TRUE(MakeLink(folder / "desk", folder / "Desktop", true));
    TestFolders system(shell::System(), folder / "Desktop", folder / "Programs");
    const std::string real = system.ResolvePath(folder.Path());
    ASSERT_FALSE(real.empty());
    const std::string installed = base::IncludeTrailingBackslash(real) + "inst\\Sarnolet";
    const std::string drive = folder.Path().substr(0, 2);

    struct Case {
        std::string path;
        std::string folder;  // as deleted; empty: refused
        bool either;         // Windows resolves it to the installation, Wine finds nothing there
    };
    const Case folders[] = {
        {folder / "inst\\Sarnolet", installed, false},
        {folder / "INST\\sarnolet", installed, false},
        {folder / "inst\\Sarnolet ", installed, false},
        {folder / "win\\..\\inst\\Sarnolet", installed, false},
        {folder / "b\\Sarnolet", installed, false},
        {folder / "win\\.. \\inst\\Sarnolet", installed, true},
        // A folder named Sarnolet without the program, or reached through a link to another folder.
        {folder / "docs\\Sarnolet", "", false},
        {folder / "a\\Sarnolet", "", false},
        {folder / "win\\...\\Sarnolet", "", false},
        {folder / "win\\Sarnolet", "", false},
        {folder / "inst", "", false},
        // The installation itself, but on a share.
        {"\\\\localhost\\" + drive.substr(0, 1) + "$" + (folder / "inst\\Sarnolet").substr(2), "", false},
    };
    for (const Case& c : folders) {
        const std::string got = InstalledFolder(c.path, system);
        if (c.either)
            EXPECT_TRUE(got.empty() || got == c.folder) << c.path << " -> " << got;
        else
            EXPECT_EQ(got, c.folder) << c.path;
    }

    const std::string link = base::IncludeTrailingBackslash(real) + "Desktop\\Tarvelo.lnk";
    const Case links[] = {
        {folder / "Desktop\\Tarvelo.lnk", link, false},
        {folder / "desk\\Tarvelo.lnk", link, false},
        {folder / "Desktop\\.. \\Desktop\\Tarvelo.lnk", link, true},
        {folder / "win\\Tarvelo.lnk", "", false},
        {folder / "Desktop\\...\\Tarvelo.lnk", "", false},
    };
    for (const Case& c : links) {
        const std::string got = EntryOf(c.path, system.DesktopDir(), "Tarvelo.lnk", system);
        if (c.either)
            EXPECT_TRUE(got.empty() || got == c.folder) << c.path << " -> " << got;
        else
            EXPECT_EQ(got, c.folder) << c.path;
    }
}

// The batch the uninstaller leaves behind, run by the command interpreter in a folder of its own.
TEST(SelfDeleteBatchTest, TheBatchDeletesAProgramWhoseNameHasABlankThenItself) {
    // The batch is 8-bit text, read in the code page of the command interpreter: on a Chinese
    // Windows 936, the programs' own (Wine takes it from the locale, set for this test).
    if (GetOEMCP() != 936) GTEST_SKIP() << "the command interpreter reads code page " << GetOEMCP() << ", not 936";
    base_test::TempFolder folder;
    const std::string exe = "Halcy 副本.exe";
    base::WriteFileBytes(folder / exe, "MZ");
    base::WriteFileBytes(folder / "Halcy", "not the program");
    base::WriteFileBytes(folder / "delself.bat", SelfDeleteBatch(exe));

    std::wstring command = L"cmd.exe /c delself.bat";
    STARTUPINFOW start{};
    start.cb = sizeof start;
    PROCESS_INFORMATION process{};
    ASSERT_TRUE(CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE,
                               CREATE_NO_WINDOW, nullptr,
                               Wide(folder.Path()).c_str(), &start, &process));
    EXPECT_EQ(WaitForSingleObject(process.hProcess, 60000), WAIT_OBJECT_0);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    EXPECT_FALSE(Exists(folder / exe));
    EXPECT_EQ(base::ReadFileBytes(folder / "Halcy"), "not the program");
    EXPECT_FALSE(Exists(folder / "delself.bat"));
}
