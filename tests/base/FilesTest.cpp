/*
 * Checks the folder helpers. ListFolder takes a wildcard pattern and an attribute mask and returns
 * FoundFile entries with name, size and attributes; the creation, removal and existence functions
 * report their results as bools. Paths are written with backslashes even in tests built outside
 * Windows, and GBK names must reach the file system intact. Hidden and system entries are checked
 * on Windows, and dot names elsewhere.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "TempFolder.h"
#include "base/FileStream.h"
#include "base/Files.h"
#include "base/Path.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace {

// Sorts the names because only which names come back is checked, not their order.
std::vector<std::string> Names(const std::string& pattern, int attributes) {
    std::vector<std::string> names;
    for (const base::FoundFile& f : base::ListFolder(pattern, attributes)) names.push_back(f.name);
    std::sort(names.begin(), names.end());
    return names;
}

using Strings = std::vector<std::string>;

TEST(ListFolder, RequestedAttributesDecideWhatComesBack) {
    base_test::TempFolder dir;
    base::WriteFileBytes(dir / "a.txt", "1");
    base::WriteFileBytes(dir / "学习.bm", "22");
    base::WriteFileBytes(dir / "noext", "");
    base::WriteFileBytes(dir / "ro.txt", "");
    ASSERT_TRUE(base::FileSetAttr(dir / "ro.txt", base::faReadOnly));
    ASSERT_TRUE(base::CreateDir(dir / "sub"));

    // Read-only never excludes; folders only with the directory bit.
    EXPECT_EQ(Names(dir / "*.*", 0x47), (Strings{"a.txt", "noext", "ro.txt", "学习.bm"}));
    // With the directory bit, "." and ".." come back along with "sub"; "*.bm" matches only the one
    // file with that extension, which has a GBK name.
    EXPECT_EQ(Names(dir / "*.*", base::faDirectory), (Strings{".", "..", "a.txt", "noext", "ro.txt", "sub", "学习.bm"}));
    EXPECT_EQ(Names(dir / "*.bm", base::faAnyFile), (Strings{"学习.bm"}));

    // Size and attributes come from the listing itself: the folder bit is set on exactly the three
    // folder entries, the GBK file reports its 2 bytes, and ro.txt keeps its read-only bit.
    for (const base::FoundFile& f : base::ListFolder(dir / "*.*", base::faDirectory)) {
        SCOPED_TRACE(f.name);
        bool folder = f.name == "sub" || f.name == "." || f.name == "..";
        EXPECT_EQ((f.attributes & base::faDirectory) != 0, folder);
        if (f.name == "学习.bm") {
            EXPECT_EQ(f.size, 2);
        }
        if (f.name == "ro.txt") {
            EXPECT_NE(f.attributes & base::faReadOnly, 0);
        }
    }
}

TEST(ListFolder, AFolderThatCannotBeListedGivesNothing) {
    base_test::TempFolder dir;
    // A missing folder and a path through a plain file both list as empty instead of throwing.
    EXPECT_TRUE(base::ListFolder(dir / "missing\\*.*", base::faAnyFile).empty());
    base::WriteFileBytes(dir / "file", "");
    EXPECT_TRUE(base::ListFolder(dir / "file\\*.*", base::faAnyFile).empty());
}

#ifndef _WIN32

// Outside Windows a leading dot does not hide an entry, so both dot names are listed.
TEST(ListFolder, NativelyADotNameIsNotHidden) {
    base_test::TempFolder dir;
    ASSERT_TRUE(base::CreateDir(dir / ".dot"));
    base::WriteFileBytes(dir / ".dotfile", "");
    EXPECT_EQ(Names(dir / "*.*", base::faDirectory), (Strings{".", "..", ".dot", ".dotfile"}));
}

#else

TEST(ListFolder, HiddenAndSystemEntriesNeedTheirBits) {
    base_test::TempFolder dir;
    base::WriteFileBytes(dir / "plain", "");
    base::WriteFileBytes(dir / "hidden", "");
    base::WriteFileBytes(dir / "system", "");
    ASSERT_TRUE(base::CreateDir(dir / "hiddendir"));
    ASSERT_TRUE(base::FileSetAttr(dir / "hidden", FILE_ATTRIBUTE_HIDDEN));
    ASSERT_TRUE(base::FileSetAttr(dir / "system", FILE_ATTRIBUTE_SYSTEM));
    ASSERT_TRUE(base::FileSetAttr(dir / "hiddendir", FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_DIRECTORY));

    // The folder walk's request: plain files and folders, no hidden or system entries.
    EXPECT_EQ(Names(dir / "*.*", base::faDirectory), (Strings{".", "..", "plain"}));
    // The file copy's request $47: hidden and system files too, no folders.
    EXPECT_EQ(Names(dir / "*.*", 0x47), (Strings{"hidden", "plain", "system"}));
    // Adding the hidden bit brings in the hidden file and the hidden folder, but still not the
    // system file.
    EXPECT_EQ(Names(dir / "*.*", base::faDirectory | base::faHidden), (Strings{".", "..", "hidden", "hiddendir", "plain"}));
    // A mask of 0 returns only the plain file: no folders and no hidden or system entries.
    EXPECT_EQ(Names(dir / "*.*", 0), (Strings{"plain"}));
}

#endif

TEST(Folders, CreateDirForceDirectoriesAndTheExistenceTests) {
    base_test::TempFolder dir;
    // CreateDir makes one level and fails when the parent is missing or the folder exists.
    // ForceDirectories makes every level, accepts either separator and a trailing one, succeeds
    // when the folder already exists and fails on an empty path.
    EXPECT_FALSE(base::CreateDir(dir / "a\\b"));  // one level only
    EXPECT_TRUE(base::ForceDirectories(dir / "a\\b/c\\"));
    EXPECT_TRUE(base::DirectoryExists(dir / "a\\b\\c"));
    EXPECT_TRUE(base::ForceDirectories(dir / "a\\b\\c"));  // already there
    EXPECT_FALSE(base::CreateDir(dir / "a"));
    EXPECT_FALSE(base::ForceDirectories(""));

    base::WriteFileBytes(dir / "a\\1.bm", "");
    EXPECT_TRUE(base::FileExists(dir / "a\\1.bm"));
    EXPECT_FALSE(base::DirectoryExists(dir / "a\\1.bm"));
    EXPECT_FALSE(base::FileExists(dir / "a"));
    EXPECT_FALSE(base::FileExists(dir / "a\\2.bm"));
    // A file in the way: the folder cannot be made.
    EXPECT_FALSE(base::ForceDirectories(dir / "a\\1.bm\\x"));

    // RemoveFile fails on a folder and on a file that is already gone; RemoveDir removes an empty
    // folder.
    EXPECT_FALSE(base::RemoveFile(dir / "a\\b"));
    EXPECT_TRUE(base::RemoveFile(dir / "a\\1.bm"));
    EXPECT_FALSE(base::FileExists(dir / "a\\1.bm"));
    EXPECT_FALSE(base::RemoveFile(dir / "a\\1.bm"));
    EXPECT_TRUE(base::RemoveDir(dir / "a\\b\\c"));
    EXPECT_FALSE(base::DirectoryExists(dir / "a\\b\\c"));
}

TEST(Folders, GbkNamesReachTheFileSystem) {
    base_test::TempFolder dir;
    // 昞 ends in 5C, the byte of "\": it must stay part of the name.
    std::string learner = dir / "学生昞";
    ASSERT_TRUE(base::CreateDir(learner));
    base::WriteFileBytes(learner + "\\学生昞1.bm", "x");
    // Listing inside the folder and listing its parent both show the GBK names unchanged, so they
    // survive being written and being read back.
    EXPECT_EQ(Names(learner + "\\*.*", 0), (Strings{"学生昞1.bm"}));
    EXPECT_EQ(Names(dir / "*.*", base::faDirectory), (Strings{".", "..", "学生昞"}));
}

TEST(ExeFolder, IsTheFolderOfThisTestProgram) {
    std::string folder = base::ExeFolder();
    ASSERT_FALSE(folder.empty());
    // ExeFolder ends in a backslash, and the pattern "tv_base_tests*" finds this test program
    // inside it.
    EXPECT_EQ(folder.back(), '\\');
    EXPECT_TRUE(base::DirectoryExists(folder));
    EXPECT_FALSE(base::ListFolder(folder + "tv_base_tests*", 0).empty());
    // The program form goes back to the native path and returns unchanged.
    EXPECT_EQ(base::ProgramPath(base::NativePath(folder)), folder);
}

}  // namespace
