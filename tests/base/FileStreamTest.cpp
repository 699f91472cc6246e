/*
 * Checks the byte-level file helpers, each test in a fresh TempFolder: WriteFileBytes makes the
 * inputs, CopyFileByStream copies them and ReadFileBytes reads the results back. The copy must
 * reproduce the source byte for byte and replace and truncate an existing target. On failure it
 * throws FileOpenError for the source or FileCreateError for the target, with a message that
 * begins with the quoted path, and it leaves the old target as it was. FileStream itself is
 * checked for reading, writing, seeking and size, and for rejecting folders.
 */
#include <gtest/gtest.h>

#include "TempFolder.h"
#include "base/Error.h"
#include "base/FileStream.h"
#include "base/Files.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace {

using base::CopyFileByStream;
using base::ReadFileBytes;
using base::WriteFileBytes;

// Builds bytes that cover all 256 values. 7 is odd, so i*7 runs through every value in each run of
// 256, and the i/256 term shifts each run. For example, i = 256 gives (1792 + 1) & 0xFF = 1 rather
// than 0, so a copy that repeated or skipped a block would not match.
std::string AllByteValues(size_t length) {
    std::string bytes(length, '\0');
    for (size_t i = 0; i < length; ++i) bytes[i] = static_cast<char>((i * 7 + i / 256) & 0xFF);
    return bytes;
}

TEST(CopyFileByStream, CopiesEveryByte) {
    base_test::TempFolder dir;
    // More than the copy buffer, so that the loop runs more than once.
    const std::string sizes[] = {AllByteValues(256), AllByteValues((1 << 20) * 2 + 17)};
    for (const std::string& bytes : sizes) {
        WriteFileBytes(dir / "Halcy.dll", bytes);
        CopyFileByStream(dir / "Halcy.dll", dir / "Halcy.exe");
        EXPECT_EQ(ReadFileBytes(dir / "Halcy.exe"), bytes);
    }
}

TEST(CopyFileByStream, EmptySourceAndOverwriteGiveExactlyTheSource) {
    base_test::TempFolder dir;
    WriteFileBytes(dir / "target", "an older and longer content");
    WriteFileBytes(dir / "short", "new");
    // The shorter source must truncate the target, leaving no tail of the older content; an empty
    // source then leaves an empty file.
    CopyFileByStream(dir / "short", dir / "target");
    EXPECT_EQ(ReadFileBytes(dir / "target"), "new");
    WriteFileBytes(dir / "empty", "");
    CopyFileByStream(dir / "empty", dir / "target");
    EXPECT_EQ(ReadFileBytes(dir / "target"), "");
}

TEST(CopyFileByStream, MissingSourceLeavesTheTargetUntouched) {
    base_test::TempFolder dir;
    WriteFileBytes(dir / "UEnregister.ini", "[UserEnregister]\r\n");
    std::string source = dir / "Halcy.dll";
    try {
        // A missing source throws before the target is created or truncated, as the unchanged
        // content checked below shows.
        CopyFileByStream(source, dir / "UEnregister.ini");
        FAIL() << "no error";
    } catch (const base::FileOpenError& e) {
        std::string message = e.what();
        std::string prefix = "Cannot open file \"" + source + "\". ";
        EXPECT_EQ(message.rfind(prefix, 0), 0u) << message;
        // The system's own error text follows the quoted path, so the message must be longer than
        // the prefix.
        EXPECT_GT(message.size(), prefix.size()) << "no system message";
    }
    EXPECT_EQ(ReadFileBytes(dir / "UEnregister.ini"), "[UserEnregister]\r\n");
}

TEST(CopyFileByStream, TargetInAMissingFolderFails) {
    base_test::TempFolder dir;
    WriteFileBytes(dir / "a.txt", "x");
    std::string target = dir / "missing\\a.txt";
    try {
        // The copy does not create the missing folder: it throws FileCreateError and the folder
        // stays absent.
        CopyFileByStream(dir / "a.txt", target);
        FAIL() << "no error";
    } catch (const base::FileCreateError& e) {
        EXPECT_EQ(std::string(e.what()).rfind("Cannot create file \"" + target + "\". ", 0), 0u) << e.what();
    }
    EXPECT_FALSE(base::DirectoryExists(dir / "missing"));
}

TEST(CopyFileByStream, TheCopyGetsOrdinaryAttributes) {
    base_test::TempFolder dir;
    WriteFileBytes(dir / "ro.txt", "x");
    ASSERT_TRUE(base::FileSetAttr(dir / "ro.txt", base::faReadOnly));
    // The source's read-only bit does not carry over to the copy.
    CopyFileByStream(dir / "ro.txt", dir / "copy.txt");
    EXPECT_EQ(base::FileGetAttr(dir / "copy.txt") & base::faReadOnly, 0);
    EXPECT_EQ(ReadFileBytes(dir / "copy.txt"), "x");
}

