/*
 * Hands the program's creation function to the UI layer's runner.
 */
#include "setup/halcy/Halcy.h"
#include "ui/Application.h"

int main() { return ui::RunProgram(CreateHalcyProgram); }
