#include <gtest/gtest.h>

#include <cstdlib>

#include "../trainer/TrainerTest.h"
#include "shell/FakeShell.h"
#include "trainer/UninstallLaunch.h"

TEST(UninstallerTargetsTest, TheCopiesGoToTheRootOfTheProgramFoldersDrive) {
    struct Case {
        std::string folder, drive, exe, record, start;
    };
    const Case cases[] = {
        {"C:\\Program Files\\Sarnolet\\", "C:", "C:\\Halcy.exe", "C:\\UEnregister.ini", "C:\\"},
        {"e:\\Soft\\Sarnolet\\", "e:", "e:\\Halcy.exe", "e:\\UEnregister.ini", "e:\\"},
        {"\\\\server\\share\\Sarnolet\\", "", "\\Halcy.exe", "\\UEnregister.ini", "\\"},
    };
    for (const Case& c : cases) {
        const UninstallerTargets t = UninstallerTargetsFor(c.folder);
        EXPECT_EQ(t.drive, c.drive) << c.folder;
        EXPECT_EQ(t.exe, c.exe) << c.folder;
        EXPECT_EQ(t.record, c.record) << c.folder;
        EXPECT_EQ(t.folder, c.start) << c.folder;
    }
}

// The trainer's uninstall command on a program folder whose drive root belongs to this test alone:
// natively a relative "X:" folder under the test's own current folder; on Windows a drive letter
// that the test runner maps to a fresh folder for this process (TV_OWN_DRIVE), since the prefix's
// real drive roots are shared by every test. The cases of one process share that drive, so each
// has a program folder of its own on it.
class LaunchUninstallerTest : public TrainerTest {
protected:
    LaunchUninstallerTest() : scope(fake) {
        static int cases = 0;
        const std::string program = "\\case" + std::to_string(++cases) + "\\Sarnolet";
#ifdef _WIN32
        const char* drive = std::getenv("TV_TEST_DRIVE");
        if (drive && *drive) {
            root_ = drive;
        } else {
            ADD_FAILURE() << "no drive of the test's own: run it through the build's wine-run.sh";
            root_ = base::ExcludeTrailingBackslash(UninstallerTargetsFor(folder.Path()).folder);
        }
        const std::string local = root_ + program;
#else
        root_ = "X:";
        const std::string local = folder / ("X:" + program);
#endif
        program_ = root_ + program + "\\";
        base::ForceDirectories(local);
        base::WriteFileBytes(local + "\\volumebit.bmp", Bitmap(11, 16));
        base::WriteFileBytes(local + "\\volumeframen.bmp", Bitmap(122, 6));
        AppDirOverride = program_;
        Remove();
    }
    ~LaunchUninstallerTest() override { Remove(); }
    void Remove() {
        base::RemoveFile(root_ + "\\Halcy.exe");
        base::RemoveFile(root_ + "\\UEnregister.ini");
    }
    std::string Program(const std::string& name) const { return program_ + name; }

    shell::FakeShell fake;
    shell::ShellScope scope;
    std::string root_, program_;
};

TEST_F(LaunchUninstallerTest, AConfirmedCommandCopiesStartsAndEnds) {
    base::WriteFileBytes(Program("Halcy.dll"), "MZ uninstaller");
    base::WriteFileBytes(Program("UEnregister.ini"), "[UserEnregister]\r\nRPath=C:\\Sarnolet\r\n");
    // Older copies at the root are replaced.
    base::WriteFileBytes(root_ + "\\Halcy.exe", "an older and longer uninstaller");
    SignInAs("li", Press::NewFriend);
    Start();
    auto* command = dynamic_cast<ui::SpeedButton*>(Wordmemory->FindComponent("SBuninstall"));
    ASSERT_NE(command, nullptr);
    EXPECT_TRUE(command->Visible());

    host.OnMessageBox([](const ui::headless::BoxRecord&) { return ui::kIdNo; });
    command->Click();
    EXPECT_EQ(host.Boxes().back().text, kUninstallQuestion);
    EXPECT_TRUE(fake.Calls().empty());
    EXPECT_EQ(base::ReadFileBytes(root_ + "\\Halcy.exe"), "an older and longer uninstaller");

    host.OnMessageBox([](const ui::headless::BoxRecord&) { return ui::kIdYes; });
    command->Click();
    EXPECT_EQ(base::ReadFileBytes(root_ + "\\Halcy.exe"), "MZ uninstaller");
    EXPECT_EQ(base::ReadFileBytes(root_ + "\\UEnregister.ini"), "[UserEnregister]\r\nRPath=C:\\Sarnolet\r\n");
    EXPECT_EQ(fake.Calls(),
              (std::vector<std::string>{"sleep 10", "execute open Halcy.exe [] in " + root_ + "\\ show 1 owned"}));
    EXPECT_TRUE(app.Terminated());
}

TEST_F(LaunchUninstallerTest, AFailedCopyShowsTheErrorAndStartsNothing) {
    SignInAs("li", Press::NewFriend);
    Start();
    // No record in the program folder: the uninstaller is copied, then the second copy fails.
    base::WriteFileBytes(Program("Halcy.dll"), "MZ");
    const size_t errors = host.Errors().size();
    app.Dispatch([] { LaunchUninstaller(); });
    ASSERT_EQ(host.Errors().size(), errors + 1);
    EXPECT_NE(host.Errors().back().find("UEnregister.ini"), std::string::npos) << host.Errors().back();
    EXPECT_EQ(base::ReadFileBytes(root_ + "\\Halcy.exe"), "MZ");
    EXPECT_FALSE(base::FileExists(root_ + "\\UEnregister.ini"));
    EXPECT_TRUE(fake.Calls().empty());
    EXPECT_FALSE(app.Terminated());
}
