/*
 * Runs IsUsableLearnerName over a table of learner names, each row its own parameterized test that
 * checks the function's verdict against the expected one. The rows cover blanks and dots at either
 * end, multibyte text, characters that cannot appear in a folder name, and reserved device names
 * with and without extensions or trailing blanks.
 */
#include <gtest/gtest.h>

#include <string>

#include "trainer/LearnerName.h"

namespace {

// One row of the table: `name` labels the test, `learner` is the text passed to
// IsUsableLearnerName, and `usable` is the result it must give.
struct NameCase {
    const char* name;
    std::string learner;
    bool usable;
};

// Without this overload, googletest would print the struct as raw bytes in failure messages; it
// prints only the row's label instead.
void PrintTo(const NameCase& c, std::ostream* os) { *os << c.name; }

class LearnerNames : public ::testing::TestWithParam<NameCase> {};

// Each row yields a test whose name ends with the row's label, so a failure shows which name was
// judged wrongly.
TEST_P(LearnerNames, UsableExactlyWhenItIsOneFolderNameInsideTheProgramFolder) {
    EXPECT_EQ(IsUsableLearnerName(GetParam().learner), GetParam().usable);
}

// The generator names each test after `param.name`, so a new row needs a label that no other row
// uses and that has only letters, digits and underscores, as googletest requires.
INSTANTIATE_TEST_SUITE_P(
    Table, LearnerNames,
    ::testing::Values(NameCase{"Plain", "Tom", true}, NameCase{"InnerBlanks", "Ann  Lee", true},
                      // Windows would create the folder without them.
                      NameCase{"TrailingBlank", "Ann Lee ", false}, NameCase{"TrailingDot", "Tom.", false},
                      NameCase{"LeadingBlank", " Tom", true}, NameCase{"Chinese", "小明", true},
                      // 0x81 0x5C and 0x81 0x7C are characters whose second byte looks like "\" and "|".
                      NameCase{"TrailByteLikeBackslash", "\x81\x5C\x81\x7C", true},
                      NameCase{"DotsInside", "a..b", true}, NameCase{"DeviceNameInside", "ACON", true},
                      NameCase{"DeviceNameLonger", "COM10", true}, NameCase{"PortZero", "LPT0", false},
                      // "COM" + "1.bm" is the device COM1; with an extension the list files are plain.
                      NameCase{"ComWhoseListFileIsADevice", "COM", false}, NameCase{"LptLowerCase", "lpt", false},
                      NameCase{"ComWithExtension", "Com.x", true}, NameCase{"ConsoleInput", "CONIN$", false},
                      NameCase{"ConsoleOutputWithExtension", "conout$.txt", false},
                      NameCase{"Backslash", "..\\Eve", false}, NameCase{"Slash", "a/b", false},
                      NameCase{"Colon", "c:x", false}, NameCase{"Less", "a<b", false},
                      NameCase{"Greater", "a>b", false}, NameCase{"Quote", "a\"b", false},
                      NameCase{"Bar", "a|b", false}, NameCase{"Question", "a?b", false},
                      NameCase{"Star", "a*b", false}, NameCase{"Tab", "a\tb", false},
                      NameCase{"Escape", "a\x1b", false}, NameCase{"Dot", ".", false},
                      NameCase{"DotDot", "..", false}, NameCase{"BlanksOnly", "   ", false},
                      NameCase{"DotsAndBlanks", " . ", false}, NameCase{"Con", "CON", false},
                      NameCase{"ConLowerCase", "con", false}, NameCase{"NulWithExtension", "Nul.txt", false},
                      NameCase{"ConBlankExtension", "con .x", false},
                      NameCase{"AuxWithTrailingBlank", "AUX ", false}, NameCase{"Prn", "prn", false},
                      NameCase{"Com1", "COM1", false}, NameCase{"Lpt9", "lpt9", false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
