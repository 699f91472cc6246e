// SPCHAPI.EXE: the speech interface's setup, started by the installer from the disc before
// MSTTS.EXE. Our interface and engine are one DLL, so it installs the same server: whichever
// program runs first does the work, and the trainer speaks even if the installer is left
// before its last step.
#include <windows.h>

#include "speech/ServerSetup.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    return speech::RunSetup();
}
