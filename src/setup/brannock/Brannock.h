#pragma once

namespace ui {
class Application;
}

// The installer's program block: the title, then the window as the main form.
void CreateBrannockProgram(ui::Application& app);
