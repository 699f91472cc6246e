#include <gtest/gtest.h>

#include <filesystem>

#include "../base/TempFolder.h"
#include "base/FileStream.h"
#include "base/Files.h"
#include "setup/halcy/Halcy.h"
#include "setup/halcy/Unit1.h"
#include "shell/FakeShell.h"
#include "ui/headless/Host.h"

namespace {
// An installation in a folder of the test's own: inst\Sarnolet with Tarvelo.exe, the shell's
// desktop with the link and its Programs folder with the menu folder.
struct Installation {
    explicit Installation(base_test::TempFolder& folder) {
        base::ForceDirectories(folder / "inst\\Sarnolet");
        base::WriteFileBytes(folder / "inst\\Sarnolet\\Tarvelo.exe", "MZ");
        base::ForceDirectories(folder / "empty\\Sarnolet");
        base::ForceDirectories(folder / "Desktop");
        base::WriteFileBytes(folder / "Desktop\\Tarvelo.lnk", "L");
        base::ForceDirectories(folder / "Programs\\Pelvanto系列");
        fake.desktop_dir = folder / "Desktop";
        fake.programs_dir = folder / "Programs";
        real = fake.ResolvePath(folder.Path()) + "\\";
    }
    shell::FakeShell fake;
    std::string real;  // the test folder as the file system names it
};

std::string Record(const std::string& keys) { return "[UserEnregister]\r\n" + keys; }
}  // namespace

TEST(UninstallerRemovalTest, OnlyTheInstallationsOwnPathsAreDeletedAsResolved) {
    base_test::TempFolder folder;
    Installation at(folder);
    const std::string record = folder / "UEnregister.ini";
    const std::string rpath = "RPath=" + folder / "inst\\Sarnolet\r\n";
    const std::string tdesktop = "Tdesktop=" + folder / "Desktop\\Tarvelo.lnk\r\n";
    const std::string oplink = "OPLink=" + folder / "Programs\\Pelvanto系列\r\n";
    const std::string folderGone = at.real + "inst\\Sarnolet", linkGone = at.real + "Desktop\\Tarvelo.lnk",
                      menuGone = at.real + "Programs\\Pelvanto系列";
    struct Case {
        std::string bytes;
        bool rejected;
        std::vector<std::string> list;  // before the record copy
    };
    const Case cases[] = {
        {Record(rpath + tdesktop + oplink), false, {folderGone, linkGone, menuGone}},
        // The order is the uninstaller's, not the file's; missing link and menu keys are skipped.
        {Record(oplink + rpath), false, {folderGone, menuGone}},
        {Record(rpath), false, {folderGone}},
        // A link the user has already deleted is still the installation's.
        {Record(rpath + "Tdesktop=" + folder / "Desktop\\TARVELO.LNK\r\n" + oplink), false,
         {folderGone, at.real + "Desktop\\TARVELO.LNK", menuGone}},
        {Record(rpath + "OPLink=" + folder / "Programs\\..\\Programs\\Pelvanto系列\r\n"), false, {folderGone, menuGone}},
        {Record("RPath=" + folder / "inst\\..\\inst\\Sarnolet\r\n"), false, {folderGone}},
        // A folder named Sarnolet without the program, the program in another folder, nothing there,
        // no install folder at all: the whole record is refused.
        {Record("RPath=" + folder / "empty\\Sarnolet\r\n" + tdesktop + oplink), true, {}},
        {Record("RPath=" + folder / "inst\r\n" + tdesktop), true, {}},
        {Record("RPath=" + folder / "gone\\Sarnolet\r\n"), true, {}},
        {Record("RPath=nowhere\\Sarnolet\r\n"), true, {}},
        {Record(tdesktop + oplink), true, {}},
        {"[Other]\r\nRPath=" + folder / "inst\\Sarnolet\r\n", true, {}},
        // The link or the menu folder anywhere but directly in the shell's folders, or by another name.
        {Record(rpath + "Tdesktop=" + folder / "inst\\Tarvelo.lnk\r\n"), true, {}},
        {Record(rpath + "Tdesktop=" + folder / "Desktop\\boot.ini\r\n"), true, {}},
        {Record(rpath + "Tdesktop=" + folder / "Desktop\\sub\\Tarvelo.lnk\r\n"), true, {}},
        {Record(rpath + "OPLink=" + folder / "Programs\r\n"), true, {}},
        {Record(rpath + "OPLink=" + folder / "Pelvanto系列\r\n"), true, {}},
        {Record(rpath + "OPLink=" + folder / "Programs\\Pelvanto系列\\..\r\n"), true, {}},
    };
    for (const Case& c : cases) {
        base::WriteFileBytes(record, c.bytes);
        const Removal removal = RemovalFor(record, at.fake);
        std::vector<std::string> list = c.list;
        list.push_back(record);
        EXPECT_EQ(removal.rejected, c.rejected) << c.bytes;
        EXPECT_EQ(removal.paths, list) << c.bytes;
    }
    // Started by hand without a record: nothing to refuse.
    base::RemoveFile(record);
    const Removal none = RemovalFor(record, at.fake);
    EXPECT_FALSE(none.rejected);
    EXPECT_EQ(none.paths, std::vector<std::string>{record});
}

