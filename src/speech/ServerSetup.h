#pragma once
// What both setup programs do: copy the server (the DLL, its licence and espeak-ng's data)
// from the folder they were started from into a folder of the current user, register it
// there for the current user, and check that it can be created. The disc may be read-only and
// may be gone later, so the copy is what stays registered. Running it again finds the files in
// place, copies nothing and registers the same path again.
#include <string>

namespace speech {

enum SetupResult : int {
    kSetupDone = 0,
    kSetupSourceMissing = 2,
    kSetupCopyFailed = 3,
    kSetupRegisterFailed = 4,
    kSetupCreateFailed = 5,
    kSetupBusy = 6,
};

constexpr const wchar_t* kServerDllName = L"TarveloVoice.dll";
constexpr const wchar_t* kLicenceName = L"espeak-ng-COPYING.txt";
constexpr const wchar_t* kDataFolderName = L"espeak-ng-data";

// %LOCALAPPDATA%\TarveloVoice\x64 (x86 for the 32-bit build, which registers in the 32-bit view).
std::wstring UserServerFolder();

// Copies the tree under `from` into `to`, making the folders it needs and leaving files that
// already hold the same bytes untouched.
bool CopyTree(const std::wstring& from, const std::wstring& to);

// Copies the server's files from `source` into `target` (both without a trailing backslash),
// leaving files that already hold the same bytes untouched.
SetupResult CopyServer(const std::wstring& source, const std::wstring& target);

// CopyServer, then registers the copy for the user and creates one object through COM; when
// that finds no class, registers it for the machine as well (see Registration.h).
SetupResult InstallServer(const std::wstring& source, const std::wstring& target);

// The setup programs' whole work: from the program's own folder into UserServerFolder().
int RunSetup();

}  // namespace speech
