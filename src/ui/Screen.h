#pragma once

namespace ui {

// The screen the forms live on; its size comes from the backend (the headless one lets tests set it).
class Screen {
public:
    static int Width();
    static int Height();
};

}  // namespace ui
