#include <gtest/gtest.h>

#include "../base/TempFolder.h"
#include "base/FileStream.h"
#include "base/Files.h"
#include "setup/halcy/Halcy.h"
#include "setup/halcy/Unit1.h"
#include "shell/FakeShell.h"
#include "ui/headless/Host.h"

TEST(UninstallerSafetyTest, OnlyPathsOfTheInstallationsShapeAreDeleted) {
    struct Case {
        std::string path;
        bool folder, link, menu;
    };
    const Case cases[] = {
        {"C:\\Program Files\\Sarnolet", true, false, false},
        {"d:\\soft\\SARNOLET", true, false, false},
        {"E:\\Sarnolet", true, false, false},
        {"\\\\server\\share\\Sarnolet", true, false, false},
        {"C:\\Users\\li\\Desktop\\Tarvelo.lnk", false, true, false},
        {"C:\\Menu\\Programs\\Pelvanto系列", false, false, true},
        // Not absolute, or a root, or a share without a folder.
        {"", false, false, false},
        {"Sarnolet", false, false, false},
        {"\\Sarnolet", false, false, false},
        {"C:Sarnolet", false, false, false},
        {"C:\\", false, false, false},
        {"\\\\server\\Sarnolet", false, false, false},
        // Another last name, or one that only looks right.
        {"C:\\Windows", false, false, false},
        {"C:\\Program Files\\Sarnolet\\", false, false, false},
        {"C:\\Program Files\\Sarnolet\\..", false, false, false},
        {"C:\\Windows\\..\\Sarnolet", false, false, false},
        {"C:\\Windows\\.\\Sarnolet", false, false, false},
        {"C:\\*\\Sarnolet", false, false, false},
        {"C:\\Sarnolet?", false, false, false},
        {"C:/Windows/Sarnolet", false, false, false},
        {"C:\\x\\\\Sarnolet", false, false, false},
        {"C:\\Sarnolet\\Sarnolet.old", false, false, false},
        {"C:\\Windows\\notepad.exe", false, false, false},
        {"C:\\Desktop\\Tarvelo.lnk.bak", false, false, false},
        {"C:\\Desktop\\Tarvelo.lnk\\..", false, false, false},
        {"C:\\Menu\\Programs", false, false, false},
        {"C:\\Menu\\Pelvanto系列x", false, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsInstallFolderPath(c.path), c.folder) << c.path;
        EXPECT_EQ(IsDesktopLinkPath(c.path), c.link) << c.path;
        EXPECT_EQ(IsProgramMenuPath(c.path), c.menu) << c.path;
    }
}

TEST(UninstallerRemovalTest, TheRecordsPathsComeInOrderThenTheRecord) {
    base_test::TempFolder folder;
    const std::string record = folder / "UEnregister.ini";
    struct Case {
        std::string bytes;
        std::vector<std::string> list;
    };
    const Case cases[] = {
        {"[UserEnregister]\r\nRPath=C:\\Program Files\\Sarnolet\r\nTdesktop=C:\\Desk\\Tarvelo.lnk\r\n"
         "OPLink=C:\\Progs\\Pelvanto系列\r\n",
         {"C:\\Program Files\\Sarnolet", "C:\\Desk\\Tarvelo.lnk", "C:\\Progs\\Pelvanto系列", record}},
        // The order is the uninstaller's, not the file's; missing keys are skipped.
        {"[UserEnregister]\r\nOPLink=C:\\Progs\\Pelvanto系列\r\nRPath=D:\\Sarnolet\r\n",
         {"D:\\Sarnolet", "C:\\Progs\\Pelvanto系列", record}},
        // An edited record: what is not the installation's shape is skipped as if missing.
        {"[UserEnregister]\r\nRPath=C:\\Windows\r\nTdesktop=C:\\boot.ini\r\nOPLink=C:\\Progs\r\n", {record}},
        {"[Other]\r\nRPath=C:\\Sarnolet\r\n", {record}},
    };
    for (const Case& c : cases) {
        base::WriteFileBytes(record, c.bytes);
        EXPECT_EQ(RemovalList(record), c.list) << c.bytes;
    }
    base::RemoveFile(record);
    EXPECT_EQ(RemovalList(record), std::vector<std::string>{record});
}

namespace {
// The farewell window of a Halcy started from `exe`, with the current folder `current`.
class HalcyTest : public ::testing::Test {
protected:
    HalcyTest() : scope(fake) {
        old_dir_ = base::GetCurrentDir();
        base::CreateDir(folder / "root");
        base::SetCurrentDir(folder / "root");
        fake.own_exe = folder / "root\\Halcy.exe";
        CreateHalcyProgram(app);
    }
    ~HalcyTest() override { base::SetCurrentDir(old_dir_); }

    base_test::TempFolder folder;
    shell::FakeShell fake;
    shell::ShellScope scope;
    ui::Application app;
    ui::headless::Host& host = ui::headless::Host::Get();

private:
    std::string old_dir_;
};

const char* const kBatch =
    "@echo off\r\n"
    "set tries=0\r\n"
    ":retry\r\n"
    "del Halcy.exe\r\n"
    "if not exist Halcy.exe goto done\r\n"
    "set /a tries=tries+1\r\n"
    "if %tries% geq 30 goto done\r\n"
    "ping -n 2 127.0.0.1 >nul\r\n"
    "goto retry\r\n"
    ":done\r\n"
    "del %0\r\n";
}  // namespace

TEST_F(HalcyTest, TheFarewellButtonRemovesTheInstallationThenStartsTheBatch) {
    base::WriteFileBytes(folder / "root\\UEnregister.ini",
                         "[UserEnregister]\r\nRPath=C:\\Program Files\\Sarnolet\r\nTdesktop=C:\\Desk\\Tarvelo.lnk\r\n"
                         "OPLink=C:\\Progs\\Pelvanto系列\r\n");
    Form1->Show();
    EXPECT_EQ(Form1->Caption(), "消息");
    EXPECT_EQ(Form1->Label1->Caption(), "感谢您使用过本产品！     ");
    EXPECT_EQ(Form1->Button1->Caption(), "再  见");
    EXPECT_TRUE(fake.Calls().empty());
    Form1->Button1->Click();

    EXPECT_EQ(fake.Calls(), (std::vector<std::string>{
                                "delete C:\\Program Files\\Sarnolet",
                                "delete C:\\Desk\\Tarvelo.lnk",
                                "delete C:\\Progs\\Pelvanto系列",
                                "delete " + folder / "root\\UEnregister.ini",
                                "winexec delself.bat show 0",
                            }));
    EXPECT_EQ(base::ReadFileBytes(folder / "root\\delself.bat"), kBatch);
    EXPECT_TRUE(app.Terminated());
}

TEST_F(HalcyTest, AClickOnTheWindowDoesTheSameAndTheBatchNamesTheOwnFile) {
    // Started by hand from elsewhere, under another name, without a record beside it.
    fake.own_exe = folder / "other\\X.exe";
    Form1->Show();
    Form1->Click();
    EXPECT_EQ(fake.Calls(), (std::vector<std::string>{"delete " + folder / "other\\UEnregister.ini",
                                                      "winexec delself.bat show 0"}));
    const std::string batch = base::ReadFileBytes(folder / "root\\delself.bat");
    EXPECT_NE(batch.find("\r\ndel X.exe\r\n"), std::string::npos) << batch;
    EXPECT_EQ(batch.substr(batch.size() - 8), "del %0\r\n");
}
