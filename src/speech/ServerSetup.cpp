/*
 * Installs the speech server into a folder of the current user and registers it there. RunSetup
 * takes a named mutex so the two setup programs run one after the other. It then finds its own
 * folder and the user's folder and hands both to InstallServer. InstallServer has CopyServer check
 * that the source holds the DLL, the licence and the data folder, sweep away files left aside by
 * earlier runs, and copy each file through CopyOne. CopyOne skips files with identical bytes and
 * moves in-use targets aside. InstallServer then calls the copied DLL's own registration entry and
 * confirms the result by creating the class through COM.
 */
#include "speech/ServerSetup.h"

#include <windows.h>
#include <objbase.h>
#include <shlobj.h>

#include <vector>

#include "speech/Module.h"
#include "speech/Registration.h"
#include "speech/VoiceIds.h"

namespace speech {

namespace {

// False for a missing path as well as for a file; INVALID_FILE_ATTRIBUTES is tested first because
// its all-set bits include the directory flag.
bool IsFolder(const std::wstring& path) {
    DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// Anything that exists and is not a folder counts as a file.
bool IsFile(const std::wstring& path) {
    DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// Creates parents first by recursing on the part before the last backslash, stopping at a drive
// root: for C:\a\b it recurses on C:\a, whose backslash follows the colon, so C:\a is created
// directly and then C:\a\b. An empty path or an existing folder is success, and so is a folder
// made by someone else in the meantime.
bool MakeFolders(const std::wstring& path) {
    if (path.empty() || IsFolder(path)) return true;
    size_t slash = path.find_last_of(L'\\');
    if (slash != std::wstring::npos && slash > 0 && path[slash - 1] != L':' && !MakeFolders(path.substr(0, slash)))
        return false;
    return CreateDirectoryW(path.c_str(), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS;
}

// Files of 1 GiB or more are refused so the size fits the one DWORD-length ReadFile call. An empty
// file succeeds without reading. Others may still read or delete the file while it is open.
bool ReadAll(const std::wstring& path, std::vector<char>* bytes) {
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    LARGE_INTEGER size{};
    bool ok = GetFileSizeEx(file, &size) && size.QuadPart < (1LL << 30);
    if (ok) {
        bytes->resize(static_cast<size_t>(size.QuadPart));
        DWORD read = 0;
        ok = bytes->empty() || (ReadFile(file, bytes->data(), static_cast<DWORD>(bytes->size()), &read, nullptr) &&
                                read == bytes->size());
    }
    CloseHandle(file);
    return ok;
}

// Sizes are compared first so files of different length are never read. A missing file on either
// side counts as different, so CopyOne goes on to copy.
bool SameContent(const std::wstring& a, const std::wstring& b) {
    WIN32_FILE_ATTRIBUTE_DATA da{}, db{};
    if (!GetFileAttributesExW(a.c_str(), GetFileExInfoStandard, &da) ||
        !GetFileAttributesExW(b.c_str(), GetFileExInfoStandard, &db))
        return false;
    if (da.nFileSizeHigh != db.nFileSizeHigh || da.nFileSizeLow != db.nFileSizeLow) return false;
    std::vector<char> ca, cb;
    return ReadAll(a, &ca) && ReadAll(b, &cb) && ca == cb;
}

// Copies one file unless the target already holds the same bytes. The copy goes to a new
// name first, so a reader never sees half a file; a target in use (a DLL a running program
// has loaded) is moved aside, which Windows allows, and swept away at a later run.
bool CopyOne(const std::wstring& from, const std::wstring& to) {
    if (SameContent(from, to)) return true;
    // The new name sits beside the target, so the replacing move stays within one folder.
    std::wstring fresh = to + L".new";
    if (!CopyFileW(from.c_str(), fresh.c_str(), FALSE)) return false;
    // Files from a disc are read-only, and so would their copies be.
    SetFileAttributesW(fresh.c_str(), FILE_ATTRIBUTE_NORMAL);
    // A read-only target would refuse to be replaced.
    if (IsFile(to)) SetFileAttributesW(to.c_str(), FILE_ATTRIBUTE_NORMAL);
    if (MoveFileExW(fresh.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING)) return true;
    // The tick count gives each aside name a fresh suffix, such as x.dll.old123456, which
    // SweepMovedAside's *.old* pattern later matches.
    std::wstring aside = to + L".old" + std::to_wstring(GetTickCount64());
    if (MoveFileExW(to.c_str(), aside.c_str(), 0) && MoveFileExW(fresh.c_str(), to.c_str(), 0)) return true;
    // The partial copy is removed so no .new file is left beside the target.
    DeleteFileW(fresh.c_str());
    return false;
}

// Files moved aside by an earlier run; those still in use stay for the next one.
void SweepMovedAside(const std::wstring& folder) {
    WIN32_FIND_DATAW found{};
    HANDLE find = FindFirstFileW((folder + L"\\*.old*").c_str(), &found);
    if (find == INVALID_HANDLE_VALUE) return;
    do {
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) DeleteFileW((folder + L"\\" + found.cFileName).c_str());
    } while (FindNextFileW(find, &found));
    FindClose(find);
}

// Case-insensitive ordinal comparison of the strings as given; the same folder written
// differently, such as with a trailing backslash, counts as different.
bool SameFolder(const std::wstring& a, const std::wstring& b) {
    return CompareStringOrdinal(a.c_str(), -1, b.c_str(), -1, TRUE) == CSTR_EQUAL;
}

// Loads the DLL and calls its exported DllRegisterServer. LOAD_WITH_ALTERED_SEARCH_PATH searches
// the DLL's own folder first for its dependencies. A missing export or a failing HRESULT gives
// false, and the module is freed in both cases.
bool CallRegister(const std::wstring& dll) {
    HMODULE module = LoadLibraryExW(dll.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    if (!module) return false;
    using Entry = HRESULT(STDAPICALLTYPE*)();
    auto entry = reinterpret_cast<Entry>(reinterpret_cast<void*>(GetProcAddress(module, "DllRegisterServer")));
    bool ok = entry && SUCCEEDED(entry());
    FreeLibrary(module);
    return ok;
}

// Through the system's class lookup, as the trainer will create it.
bool CanCreate() {
    // Uninitialised only when this call succeeded, which includes S_FALSE for a thread already in
    // an apartment. A thread in another mode gets a failure here and keeps its own setting.
    HRESULT init = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    IUnknown* voice = nullptr;
    HRESULT hr = CoCreateInstance(kVoiceClassId, nullptr, CLSCTX_INPROC_SERVER, kVoiceInterfaceId,
                                  reinterpret_cast<void**>(&voice));
    // Only whether creation succeeded matters, so the object is released at once.
    if (voice) voice->Release();
    if (SUCCEEDED(init)) CoUninitialize();
    return SUCCEEDED(hr);
}

}  // namespace

// Keeps going after a failed entry. The recursive call comes before `&& ok` so it always runs, and
// any failure still makes the result false. A source folder that cannot be listed gives false.
bool CopyTree(const std::wstring& from, const std::wstring& to) {
    if (!MakeFolders(to)) return false;
    WIN32_FIND_DATAW found{};
    HANDLE find = FindFirstFileW((from + L"\\*").c_str(), &found);
    if (find == INVALID_HANDLE_VALUE) return false;
    bool ok = true;
    do {
        std::wstring name = found.cFileName;
        if (name == L"." || name == L"..") continue;
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
            ok = CopyTree(from + L"\\" + name, to + L"\\" + name) && ok;
        else
            ok = CopyOne(from + L"\\" + name, to + L"\\" + name) && ok;
    } while (FindNextFileW(find, &found));
    FindClose(find);
    return ok;
}

// Empty when the known folder cannot be found, which RunSetup reports as a copy failure.
// KF_FLAG_CREATE asks for the folder to be created if absent. CoTaskMemFree accepts the null left
// by a failed call.
std::wstring UserServerFolder() {
    PWSTR base = nullptr;
    std::wstring folder;
    if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_LocalAppData, KF_FLAG_CREATE, nullptr, &base)) && base) folder = base;
    CoTaskMemFree(base);
    if (folder.empty()) return folder;
#ifdef _WIN64
    return folder + L"\\TarveloVoice\\x64";
#else
    return folder + L"\\TarveloVoice\\x86";
#endif
}

// All three source items are checked before anything is copied, so a wrong folder gives
// kSetupSourceMissing rather than a partial copy. Running from the target itself copies nothing
// and succeeds. Aside files from earlier runs are swept before this run can add its own.
SetupResult CopyServer(const std::wstring& source, const std::wstring& target) {
    const std::wstring dll = std::wstring(L"\\") + kServerDllName;
    const std::wstring licence = std::wstring(L"\\") + kLicenceName;
    const std::wstring data = std::wstring(L"\\") + kDataFolderName;
    if (!IsFile(source + dll) || !IsFile(source + licence) || !IsFolder(source + data)) return kSetupSourceMissing;
    if (SameFolder(source, target)) return kSetupDone;
    if (!MakeFolders(target)) return kSetupCopyFailed;
    SweepMovedAside(target);
    if (!CopyOne(source + dll, target + dll) || !CopyOne(source + licence, target + licence) ||
        !CopyTree(source + data, target + data))
        return kSetupCopyFailed;
    return kSetupDone;
}

// Any result other than done from the copy passes through unchanged. Registration runs even when
// nothing was copied, writing the same path again. Machine-wide registration is tried only when
// creating the class fails after per-user registration.
SetupResult InstallServer(const std::wstring& source, const std::wstring& target) {
    SetupResult copied = CopyServer(source, target);
    if (copied != kSetupDone) return copied;
    const std::wstring dll = target + L"\\" + kServerDllName;
    if (!CallRegister(dll)) return kSetupRegisterFailed;
    if (CanCreate()) return kSetupDone;
    // A COM that reads only the machine's classes: register there too, where permitted.
    if (SUCCEEDED(RegisterServer(dll, RegistryScope::Machine)) && CanCreate()) return kSetupDone;
    return kSetupCreateFailed;
}

// Returns a SetupResult as the exit code. The mutex lives in the session's Local namespace, and
// the wait of 120000 ms, two minutes, gives the other program time to finish. WAIT_ABANDONED still
// grants ownership, so a program that ended while holding the mutex does not block this one.
int RunSetup() {
    // The installer starts both setup programs without waiting; they take turns.
    HANDLE turn = CreateMutexW(nullptr, FALSE, L"Local\\TarveloVoiceSetup");
    DWORD wait = turn ? WaitForSingleObject(turn, 120000) : WAIT_FAILED;
    if (wait != WAIT_OBJECT_0 && wait != WAIT_ABANDONED) {
        if (turn) CloseHandle(turn);
        return kSetupBusy;
    }
    // The source is self cut at its last backslash or slash: D:\setup\x.exe gives D:\setup.
    std::wstring self = ModulePath(nullptr);
    std::wstring source = self.substr(0, self.find_last_of(L"\\/"));
    std::wstring target = UserServerFolder();
    SetupResult result = target.empty() ? kSetupCopyFailed : InstallServer(source, target);
    // Reached on every path after a successful wait, so the other program gets its turn.
    ReleaseMutex(turn);
    CloseHandle(turn);
    return result;
}

}  // namespace speech