#ifndef _WIN32
// Natively the links are the system's own; the Windows build checks them with the real shell.
TEST(UninstallerRemovalTest, AnInstallFolderIsTakenAsItsLinksResolveIt) {
    base_test::TempFolder folder;
    Installation at(folder);
    base::ForceDirectories(folder / "docs");
    base::WriteFileBytes(folder / "docs\\letter.txt", "mine");
    base::ForceDirectories(folder / "a");
    base::ForceDirectories(folder / "b");
    std::filesystem::create_directory_symlink(base::NativePath(folder / "docs"), base::NativePath(folder / "a\\Sarnolet"));
    std::filesystem::create_directory_symlink(base::NativePath(folder / "inst\\Sarnolet"),
                                              base::NativePath(folder / "b\\Sarnolet"));
    EXPECT_EQ(InstalledFolder(folder / "a\\Sarnolet", at.fake), "");
    EXPECT_EQ(InstalledFolder(folder / "b\\Sarnolet", at.fake), at.real + "inst\\Sarnolet");
}
#endif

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
    "del \"Halcy.exe\"\r\n"
    "if not exist \"Halcy.exe\" goto done\r\n"
    "set /a tries=tries+1\r\n"
    "if %tries% geq 30 goto done\r\n"
    "ping -n 2 127.0.0.1 >nul\r\n"
    "goto retry\r\n"
    ":done\r\n"
    "del \"%~f0\"\r\n";
}  // namespace

TEST_F(HalcyTest, TheFarewellButtonRemovesTheInstallationThenStartsTheBatch) {
    Installation at(folder);
    fake.desktop_dir = at.fake.desktop_dir;
    fake.programs_dir = at.fake.programs_dir;
    base::WriteFileBytes(folder / "root\\UEnregister.ini",
                         Record("RPath=" + folder / "inst\\Sarnolet\r\nTdesktop=" + folder / "Desktop\\Tarvelo.lnk\r\n"
                                "OPLink=" + folder / "Programs\\Pelvanto系列\r\n"));
    Form1->Show();
    EXPECT_EQ(Form1->Caption(), "消息");
    EXPECT_EQ(Form1->Label1->Caption(), "感谢您使用过本产品！     ");
    EXPECT_EQ(Form1->Button1->Caption(), "再  见");
    EXPECT_TRUE(fake.Calls().empty());
    Form1->Button1->Click();

    EXPECT_EQ(fake.Calls(), (std::vector<std::string>{
                                "desktop",
                                "programs",
                                "delete " + at.real + "inst\\Sarnolet",
                                "delete " + at.real + "Desktop\\Tarvelo.lnk",
                                "delete " + at.real + "Programs\\Pelvanto系列",
                                "delete " + folder / "root\\UEnregister.ini",
                                "winexec delself.bat show 0",
                            }));
    EXPECT_TRUE(host.Boxes().empty());
    EXPECT_EQ(base::ReadFileBytes(folder / "root\\delself.bat"), kBatch);
    EXPECT_TRUE(app.Terminated());
}

TEST_F(HalcyTest, ARecordOfSomethingElseDeletesNothingAndSaysSo) {
    base::ForceDirectories(folder / "Windows");
    base::WriteFileBytes(folder / "Windows\\notepad.exe", "MZ");
    fake.desktop_dir = folder / "root";
    base::WriteFileBytes(folder / "root\\UEnregister.ini",
                         Record("RPath=" + folder / "Windows\r\nTdesktop=" + folder / "Windows\\notepad.exe\r\n"));
    Form1->Show();
    Form1->Button1->Click();
    ASSERT_EQ(host.Boxes().size(), 1u);
    EXPECT_EQ(host.Boxes()[0].text, kNotInstalledText);
    EXPECT_EQ(host.Boxes()[0].text, "卸载记录与本机的安装不符，没有删除任何文件。");
    EXPECT_EQ(fake.Calls(), (std::vector<std::string>{"desktop", "delete " + folder / "root\\UEnregister.ini",
                                                      "winexec delself.bat show 0"}));
    EXPECT_TRUE(app.Terminated());
}

TEST_F(HalcyTest, AClickOnTheWindowDoesTheSameAndTheBatchNamesTheOwnFile) {
    // Started by hand from elsewhere, under another name, without a record beside it.
    fake.own_exe = folder / "other\\X.exe";
    Form1->Show();
    Form1->Click();
    EXPECT_EQ(fake.Calls(), (std::vector<std::string>{"delete " + folder / "other\\UEnregister.ini",
                                                      "winexec delself.bat show 0"}));
    EXPECT_TRUE(host.Boxes().empty());
    const std::string batch = base::ReadFileBytes(folder / "root\\delself.bat");
    EXPECT_NE(batch.find("\r\ndel \"X.exe\"\r\n"), std::string::npos) << batch;
    EXPECT_EQ(batch.substr(batch.size() - 12), "del \"%~f0\"\r\n");
}

TEST(SelfDeleteBatchTest, EveryNameIsQuoted) {
    // A copy Windows makes of the program ("Halcy 副本.exe"), and names with other batch trouble.
    for (const std::string name : {"Halcy 副本.exe", "a&b.exe", "x (2).exe"}) {
        const std::string batch = SelfDeleteBatch(name);
        EXPECT_NE(batch.find("\r\ndel \"" + name + "\"\r\n"), std::string::npos) << batch;
        EXPECT_NE(batch.find("\r\nif not exist \"" + name + "\" goto done\r\n"), std::string::npos) << batch;
    }
}
