#include "setup/halcy/Halcy.h"

#include "setup/halcy/Unit1.h"
#include "ui/Application.h"

void CreateHalcyProgram(ui::Application& app) { Form1 = app.CreateForm<TForm1>(); }

int RunHalcy() {
    ui::Application app;
    CreateHalcyProgram(app);
    app.Run();
    return 0;
}
