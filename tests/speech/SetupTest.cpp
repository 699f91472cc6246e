// The setup programs as the installer starts them, and the copy they make.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "SpeechTestSupport.h"
#include "speech/Registration.h"
#include "speech/ServerSetup.h"

namespace {

// The files a complete server folder holds. ExpectSameFiles and the copy tests walk this list.
const wchar_t* const kServerFiles[] = {
    L"TarveloVoice.dll",
    L"espeak-ng-COPYING.txt",
    L"espeak-ng-data\\phontab",
    L"espeak-ng-data\\phonindex",
    L"espeak-ng-data\\phondata",
    L"espeak-ng-data\\intonations",
    L"espeak-ng-data\\en_dict",
    L"espeak-ng-data\\lang\\gmw\\en",
    L"espeak-ng-data\\lang\\gmw\\en-GB-x-rp",
};

// For each listed file, the source must read non-empty and the target must hold the same bytes. An
// empty read from the source is reported as missing.
void ExpectSameFiles(const std::wstring& from, const std::wstring& to) {
    for (const wchar_t* file : kServerFiles) {
        std::vector<char> a = speechtest::ReadBytes(from + L"\\" + file);
        EXPECT_FALSE(a.empty()) << "missing in the source: " << testing::PrintToString(std::wstring(file));
        EXPECT_TRUE(a == speechtest::ReadBytes(to + L"\\" + file))
            << "differs: " << testing::PrintToString(std::wstring(file));
    }
}

// If GetFileAttributesExW fails, data stays zero-initialised and the result is a zero time.
FILETIME WriteTime(const std::wstring& path) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data);
    return data.ftLastWriteTime;
}

// Compares both 32-bit halves, so any change to the write time counts.
bool SameTime(FILETIME a, FILETIME b) {
    return a.dwLowDateTime == b.dwLowDateTime && a.dwHighDateTime == b.dwHighDateTime;
}

// The default value of InprocServer32 under the class key, read through
// speechtest::ReadUserString.
std::wstring RegisteredPath() {
    return speechtest::ReadUserString(speech::ClassKeyPath() + L"\\InprocServer32", nullptr);
}

// Runs each setup program from the server folder. After every run the registration must name the
// user's copy with the Apartment model, and the copy must match the disc file for file.
TEST(SetupProgramsTest, BothInstallTheServerForTheUserAndAgainDoNoHarm) {
    const std::wstring disc = speechtest::ServerFolder();
    const std::wstring user = speech::UserServerFolder();
    ASSERT_FALSE(user.empty());
    // The order the installer starts them in, then both again.
    for (const wchar_t* program : {L"SPCHAPI.EXE", L"MSTTS.EXE", L"MSTTS.EXE", L"SPCHAPI.EXE"}) {
        // Every run, the repeated ones included, must exit with 0.
        ASSERT_EQ(speechtest::RunProgram(disc + L"\\" + program), 0) << testing::PrintToString(std::wstring(program));
        // Registered where the copy lies, not on the disc, which may be gone later.
        EXPECT_EQ(RegisteredPath(), user + L"\\TarveloVoice.dll");
        EXPECT_EQ(speechtest::ReadUserString(speech::ClassKeyPath() + L"\\InprocServer32", L"ThreadingModel"),
                  L"Apartment");
        ExpectSameFiles(disc, user);
    }
}

// A first MSTTS.EXE run from the real folder leaves a registration that the lone copies below must
// not change.
TEST(SetupProgramsTest, WithoutTheServerBesideItChangesNothing) {
    const std::wstring disc = speechtest::ServerFolder();
    ASSERT_EQ(speechtest::RunProgram(disc + L"\\MSTTS.EXE"), 0);
    const std::wstring before = RegisteredPath();
    speechtest::ScratchFolder scratch(L"lone");
    for (const wchar_t* program : {L"MSTTS.EXE", L"SPCHAPI.EXE"}) {
        std::wstring lone = scratch.path() + L"\\" + program;
        ASSERT_TRUE(CopyFileW((disc + L"\\" + program).c_str(), lone.c_str(), FALSE));
        // With no server files next to it, the program exits with kSetupSourceMissing and leaves
        // the registered path unchanged.
        EXPECT_EQ(speechtest::RunProgram(lone), speech::kSetupSourceMissing);
        EXPECT_EQ(RegisteredPath(), before);
    }
}

