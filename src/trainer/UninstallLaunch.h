#pragma once
#include <string>

class TWordmemory;
namespace ui {
class SpeedButton;
}

// Handing over to the uninstaller: it cannot delete the program folder while it runs from it, so
// it is copied with the install record to the root of the drive and started there.

// Where the copies go for a program folder (with its trailing backslash).
struct UninstallerTargets {
    std::string drive;   // up to and including the first ":" of folder + "UEnregister.ini"; may be empty
    std::string exe;     // drive + "\Halcy.exe"
    std::string record;  // drive + "\UEnregister.ini"
    std::string folder;  // drive + "\": the uninstaller's working folder
};
UninstallerTargets UninstallerTargetsFor(const std::string& programFolder);

// Copies the uninstaller and the record, starts the copy, ends the trainer through the main
// window's close. A failed copy raises (the standard error box) and nothing is started.
void LaunchUninstaller();

// The learner's way to it: a small button at the top left of the main window that asks first,
// since the uninstaller deletes every learner's lists with the program.
ui::SpeedButton* AddUninstallCommand(TWordmemory& window);
extern const char* const kUninstallQuestion;
