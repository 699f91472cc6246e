/*
 * Runs the installer through the program block that creates its window.
 */
#include "setup/brannock/Brannock.h"
#include "ui/Application.h"

int main() { return ui::RunProgram(CreateBrannockProgram); }
