#include "setup/brannock/Brannock.h"

#include "setup/brannock/Unit1.h"
#include "ui/Application.h"

void CreateBrannockProgram(ui::Application& app) {
    // The leading blank is part of the title.
    app.SetTitle(" Tarvelo 安装程序");
    Brannock = app.CreateForm<TBrannock>();
}
