/*
 * Tests StringList: loading file bytes into entries and saving them back, the same rules through
 * SetText and Text, saves that overwrite longer files, the exceptions for a missing folder,
 * positions outside the list, and case-insensitive IndexOf. Files go through a TempFolder and the
 * raw byte helpers, so every comparison is byte for byte.
 */
#include <gtest/gtest.h>

#include "TempFolder.h"
#include "base/Error.h"
#include "base/FileStream.h"
#include "base/StringList.h"

namespace {

using base::StringList;

// One case: the raw file bytes, the entries they load as, and the bytes a save writes back.
struct LinesCase {
    std::string fileBytes;
    std::vector<std::string> entries;
    std::string savedBytes;
};

TEST(StringList, ReadsAndWritesTheLineRulesByteForByte) {
    // CR LF, a lone CR and a lone LF each end a line, so "\n\r" is two empty lines. A last line
    // without an ending is still an entry, and an empty file gives no entries. Saving writes CR LF
    // after every entry, including the last. The NUL case uses explicit lengths so the literal is
    // not cut at the zero byte.
    const LinesCase cases[] = {
        {"A\r\nB\r\n\r\n", {"A", "B", ""}, "A\r\nB\r\n\r\n"},
        {"A\rB", {"A", "B"}, "A\r\nB\r\n"},
        {"A\nB\n", {"A", "B"}, "A\r\nB\r\n"},
        {"A\r\n\nB\r\rC", {"A", "", "B", "", "C"}, "A\r\n\r\nB\r\n\r\nC\r\n"},
        {"\n\r", {"", ""}, "\r\n\r\n"},
        {"\r\n", {""}, "\r\n"},
        {"x", {"x"}, "x\r\n"},
        {"", {}, ""},
        {"Word[wE:d]n.词；单词\r\n 癮 \r\n", {"Word[wE:d]n.词；单词", " 癮 "}, "Word[wE:d]n.词；单词\r\n 癮 \r\n"},
        {std::string("a\0b\r\n", 5), {std::string("a\0b", 3)}, std::string("a\0b\r\n", 5)},
    };
    base_test::TempFolder dir;
    for (const LinesCase& c : cases) {
        SCOPED_TRACE(c.fileBytes);
        base::WriteFileBytes(dir / "in.bm", c.fileBytes);
        StringList list;
        // An entry is added first so that the test also proves loading replaces the list instead
        // of appending to it.
        list.Add("left over");
        list.LoadFromFile(dir / "in.bm");
        EXPECT_EQ(list.Items(), c.entries);
        list.SaveToFile(dir / "out.bm");
        EXPECT_EQ(base::ReadFileBytes(dir / "out.bm"), c.savedBytes);

        StringList fromText;
        // SetText must split exactly as loading from a file does, and Text must give the same
        // bytes as saving.
        fromText.SetText(c.fileBytes);
        EXPECT_EQ(fromText.Items(), c.entries);
        EXPECT_EQ(fromText.Text(), c.savedBytes);
    }
}

TEST(StringList, SaveReplacesALongerFile) {
    base_test::TempFolder dir;
    base::WriteFileBytes(dir / "3.bm", "a much longer earlier content\r\n\r\n");
    // The save must cut the file to the new length; an empty list gives a zero-byte file, not a
    // lone CR LF.
    StringList(std::vector<std::string>{"x"}).SaveToFile(dir / "3.bm");
    EXPECT_EQ(base::ReadFileBytes(dir / "3.bm"), "x\r\n");
    StringList().SaveToFile(dir / "3.bm");
    EXPECT_EQ(base::ReadFileBytes(dir / "3.bm"), "");
}

TEST(StringList, MissingFileOrFolderThrowsTheStreamErrors) {
    base_test::TempFolder dir;
    StringList list(std::vector<std::string>{"kept"});
    // The "nobody" folder does not exist, so both opening and creating the file fail.
    std::string missing = dir / "nobody\\nobody1.bm";
    try {
        list.LoadFromFile(missing);
        FAIL() << "no error";
    } catch (const base::FileOpenError& e) {
        // rfind with position 0 only checks that the message starts with this prefix; the text
        // after it is not checked.
        EXPECT_EQ(std::string(e.what()).rfind("Cannot open file \"" + missing + "\". ", 0), 0u) << e.what();
    }
    // A failed load leaves the earlier entries in place.
    EXPECT_EQ(list.Items(), std::vector<std::string>{"kept"});
    try {
        list.SaveToFile(missing);
        FAIL() << "no error";
    } catch (const base::FileCreateError& e) {
        EXPECT_EQ(std::string(e.what()).rfind("Cannot create file \"" + missing + "\". ", 0), 0u) << e.what();
    }
}

TEST(StringList, PositionsOutsideTheListAreHarmless) {
    // Reads outside the list give "", and Delete and Set outside it do nothing. Insert past the
    // end appends: after Delete(0) the list is {"b"}, Insert(9, "z") gives {"b", "z"}, and
    // Insert(0, "y") gives {"y", "b", "z"}.
    StringList list(std::vector<std::string>{"a", "b"});
    EXPECT_EQ(list.Get(-1), "");
    EXPECT_EQ(list.Get(2), "");
    EXPECT_EQ(list[2], "");
    EXPECT_EQ(list[-1], "");
    EXPECT_EQ(list[1], "b");
    list.Delete(2);
    list.Delete(-1);
    list.Set(5, "x");
    EXPECT_EQ(list.Items(), (std::vector<std::string>{"a", "b"}));
    list.Delete(0);
    list.Insert(9, "z");
    list.Insert(0, "y");
    EXPECT_EQ(list.Items(), (std::vector<std::string>{"y", "b", "z"}));
}

TEST(StringList, IndexOfIgnoresLetterCaseButNotBlanks) {
    // Letter case is ignored, but trailing blanks count: "AGAIN" does not match "again ".
    StringList list(std::vector<std::string>{"Word[wE:d]n.词", "癮", "again "});
    EXPECT_EQ(list.IndexOf("WORD[WE:D]N.词"), 0);
    EXPECT_EQ(list.IndexOf("癆"), -1);  // B0 41 is another character than B0 61
    EXPECT_EQ(list.IndexOf("AGAIN"), -1);
    EXPECT_EQ(list.IndexOf("AGAIN "), 2);
}

}  // namespace
