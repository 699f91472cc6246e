/*
 * Creates the uninstaller's farewell window as the application's main form.
 */
#include "setup/halcy/Halcy.h"

#include "setup/halcy/Unit1.h"
#include "ui/Application.h"

void CreateHalcyProgram(ui::Application& app) { Form1 = app.CreateForm<TForm1>(); }
