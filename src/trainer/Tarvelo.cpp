#include "trainer/Tarvelo.h"

#include "trainer/StudyState.h"
#include "trainer/Wordmemory1.h"
#include "trainer/wordUnit1.h"
#include "ui/Application.h"

void CreateTarvelo(ui::Application& app) {
    // The leading blank is part of the title.
    app.SetTitle(" Tarvelo");
    Wordmemory = app.CreateForm<TWordmemory>();
    WordForm1 = app.CreateForm<TWordForm1>();
}
