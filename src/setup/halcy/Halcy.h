#pragma once

namespace ui {
class Application;
}

// The uninstaller's program block: the farewell window as the main form (no title is set).
void CreateHalcyProgram(ui::Application& app);
