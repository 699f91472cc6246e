#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/Controls.h"
#include "ui/headless/Host.h"

// Each test gets a fresh application (and with it a fresh headless host and clock).
class UiTest : public ::testing::Test {
protected:
    std::vector<std::string> log;  // before the application: forms may write to it as they go
    ui::Application app;
    ui::headless::Host& host = ui::headless::Host::Get();
};

// A form that starts visible for tests that only need a place to put controls.
template <class T = ui::Form>
T* ShownForm(ui::Application& app) {
    T* f = app.CreateForm<T>();
    f->Show();
    return f;
}
