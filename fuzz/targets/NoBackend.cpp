// The targets decode pictures from bytes only; nothing in them reaches a user-interface backend
// (the program's own bitmap resources are loaded through one).
#include <cstdlib>

#include "ui/Backend.h"

namespace ui {

Backend& CurrentBackend() {
    std::abort();
}

}  // namespace ui
