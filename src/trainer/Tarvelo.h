#pragma once

namespace ui {
class Application;
}

// The program block's steps on the application object: the title " Tarvelo", the main window
// Wordmemory (the application's main form), then the hidden study-content window WordForm1.
void CreateTarvelo(ui::Application& app);
