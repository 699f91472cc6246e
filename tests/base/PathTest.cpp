/*
 * Checks how program paths (backslash separators, multibyte text) become native file-system paths
 * and back, how a path splits into folder and name, how trailing backslashes are added or dropped,
 * and which names count as reserved devices. On Windows the native path is a wide string with its
 * separators untouched. Elsewhere each backslash becomes "/" and back, but a two-byte character
 * whose trail byte matches the backslash code stays whole.
 */
#include <gtest/gtest.h>

#include "TempFolder.h"
#include "base/Path.h"

namespace {

TEST(NativePath, ProgramPathsBecomeFileSystemPaths) {
#ifdef _WIN32
    // Windows keeps mixed "\" and "/" separators exactly as given; only the encoding changes.
    EXPECT_EQ(base::NativePath("C:\\Program Files\\Sarnolet\\学习\\1.bm"), L"C:\\Program Files\\Sarnolet\\学习\\1.bm");
    EXPECT_EQ(base::NativePath("C:\\x\\/br/a/a.wav"), L"C:\\x\\/br/a/a.wav");
    EXPECT_EQ(base::NativePath("昞\\"), L"昞\\");
    // ProgramPath on Windows does not turn "/" into "\".
    EXPECT_EQ(base::ProgramPath(L"C:\\学习/x"), "C:\\学习/x");
#else
    EXPECT_EQ(base::NativePath("\\tmp\\Sarnolet\\学习\\1.bm"), u8"/tmp/Sarnolet/学习/1.bm");
    // The program's sound paths mix both separators; the doubled one is harmless.
    EXPECT_EQ(base::NativePath("\\tmp\\x\\/br/a/a.wav"), "/tmp/x//br/a/a.wav");
    // 昞 is 95 5C: its trail byte is not a separator.
    EXPECT_EQ(base::NativePath("\\昞\\"), u8"/昞/");
    // The reverse direction turns every "/" into "\" and keeps the bytes of 昞 as they are.
    EXPECT_EQ(base::ProgramPath(u8"/tmp/学习/昞"), "\\tmp\\学习\\昞");
#endif
}

TEST(NativePath, TempFolderRoundTrips) {
    base_test::TempFolder dir;
    // The folder path ends in "\", so the round trip must keep a trailing separator in both
    // directions.
    EXPECT_EQ(base::ProgramPath(base::NativePath(dir.Path())), dir.Path());
}

TEST(ExtractFilePath, SplitsAtTheLastSeparatorCharacter) {
    struct Case {
        const char* path;
        const char* folder;
        const char* name;
    };
    // Either "\" or "/" is a separator; the folder keeps its trailing separator, a bare name gives
    // an empty folder, and a trailing separator gives an empty name.
    const Case cases[] = {
        {"C:\\Program Files\\Sarnolet\\Tarvelo.exe", "C:\\Program Files\\Sarnolet\\", "Tarvelo.exe"},
        {"C:\\x\\/br/a/a.wav", "C:\\x\\/br/a/", "a.wav"},
        {"Tarvelo.exe", "", "Tarvelo.exe"},
        {"C:\\dir\\", "C:\\dir\\", ""},
        {"C:\\学\\昞", "C:\\学\\", "昞"},  // the 5C inside 昞 is no separator
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(base::ExtractFilePath(c.path), c.folder);
        EXPECT_EQ(base::ExtractFileName(c.path), c.name);
    }
    EXPECT_EQ(base::IncludeTrailingBackslash("C:\\x"), "C:\\x\\");
    EXPECT_EQ(base::IncludeTrailingBackslash("C:\\x\\"), "C:\\x\\");
    // The last byte of 昞 is a trail byte, so a backslash is still added.
    EXPECT_EQ(base::IncludeTrailingBackslash("昞"), "昞\\");
    EXPECT_EQ(base::ExcludeTrailingBackslash("C:\\x\\"), "C:\\x");
    EXPECT_EQ(base::ExcludeTrailingBackslash("昞"), "昞");
}

TEST(IsReservedDeviceName, TheStemBeforeTheFirstDotWithoutTrailingBlanksNamesTheDevice) {
    struct Case {
        const char* name;
        bool device;
    };
    // Letter case does not matter, COM and LPT take one digit 0 to 9, and the stem ends at the
    // first dot with trailing blanks dropped. A leading blank, a leading dot, extra characters or
    // an empty name are not devices. "COM\x81" "1" is split because a hex escape would otherwise
    // swallow the following "1" as another hex digit.
    const Case cases[] = {
        {"NUL", true},       {"nul", true},        {"Aux", true},        {"prn", true},        {"CON", true},
        {"COM0", true},      {"com1", true},       {"COM9", true},       {"LPT0", true},       {"lpt9", true},
        {"CONIN$", true},    {"conout$", true},    {"NUL ", true},       {"NUL.", true},       {"NUL. .", true},
        {"nul.txt", true},   {"con .x", true},     {"COM1.bm", true},    {"NUL..dst", true},   {"aux  .dst", true},
        {"COM", false},      {"COM10", false},     {"LPTX", false},      {"ACON", false},      {"CONX", false},
        {" NUL", false},     {"NULL", false},      {"CONIN", false},     {"COM\x81" "1", false}, {"", false},
        {".NUL", false},     {"NUL\x81\x40", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(base::IsReservedDeviceName(c.name), c.device);
    }
}

}  // namespace
