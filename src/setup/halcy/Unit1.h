#pragma once
#include <string>
#include <vector>

#include "ui/Controls.h"

// The uninstaller's farewell window. Closing it removes what the install record names, then the
// program ends and a batch file deletes the program's own file.
class TForm1 : public ui::Form {
public:
    TForm1();

    ui::Label* Label1;
    ui::Button* Button1;  // "再  见"

    void Button1Click(ui::Object* sender);
    void FormClose(ui::Object* sender, ui::CloseAction& action);
};

extern ui::Weak<TForm1> Form1;

namespace shell {
class Shell;
}

// The install record copy beside the program's own file.
std::string RootIniPath(const std::string& ownExePath);

// What the removal deletes, in order. The record is a text file anyone can edit, so its paths
// are taken only as the installer made them: the install folder, fully resolved, is a folder
// named Sarnolet, not on a share, that holds Tarvelo.exe; the desktop link's and the menu folder's
// folders resolve to the shell's desktop and Programs folders. The paths are deleted as
// resolved, so what was checked is what goes. A key that is missing is skipped; any other
// departure rejects the whole record and none of its paths is deleted. The record copy goes last
// either way.
struct Removal {
    bool rejected = false;
    std::vector<std::string> paths;
};
Removal RemovalFor(const std::string& rootIniPath, shell::Shell& system);

// The install folder as it is to be deleted, or empty when the path is not an installation.
std::string InstalledFolder(const std::string& path, shell::Shell& system);
// path as it is to be deleted when it is the entry `name` directly in shellFolder; else empty.
std::string EntryOf(const std::string& path, const std::string& shellFolder, const char* name, shell::Shell& system);

// The self-delete batch for the program file named exeName (no folder); every name in it is
// quoted, so blanks and the like stay inside the name.
std::string SelfDeleteBatch(const std::string& exeName);

// Shown when the record names anything but the installation.
extern const char* const kNotInstalledText;
