// MSTTS.EXE: the speech engine's setup, started by the installer from the disc.
#include <windows.h>

#include "speech/ServerSetup.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    return speech::RunSetup();
}
