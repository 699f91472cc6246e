/*
 * Tests the installer's copying step: how a copied-file count becomes the progress caption, bar
 * position and button state, the depth-first copy of the disc tree through the window, the error
 * path, updates that arrive after the window closes, and stopping the copy thread between files.
 * The window tests go through the InstallerTest fixture and read results back from the Brannock
 * controls and from the message boxes the host records. The thread test drives TSearchThread1
 * directly, with a Reporter whose step and finished callbacks stand in for the window. Tree
 * flattens a folder to sorted text so that a whole copy can be compared as one string.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <mutex>
#include <vector>

#include "SetupTest.h"
#include "setup/brannock/SrchU.h"

// The cases sit on both sides of each threshold. The bar stays 0 through 75 and reads 1 at 76, is
// 99 by 7658, and reaches 100 only at 7669. The buttons turn on at 7659, ten files earlier. At
// 7700 the bar stays at 100.
TEST(CopyStepTest, LabelBarAndButtonsFollowTheFixedNumbers) {
    struct Case {
        int copied;  // files copied so far, this one included
        int bar;
        bool buttons;
    };
    const Case cases[] = {
        {1, 0, false},     {75, 0, false},     {76, 1, false},    {7658, 99, false},
        {7659, 99, true},  {7668, 99, true},   {7669, 100, true}, {7700, 100, true},
    };
    for (const Case& c : cases) {
        // The label shows the count before the increment, which is the copied file's number.
        const CopyStep step = CopyStepAfter(c.copied);
        // The caption is the fixed prefix followed directly by the decimal count, with no padding.
        EXPECT_EQ(step.caption, "安装进度：" + std::to_string(c.copied)) << c.copied;
        EXPECT_EQ(step.position, c.bar) << c.copied;
        EXPECT_EQ(step.enableButtons, c.buttons) << c.copied;
    }
}

namespace {
// Each file adds "rel=bytes" and each folder, the root included, adds "rel<dir>". Empty files and
// empty folders therefore both show, and sorting makes the result independent of the order the
// listing returns.
std::string Tree(const std::string& root) {
    // Every file under root as "relative path=bytes", in a fixed order.
    std::vector<std::string> lines;
    std::function<void(const std::string&, const std::string&)> walk = [&](const std::string& dir,
                                                                            const std::string& rel) {
        for (const base::FoundFile& f : base::ListFolder(dir + "*.*", 0x3F)) {
            // Without skipping the self and parent entries the walk would recurse into the same
            // folder forever.
            if (f.name == "." || f.name == "..") continue;
            if (f.attributes & base::faDirectory)
                walk(dir + f.name + "\\", rel + f.name + "\\");
            else
                lines.push_back(rel + f.name + "=" + base::ReadFileBytes(dir + f.name));
        }
        // For the root, rel is empty, which gives the bare "<dir>" line that leads the expected
        // string.
        lines.push_back(rel + "<dir>");
    };
    walk(root, "");
    // This is a byte-order sort. '<' sorts before uppercase letters, so "<dir>" comes first, and
    // "empty.txt" comes after "Worddata\\..." because lowercase sorts after uppercase.
    std::sort(lines.begin(), lines.end());
    std::string out;
    for (const std::string& l : lines) out += l + "\n";
    return out;
}
}  // namespace

// The expected tree has no .svn folder, keeps the empty folder "Empty", and nests Worddata\\br in
// its place.
TEST_F(InstallerTest, CopiesTheTreeDepthFirstAndSkipsDotFolders) {
    DiscFile("Tarvelo.exe", "exe");
    DiscFile("empty.txt", "");
    base::CreateDir(Disc() + "Worddata");
    DiscFile("Worddata\\Ebook.txt", "words");
    base::CreateDir(Disc() + "Worddata\\br");
    DiscFile("Worddata\\br\\a.wav", "RIFF");
    base::CreateDir(Disc() + ".svn");
    DiscFile(".svn\\entries", "x");
    base::CreateDir(Disc() + "Empty");
    // An older copy in the install folder is overwritten.
    const std::string target = folder / "Program Files\\Sarnolet";
    base::ForceDirectories(target);
    // The old file is longer than the new one, so the expected "Tarvelo.exe=exe" shows the copy
    // replaces the whole file rather than writing over its start.
    base::WriteFileBytes(target + "\\Tarvelo.exe", "older and longer");
    Start();
    CopyInto(target);

    EXPECT_EQ(Tree(target + "\\"),
              "<dir>\nEmpty\\<dir>\nTarvelo.exe=exe\nWorddata\\<dir>\nWorddata\\Ebook.txt=words\n"
              "Worddata\\br\\<dir>\nWorddata\\br\\a.wav=RIFF\nempty.txt=\n");
    // Four files count: Tarvelo.exe, empty.txt, Ebook.txt and a.wav. The skipped .svn\\entries
    // does not count.
    EXPECT_EQ(Brannock->Label16->Caption(), "安装进度：4");
    // Far below the file count the bar is made for, the end of the copying fills it and lets
    // the user go on or leave.
    EXPECT_EQ(Brannock->ProgressBar1->Position(), Brannock->ProgressBar1->Max());
    EXPECT_TRUE(Brannock->SpeedButton3->Enabled());
    EXPECT_TRUE(Brannock->SpeedButton6->Enabled());
    // A successful copy shows no message box and ends on TabSheet4 with the install and close
    // buttons hidden.
    EXPECT_TRUE(host.Boxes().empty());
    EXPECT_EQ(Brannock->PageControl1->ActivePage(), Brannock->TabSheet4);
    EXPECT_FALSE(Brannock->SButInstall->Visible());
    EXPECT_FALSE(Brannock->SButClose->Visible());
}

TEST_F(InstallerTest, ACopyErrorIsToldAndOnlyLeavingIsOffered) {
    DiscFile("Tarvelo.exe", "exe");
    // A file where the install folder's parent should be: the first file cannot be created.
    base::WriteFileBytes(folder / "blocked", "file");
    Start();
    CopyInto(folder / "blocked\\Sarnolet");

    // No file was copied, so the caption keeps the bare prefix with no count.
    EXPECT_EQ(Brannock->Label16->Caption(), "安装进度：");
    EXPECT_EQ(Brannock->ProgressBar1->Position(), 0);  // a failed copy does not fill the bar
    EXPECT_FALSE(Brannock->SpeedButton3->Enabled());
    EXPECT_TRUE(Brannock->SpeedButton6->Enabled());
    ASSERT_EQ(host.Boxes().size(), 1u);
    // rfind at position 0 checks only that the box text starts with kCopyFailedText; anything may
    // follow it.
    EXPECT_EQ(host.Boxes()[0].text.rfind(kCopyFailedText, 0), 0u) << host.Boxes()[0].text;
}

TEST_F(InstallerTest, UpdatesAreDroppedOnceTheWindowIsClosed) {
    DiscFile("Tarvelo.exe", "exe");
    Start();
    Brannock->SpeedButton1->Click();
    Brannock->edtPath->SetText(folder / "Sarnolet");
    Brannock->SButInstall->Click();
    // Waiting for the thread first means all its updates are already posted. Close then comes
    // before RunPosted delivers them, and the label and button must keep their earlier state.
    Brannock->SearchThread()->WaitFor();
    Brannock->Close();
    host.RunPosted();
    EXPECT_EQ(Brannock->Label16->Caption(), "安装进度：");
    EXPECT_FALSE(Brannock->SpeedButton6->Enabled());
}

TEST(SearchThreadTest, AStopTakesEffectBetweenFilesAndLeavesNoPartFile) {
    base_test::TempFolder folder;
    // Each source file is 1 MiB, so a copy cut short would show as a shorter file.
    const std::string big(1 << 20, 'z');
    base::CreateDir(folder / "src");
    for (const char* name : {"a", "b", "c"}) base::WriteFileBytes(folder / "src\\" + name, big);
    std::mutex m;
    std::vector<std::string> steps;
    bool stopped = false;
    std::string error;
    TSearchThread1* self = nullptr;
    std::mutex started;
    // The step callback blocks on this mutex until the main thread has stored `self` and unlocked
    // it. Without that, the first step could call Terminate through a null pointer.
    started.lock();  // the thread waits until `self` is set
    TSearchThread1::Reporter reporter;
    reporter.step = [&](const CopyStep& step) {
        std::lock_guard<std::mutex> lock(started);
        steps.push_back(step.caption);
        // Terminate is called during the first step report, and exactly one step is expected, so
        // the thread must check for the stop before it starts the next file.
        self->Terminate();  // as the window does when the user leaves during the copying
    };
    reporter.finished = [&](bool s, const std::string& e) {
        // `m` guards the values written on the copy thread; they are read only after WaitFor.
        std::lock_guard<std::mutex> lock(m);
        stopped = s;
        error = e;
    };
    TSearchThread1 thread(folder / "src\\", folder / "dst", reporter);
    self = &thread;
    started.unlock();
    thread.WaitFor();

    ASSERT_EQ(steps, std::vector<std::string>{"安装进度：1"});
    EXPECT_TRUE(stopped);
    // A stop is reported as stopped with an empty error text, unlike a copy failure.
    EXPECT_EQ(error, "");
    int copies = 0;
    for (const base::FoundFile& f : base::ListFolder(folder / "dst\\*.*", 0)) {
        if (f.name == "." || f.name == "..") continue;
        ++copies;
        // The one file present must hold all 1 MiB: the file that was being copied when the stop
        // came is completed, not cut.
        EXPECT_EQ(base::ReadFileBytes(folder / "dst\\" + f.name), big) << f.name;
    }
    EXPECT_EQ(copies, 1);
}

#ifdef _WIN32
// Folders with the hidden or system attribute are left out together with their contents, while
// hidden, system and read-only files are copied.
TEST_F(InstallerTest, HiddenAndSystemFoldersAreSkippedTheirFilesAreNot) {
    DiscFile("Tarvelo.exe", "exe");
    DiscFile("hidden.dat", "h");
    DiscFile("readonly.dat", "r");
    base::FileSetAttr(Disc() + "hidden.dat", base::faHidden | base::faSysFile);
    base::FileSetAttr(Disc() + "readonly.dat", base::faReadOnly);
    for (const char* name : {"HiddenDir", "SystemDir", "Plain"}) {
        base::CreateDir(Disc() + name);
        DiscFile(std::string(name) + "\\f.txt", name);
    }
    base::FileSetAttr(Disc() + "HiddenDir", base::faDirectory | base::faHidden);
    base::FileSetAttr(Disc() + "SystemDir", base::faDirectory | base::faSysFile);
    const std::string target = folder / "Sarnolet";
    Start();
    CopyInto(target);

    EXPECT_EQ(Tree(target + "\\"),
              "<dir>\nPlain\\<dir>\nPlain\\f.txt=Plain\nTarvelo.exe=exe\nhidden.dat=h\nreadonly.dat=r\n");
    // The copies have ordinary attributes.
    EXPECT_EQ(base::FileGetAttr(target + "\\hidden.dat") & (base::faHidden | base::faSysFile | base::faReadOnly), 0);
    EXPECT_EQ(base::FileGetAttr(target + "\\readonly.dat") & base::faReadOnly, 0);
    base::FileSetAttr(Disc() + "readonly.dat", 0);
}
#endif
