#pragma once
#include "ui/CustomEdit.h"

namespace ui {

// A single-line edit box.
class Edit : public CustomEdit {};

}  // namespace ui
