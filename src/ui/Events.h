#pragma once
#include <functional>

#include "ui/Keys.h"
#include "ui/Types.h"

namespace ui {

class Object;

// Handler fields take the sender first, as the class library's handlers do, then the event's
// own arguments; arguments the handler may change are references.
using NotifyEvent = std::function<void(Object* sender)>;
using KeyEvent = std::function<void(Object* sender, KeyCode& key, ShiftState shift)>;
using KeyPressEvent = std::function<void(Object* sender, char& key)>;
using MouseEvent = std::function<void(Object* sender, MouseButton button, ShiftState shift, int x, int y)>;
using MouseMoveEvent = std::function<void(Object* sender, ShiftState shift, int x, int y)>;
using CloseQueryEvent = std::function<void(Object* sender, bool& canClose)>;
using CloseEvent = std::function<void(Object* sender, CloseAction& action)>;
using DragOverEvent = std::function<void(Object* sender, Object* source, int x, int y, bool& accept)>;
using DragDropEvent = std::function<void(Object* sender, Object* source, int x, int y)>;
using EndDragEvent = std::function<void(Object* sender, Object* target, int x, int y)>;

}  // namespace ui
