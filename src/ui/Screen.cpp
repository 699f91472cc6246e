/*
 * Reads the screen size from the current backend at each call.
 */
#include "ui/Screen.h"

#include "ui/Backend.h"

namespace ui {

int Screen::Width() { return CurrentBackend().ScreenSize().width; }
int Screen::Height() { return CurrentBackend().ScreenSize().height; }

}  // namespace ui
