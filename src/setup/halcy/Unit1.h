#pragma once
#include <string>
#include <vector>

#include "ui/Controls.h"

// The uninstaller's farewell window. Closing it removes what the install record names, then the
// program ends and a batch file deletes the program's own file.
class TForm1 : public ui::Form {
public:
    TForm1();
    ~TForm1() override;

    ui::Label* Label1;
    ui::Button* Button1;  // "再  见"

    void Button1Click(ui::Object* sender);
    void FormClose(ui::Object* sender, ui::CloseAction& action);
};

extern TForm1* Form1;

// The install record copy beside the program's own file.
std::string RootIniPath(const std::string& ownExePath);
// What the removal hands to the shell, in order: the record's install folder, desktop shortcut
// and program-menu folder, each only when present and safe, then the record copy itself.
std::vector<std::string> RemovalList(const std::string& rootIniPath);

// The record is a text file anyone can edit, so only paths of the installation's own shape are
// deleted: an absolute path, no wildcards, no "." or ".." parts, and the expected last name.
bool IsInstallFolderPath(const std::string& path);   // ...\Sarnolet
bool IsDesktopLinkPath(const std::string& path);     // ...\Tarvelo.lnk
bool IsProgramMenuPath(const std::string& path);     // ...\Pelvanto系列

// The self-delete batch for the program file named exeName (no folder).
std::string SelfDeleteBatch(const std::string& exeName);