TEST(ServerCopyTest, CopiesFromAReadOnlyDiscAndLeavesEqualFilesAlone) {
    speechtest::ScratchFolder scratch(L"copy");
    const std::wstring disc = scratch.path() + L"\\disc";
    const std::wstring target = scratch.path() + L"\\user\\TarveloVoice\\x64";
    ASSERT_TRUE(speech::CopyTree(speechtest::ServerFolder(), disc));
    // Makes the scratch disc read-only file by file, as on a real disc.
    for (const wchar_t* file : kServerFiles) SetFileAttributesW((disc + L"\\" + file).c_str(), FILE_ATTRIBUTE_READONLY);

    // The target and its parent folders do not exist yet, so CopyServer has to create them.
    ASSERT_EQ(speech::CopyServer(disc, target), speech::kSetupDone);
    ExpectSameFiles(disc, target);
    for (const wchar_t* file : kServerFiles) {
        // The copies must not keep the disc's read-only attribute.
        DWORD attributes = GetFileAttributesW((target + L"\\" + file).c_str());
        EXPECT_FALSE(attributes & FILE_ATTRIBUTE_READONLY) << testing::PrintToString(std::wstring(file));
    }

    // A second run finds every file in place and writes none of them.
    const std::wstring dict = target + L"\\espeak-ng-data\\en_dict";
    // Write times from the first copy, checked again after the second run.
    const FILETIME dictTime = WriteTime(dict);
    const FILETIME dllTime = WriteTime(target + L"\\TarveloVoice.dll");
    ASSERT_EQ(speech::CopyServer(disc, target), speech::kSetupDone);
    EXPECT_TRUE(SameTime(WriteTime(dict), dictTime));
    EXPECT_TRUE(SameTime(WriteTime(target + L"\\TarveloVoice.dll"), dllTime));
}

TEST(ServerCopyTest, ReplacesADllThatARunningProgramHasLoaded) {
    speechtest::ScratchFolder scratch(L"inuse");
    const std::wstring disc = scratch.path() + L"\\disc";
    const std::wstring target = scratch.path() + L"\\user";
    ASSERT_TRUE(speech::CopyTree(speechtest::ServerFolder(), disc));
    ASSERT_EQ(speech::CopyServer(disc, target), speech::kSetupDone);
    // Keeping the copied DLL loaded keeps it in use while CopyServer runs again.
    HMODULE loaded = LoadLibraryW((target + L"\\TarveloVoice.dll").c_str());
    ASSERT_NE(loaded, nullptr);

    // A newer server on the disc: one more byte at the end of the file.
    std::vector<char> newer = speechtest::ReadBytes(disc + L"\\TarveloVoice.dll");
    // One extra byte makes the disc DLL differ from the target copy, so the copy can no longer be
    // left alone.
    newer.push_back('\0');
    // CREATE_ALWAYS truncates the disc file and writes the longer contents in its place.
    HANDLE file = CreateFileW((disc + L"\\TarveloVoice.dll").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    DWORD written = 0;
    WriteFile(file, newer.data(), static_cast<DWORD>(newer.size()), &written, nullptr);
    CloseHandle(file);

    EXPECT_EQ(speech::CopyServer(disc, target), speech::kSetupDone);
    // The target now holds the newer bytes although the old copy was still loaded.
    EXPECT_TRUE(speechtest::ReadBytes(target + L"\\TarveloVoice.dll") == newer);
    FreeLibrary(loaded);
}

TEST(ServerCopyTest, ReportsAnIncompleteSource) {
    speechtest::ScratchFolder scratch(L"partial");
    const std::wstring disc = scratch.path() + L"\\disc";
    ASSERT_TRUE(speech::CopyTree(speechtest::ServerFolder(), disc));
    // The deletions add up: the second round lacks both files, and each round must report
    // kSetupSourceMissing.
    for (const wchar_t* missing : {L"espeak-ng-COPYING.txt", L"TarveloVoice.dll"}) {
        DeleteFileW((disc + L"\\" + missing).c_str());
        EXPECT_EQ(speech::CopyServer(disc, scratch.path() + L"\\user"), speech::kSetupSourceMissing)
            << testing::PrintToString(std::wstring(missing));
    }
}

}  // namespace
