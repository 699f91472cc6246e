#pragma once
#include <windows.h>

#include "ui/Types.h"
#include "ui/win32/WindowPeer.h"

namespace ui {
class Control;
}

namespace ui::win32 {

// The mouse: which control a press went to (it is told of the press, the moves while held and
// the release), the graphic child under the mouse and a drag in progress. One mouse, so one object; the
// windows hand it their mouse messages in client coordinates.
class Pointer {
public:
    static Pointer& Get();

    // True when the native control must not see the message (a drag took the mouse).
    bool Down(WindowPeer& peer, MouseButton button, WPARAM keys, POINT at, bool doubleClick);
    void Move(WindowPeer& peer, WPARAM keys, POINT at);
    bool Up(WindowPeer& peer, MouseButton button, WPARAM keys, POINT at);
    void Leave(WindowPeer& peer);
    void CaptureLost(WindowPeer& peer);
    // WM_SETCURSOR over the client area; true when a cursor was set.
    bool SetCursor(WindowPeer& peer);

    bool Dragging() const { return drag_; }
    void CancelDrag();

    // A control or a window went away: nothing of it is kept.
    void Forget(const ui::Control* control);
    void Forget(const WindowPeer* peer);

private:
    Pointer() = default;
    void UpdateDrag(POINT screen);
    void EndDrag(POINT screen);
    void SetHover(WindowPeer& peer, ui::Control* graphic);
    // The control under a screen point and the point in its coordinates.
    static ui::Control* ControlAt(POINT screen, POINT& local);

    WindowPeer* capture_ = nullptr;  // the window that holds the capture for a press
    ui::Control* target_ = nullptr;  // where the press went
    MouseButton button_ = MouseButton::Left;
    bool clickable_ = false;  // a release inside the target clicks it
    ui::Control* hover_ = nullptr;
    WindowPeer* hover_window_ = nullptr;
    bool drag_ = false;
    bool drag_accepted_ = false;
};

// The platform cursor for a cursor number of the class library; null for the default.
HCURSOR CursorHandle(ui::Cursor cursor);

}  // namespace ui::win32
