/*
 * Checks the install record beside the uninstaller against the machine, deletes what it names, and
 * then removes the program file. RemovalFor reads the three keys, resolves each one through the
 * shell, and accepts them only as InstalledFolder and EntryOf allow. FormClose deletes the
 * resulting paths in order and warns on a rejected record. It then asks the application to end and
 * starts a hidden batch that deletes the program file and then itself.
 */
#include "setup/halcy/Unit1.h"

#include "base/FileStream.h"
#include "base/Files.h"
#include "base/IniFile.h"
#include "base/Path.h"
#include "base/Text.h"
#include "shell/Shell.h"

ui::Weak<TForm1> Form1;

const char* const kNotInstalledText = "卸载记录与本机的安装不符，没有删除任何文件。";

// Appends the record's name to the folder part of the program's own path.
std::string RootIniPath(const std::string& ownExePath) { return base::ExtractFilePath(ownExePath) + "UEnregister.ini"; }

std::string InstalledFolder(const std::string& path, shell::Shell& system) {
    if (path.empty()) return {};
    const std::string folder = system.ResolvePath(path);
    if (folder.empty() || folder.compare(0, 2, "\\\\") == 0) return {};  // nothing there, or a share
    // The last name is compared ignoring case, so SARNOLET also passes.
    if (!base::SameText(base::ExtractFileName(folder), "Sarnolet")) return {};
    if (!base::FileExists(folder + "\\Tarvelo.exe")) return {};
    return folder;
}

std::string EntryOf(const std::string& path, const std::string& shellFolder, const char* name, shell::Shell& system) {
    if (!base::SameText(base::ExtractFileName(path), name) || shellFolder.empty()) return {};
    // The entry itself may be gone already (the user deleted the link); its folder may not.
    const std::string folder = system.ResolvePath(base::ExtractFilePath(path));
    const std::string expected = system.ResolvePath(shellFolder);
    // Both sides are resolved before comparing, so different spellings of the desktop or Programs
    // folder still match.
    if (folder.empty() || !base::SameText(folder, expected)) return {};
    // The result is rebuilt from the resolved folder, so the path that is deleted is the one that
    // was checked.
    return base::IncludeTrailingBackslash(folder) + base::ExtractFileName(path);
}

Removal RemovalFor(const std::string& rootIniPath, shell::Shell& system) {
    Removal removal;
    if (base::FileExists(rootIniPath)) {
        const base::IniFile ini(rootIniPath);
        const std::string rpath = ini.ReadString("UserEnregister", "RPath", "");
        const std::string desktop = ini.ReadString("UserEnregister", "Tdesktop", "");
        const std::string menu = ini.ReadString("UserEnregister", "OPLink", "");
        const std::string folder = InstalledFolder(rpath, system);
        const std::string link = desktop.empty() ? std::string() : EntryOf(desktop, system.DesktopDir(), "Tarvelo.lnk", system);
        const std::string programs =
            menu.empty() ? std::string() : EntryOf(menu, system.ProgramsDir(), "Pelvanto系列", system);
        // An empty RPath rejects the record, while an empty desktop or menu key is simply skipped.
        // On rejection, only the record copy is deleted.
        removal.rejected = folder.empty() || (!desktop.empty() && link.empty()) || (!menu.empty() && programs.empty());
        if (!removal.rejected)
            for (const std::string& path : {folder, link, programs})
                if (!path.empty()) removal.paths.push_back(path);
    }
    // Added in every case, even when no record file exists, so the list is never empty.
    removal.paths.push_back(rootIniPath);
    return removal;
}

std::string SelfDeleteBatch(const std::string& exeName) {
    // The two essential lines are "del <name>" and "del <batch>"; around the first, the batch
    // tries again for about half a minute while the ending program still holds its file.
    const std::string quoted = "\"" + exeName + "\"";
    // Each round waits about a second through two pings, for at most 30 rounds. The final line
    // deletes the batch through its own full path.
    return "@echo off\r\n"
           "set tries=0\r\n"
           ":retry\r\n"
           "del " + quoted + "\r\n"
           "if not exist " + quoted + " goto done\r\n"
           "set /a tries=tries+1\r\n"
           "if %tries% geq 30 goto done\r\n"
           "ping -n 2 127.0.0.1 >nul\r\n"
           "goto retry\r\n"
           ":done\r\n"
           "del \"%~f0\"\r\n";
}

TForm1::TForm1() {
    SetName("Form1");
    SetCaption("消息");
    SetBorderStyle(ui::FormBorderStyle::Dialog);
    SetBorderIcons(0);  // only "再  见" closes it
    SetPosition(ui::FormPosition::ScreenCenter);
    SetBounds(0, 0, 300, 140);
    Label1 = Make<ui::Label>(this);
    Label1->SetBounds(40, 30, 220, 15);
    Label1->SetFont(ui::Font("宋体", 15, ui::kBlack));
    Label1->SetCaption("感谢您使用过本产品！     ");
    Button1 = Make<ui::Button>(this);
    Button1->SetBounds(110, 65, 75, 25);
    Button1->SetCaption("再  见");
    Button1->OnClick = ui::Bind(this, &TForm1::Button1Click);
    // A click on the form itself also leaves.
    OnClick = ui::Bind(this, &TForm1::Button1Click);
    OnClose = ui::Bind(this, &TForm1::FormClose);
}

void TForm1::Button1Click(ui::Object* /*sender*/) {
    Hide();
    Close();
}

void TForm1::FormClose(ui::Object* /*sender*/, ui::CloseAction& /*action*/) {
    shell::Shell& system = shell::System();
    const std::string own = system.OwnExePath();
    const Removal removal = RemovalFor(RootIniPath(own), system);
    // Deletes in the list's order, with the record copy last.
    for (const std::string& path : removal.paths) system.DeletePath(path);
    if (removal.rejected) ui::ShowMessage(kNotInstalledText);
    ui::App().Terminate();
    // The batch names the program file without a folder, so both writing the batch and its del
    // resolve against the current folder.
    base::WriteFileBytes("delself.bat", SelfDeleteBatch(base::ExtractFileName(own)));
    system.WinExec("delself.bat", shell::kShowHidden);
}
