#pragma once
#include <cstdint>

namespace ui {

// Virtual key codes, with the platform's values; letters and digits are their upper-case ASCII codes.
using KeyCode = std::uint16_t;

enum : KeyCode {
    kKeyBack = 8, kKeyTab = 9, kKeyReturn = 13, kKeyShift = 16, kKeyControl = 17, kKeyMenu = 18,
    kKeyEscape = 27, kKeySpace = 32, kKeyPrior = 33, kKeyNext = 34, kKeyEnd = 35, kKeyHome = 36,
    kKeyLeft = 37, kKeyUp = 38, kKeyRight = 39, kKeyDown = 40, kKeyInsert = 45, kKeyDelete = 46,
    kKeyF1 = 112, kKeyF2, kKeyF3, kKeyF4, kKeyF5, kKeyF6, kKeyF7, kKeyF8, kKeyF9, kKeyF10, kKeyF11, kKeyF12
};

}  // namespace ui
