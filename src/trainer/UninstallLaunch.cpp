/*
 * Hands the uninstall over to a copy placed at the drive root. The targets are derived from the
 * program folder, the two files are copied, the copy is started, and then the main window is
 * closed. The button added to the main window asks for confirmation before any of this happens.
 */
#include "trainer/UninstallLaunch.h"

#include "base/FileStream.h"
#include "shell/Shell.h"
#include "trainer/StudyState.h"
#include "trainer/Wordmemory1.h"
#include "ui/Controls.h"

const char* const kUninstallQuestion =
    "卸载将删除 Tarvelo 和全部学习者的单词表，删除后不能恢复。\r\n\r\n确实要卸载吗？";

UninstallerTargets UninstallerTargetsFor(const std::string& programFolder) {
    UninstallerTargets t;
    const std::string text = programFolder + "UEnregister.ini";
    // For example, "C:\Tarvelo\" gives the drive "C:" and the exe "C:\Halcy.exe". Without a colon
    // the drive is empty, and the targets become root-relative paths such as "\Halcy.exe".
    const size_t colon = text.find(':');
    t.drive = colon == std::string::npos ? std::string() : text.substr(0, colon + 1);
    t.exe = t.drive + "\\Halcy.exe";
    t.record = t.drive + "\\UEnregister.ini";
    t.folder = t.drive + "\\";
    return t;
}

void LaunchUninstaller() {
    const std::string folder = AppDir;
    const UninstallerTargets t = UninstallerTargetsFor(folder);
    // Halcy.dll is copied under the exe name. Both copies are made before the start, so a copy
    // that throws leaves nothing started.
    base::CopyFileByStream(folder + "Halcy.dll", t.exe);
    base::CopyFileByStream(folder + "UEnregister.ini", t.record);
    shell::Shell& system = shell::System();
    system.Sleep(10);
    system.Execute(Wordmemory, "open", "Halcy.exe", "", t.folder, shell::kShowNormal);
    if (Wordmemory) Wordmemory->Close();
}

ui::SpeedButton* AddUninstallCommand(TWordmemory& window) {
    auto* button = window.Make<ui::SpeedButton>(window.Panel6);
    button->SetName("SBuninstall");
    button->SetBounds(4, 2, 40, 22);
    button->SetFlat(true);
    button->SetFont(ui::Font("宋体", 12, ui::kGreen));
    button->SetCaption("卸载");
    button->SetHint("删除本软件");
    button->OnClick = [](ui::Object*) {
        // Any answer but Yes returns here and leaves everything untouched.
        if (ui::MessageBox(kUninstallQuestion, ui::App().Title(), ui::kMbYesNo | ui::kMbIconWarning) != ui::kIdYes)
            return;
        LaunchUninstaller();
    };
    return button;
}