TEST(CopyFileByStream, ReadOnlyTargetFailsWithTheCreateError) {
    base_test::TempFolder dir;
    WriteFileBytes(dir / "Halcy.dll", "new");
    WriteFileBytes(dir / "Halcy.exe", "old");
    ASSERT_TRUE(base::FileSetAttr(dir / "Halcy.exe", base::faReadOnly));
    EXPECT_THROW(CopyFileByStream(dir / "Halcy.dll", dir / "Halcy.exe"), base::FileCreateError);
    EXPECT_EQ(ReadFileBytes(dir / "Halcy.exe"), "old");
    // Clearing the attributes with 0 lets the same copy succeed, so the earlier failure came from
    // the read-only bit.
    ASSERT_TRUE(base::FileSetAttr(dir / "Halcy.exe", 0));
    CopyFileByStream(dir / "Halcy.dll", dir / "Halcy.exe");
    EXPECT_EQ(ReadFileBytes(dir / "Halcy.exe"), "new");
}

#ifdef _WIN32

TEST(CopyFileByStream, FilesHeldOpenCannotTakePart) {
    base_test::TempFolder dir;
    WriteFileBytes(dir / "source", "abc");
    WriteFileBytes(dir / "target", "old");
    {
        // On Windows a stream held open for reading blocks the copy on either side: the source
        // cannot be opened, and the target cannot be created.
        base::FileStream held(dir / "source", base::FileStream::OpenRead);
        EXPECT_THROW(CopyFileByStream(dir / "source", dir / "target"), base::FileOpenError);
    }
    EXPECT_EQ(ReadFileBytes(dir / "target"), "old");
    {
        base::FileStream held(dir / "target", base::FileStream::OpenRead);
        EXPECT_THROW(CopyFileByStream(dir / "source", dir / "target"), base::FileCreateError);
    }
    // Both were closed after the failure: the copy now goes through.
    CopyFileByStream(dir / "source", dir / "target");
    EXPECT_EQ(ReadFileBytes(dir / "target"), "abc");
}

#endif

// Files read one after another into one buffer: each gives exactly its own bytes, whatever the
// buffer held before; a missing file fails.
TEST(FileStream, ReadingIntoAReusedBuffer) {
    base_test::TempFolder dir;
    const std::string files[] = {AllByteValues(300), "", "short", AllByteValues(70000), "x"};
    std::string buffer = "what the buffer held";
    for (const std::string& bytes : files) {
        WriteFileBytes(dir / "bank.dst", bytes);
        // The same buffer takes files of different sizes, including an empty one, so ReadFileBytes
        // must replace its content rather than append to it or keep an old tail.
        ReadFileBytes(dir / "bank.dst", buffer);
        EXPECT_EQ(buffer, bytes) << bytes.size();
    }
    EXPECT_THROW(ReadFileBytes(dir / "missing.dst", buffer), base::FileOpenError);
}

TEST(FileStream, ReadWriteSeekAndSize) {
    base_test::TempFolder dir;
    {
        base::FileStream out(dir / "Temp.wav", base::FileStream::Create);
        out.Write("RIFF....WAVE", 12);
        EXPECT_EQ(out.Size(), 12);
        // Seek(4) followed by a 4-byte write overwrites the placeholder in place, leaving the size
        // at 12 and the position at 8.
        out.Seek(4);
        out.Write("\x04\x00\x00\x00", 4);
        EXPECT_EQ(out.Position(), 8);
        EXPECT_EQ(out.Seek(0, base::FileStream::Origin::End), 12);
    }
    base::FileStream in(dir / "Temp.wav", base::FileStream::OpenRead);
    char buffer[16] = {};
    // Read returns how many bytes it got, 12 of the 16 asked for, without failing.
    EXPECT_EQ(in.Read(buffer, sizeof buffer), 12u);
    EXPECT_EQ(std::string(buffer, 12), std::string("RIFF\x04\x00\x00\x00WAVE", 12));
    in.Seek(10);
    // ReadBuffer demands the full count: from offset 10 only 2 of the 3 bytes remain, so it
    // throws. Writing to a stream opened for reading throws as well.
    EXPECT_THROW(in.ReadBuffer(buffer, 3), base::StreamError);
    EXPECT_THROW(in.Write("x", 1), base::StreamError);
    in.Close();
    EXPECT_FALSE(in.IsOpen());
}

TEST(FileStream, AFolderIsNotAFile) {
    base_test::TempFolder dir;
    ASSERT_TRUE(base::CreateDir(dir / "sub"));
    // Both open modes reject a folder, each with its own error type.
    EXPECT_THROW(base::FileStream(dir / "sub", base::FileStream::OpenRead), base::FileOpenError);
    EXPECT_THROW(base::FileStream(dir / "sub", base::FileStream::Create), base::FileCreateError);
}

}  // namespace
