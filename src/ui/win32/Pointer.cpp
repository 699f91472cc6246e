/*
 * Turns mouse messages of window peers into the core's mouse events. Each event goes to the peer's
 * control or to the graphic child under the point, in that target's own coordinates. One press at
 * a time is tracked from Down through Move to Up: capture_, target_, button_ and clickable_ decide
 * whether the release is a click. A drag begins when a press handler sets the application's
 * DragSource. Hover is kept per window and per graphic child. Every core call goes through
 * Host::Guard. Forget clears target_ when a control goes away, and after each handler target_ is
 * compared again to learn whether the handler freed its control.
 */
#include "ui/win32/Pointer.h"

#include "ui/Application.h"
#include "ui/win32/Host.h"

namespace ui::win32 {

namespace {

// Mouse messages carry no Alt flag, so Alt is read from the keyboard state.
ShiftState ShiftFrom(WPARAM keys, bool doubleClick) {
    ShiftState s = 0;
    if (keys & MK_SHIFT) s |= kShift;
    if (keys & MK_CONTROL) s |= kCtrl;
    if (keys & MK_LBUTTON) s |= kLeftButton;
    if (keys & MK_RBUTTON) s |= kRightButton;
    if (keys & MK_MBUTTON) s |= kMiddleButton;
    if (GetKeyState(VK_MENU) < 0) s |= kAlt;
    if (doubleClick) s |= kDouble;
    return s;
}

// A point of `peer`'s client area in the coordinates of `target` (the peer's control or one of
// its graphic children).
POINT LocalTo(const WindowPeer& peer, const ui::Control* target, POINT at) {
    // Only direct graphic children are shifted. For example, (50,30) on a child at Left 40 and Top
    // 20 becomes (10,10).
    if (target != &peer.Control() && target->Parent() == &peer.Control()) {
        at.x -= target->Left();
        at.y -= target->Top();
    }
    return at;
}

// The right and bottom edges are outside. With Width 80, x 79 is inside and x 80 is not.
bool Inside(const ui::Control* c, POINT local) { return local.x >= 0 && local.y >= 0 && local.x < c->Width() && local.y < c->Height(); }

void Guarded(const std::function<void()>& step) { Host::Get().Guard(step); }

}  // namespace

Pointer& Pointer::Get() {
    static Pointer pointer;
    return pointer;
}

HCURSOR CursorHandle(ui::Cursor cursor) {
    const wchar_t* id = nullptr;
    switch (cursor) {
        case kCrArrow:
        case kCrDrag: id = IDC_ARROW; break;
        case -3: id = IDC_CROSS; break;
        case kCrIBeam: id = IDC_IBEAM; break;
        case -6: id = IDC_SIZENESW; break;
        case -7:
        case -15: id = IDC_SIZENS; break;
        case -8: id = IDC_SIZENWSE; break;
        case -9:
        case -14: id = IDC_SIZEWE; break;
        case -10: id = IDC_UPARROW; break;
        case kCrHourGlass: id = IDC_WAIT; break;
        case kCrNo: id = IDC_NO; break;
        case -19: id = IDC_APPSTARTING; break;
        case -20: id = IDC_HELP; break;
        case kCrHandPoint: id = IDC_HAND; break;
        case -22: id = IDC_SIZEALL; break;
        // Any other value gives null, and SetCursor then leaves the cursor to the window's default
        // handling.
        default: return nullptr;
    }
    return LoadCursorW(nullptr, id);
}

ui::Control* Pointer::ControlAt(POINT screen, POINT& local) {
    // A point over a window that no peer owns gives null, which a drag treats as no target.
    WindowPeer* peer = WindowPeer::Owning(WindowFromPoint(screen));
    if (peer == nullptr) return nullptr;
    POINT at = peer->FromScreen(screen);
    ui::Control* c = peer->GraphicAt(at.x, at.y);
    if (c == nullptr) c = &peer->Control();
    local = LocalTo(*peer, c, at);
    return c;
}

bool Pointer::Down(WindowPeer& peer, MouseButton button, WPARAM keys, POINT at, bool doubleClick) {
    ui::Control* target = peer.GraphicAt(at.x, at.y);
    const bool graphic = target != nullptr;
    if (!graphic) target = &peer.Control();
    // Set before any handler runs, so that Forget can clear target_ if a handler frees the
    // control.
    capture_ = &peer;
    target_ = target;
    button_ = button;
    // The class library clicks its own painted controls (and edits) on a release inside them;
    // the standard buttons and lists click through their notifications instead.
    const bool self_painted = graphic || peer.SelfPainted();
    const bool repeat = target->DoubleClickIsClick();
    // Only a left press can click, and a double click counts only where the target treats a double
    // click as a click.
    clickable_ = button == MouseButton::Left && (!doubleClick || repeat) && (self_painted || target->ClicksOnRelease());
    // Self-painted targets need the capture so that a release outside the window still reaches Up.
    // Native controls capture on their own.
    if (self_painted) SetCapture(peer.Hwnd());
    const POINT local = LocalTo(peer, target, at);
    const ShiftState shift = ShiftFrom(keys, doubleClick);
    Guarded([&] {
        if (doubleClick && !repeat) target->DblClick();
        // MouseDown is skipped if DblClick freed the target.
        if (target_ == target) target->MouseDown(button, shift, local.x, local.y);
    });
    if (target_ != target) return false;  // the handler freed it
    Application* app = Application::Current();
    // A MouseDown handler that starts a drag turns this press into the drag, and it can no longer
    // click. Returns true only in that case.
    if (app != nullptr && app->DragSource() != nullptr) {
        drag_ = true;
        clickable_ = false;
        SetCapture(peer.Hwnd());
        POINT screen = at;
        ClientToScreen(peer.Hwnd(), &screen);
        Guarded([&] { UpdateDrag(screen); });
        return true;
    }
    Guarded([&] { target->PressBegin(button, local.x, local.y); });
    return false;
}

void Pointer::Move(WindowPeer& peer, WPARAM keys, POINT at) {
    POINT screen = at;
    ClientToScreen(peer.Hwnd(), &screen);
    const ShiftState shift = ShiftFrom(keys, false);
    // During a drag, moves only update the drop target and cursor.
    if (drag_) {
        Guarded([&] { UpdateDrag(screen); });
        return;
    }
    if (capture_ == &peer && target_ != nullptr) {
        ui::Control* target = target_;
        const POINT local = LocalTo(peer, target, at);
        bool used = false;
        Guarded([&] { used = target->PressMove(local.x, local.y); });
        // A target that uses the move for its press (a splitter's drag, say) gets no MouseMove for
        // it.
        if (used || target_ != target) return;
        Guarded([&] { target->MouseMove(shift, local.x, local.y); });
        return;
    }
    if (hover_window_ != &peer) {
        WindowPeer* old = hover_window_;
        hover_window_ = &peer;
        if (old != nullptr) Guarded([&] { old->Control().MouseLeave(); });
        // Skipped if the old window's leave handler already changed the hover window.
        if (hover_window_ == &peer) Guarded([&] { peer.Control().MouseEnter(); });
        // Asks for WM_MOUSELEAVE, which reaches Leave.
        TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, peer.Hwnd(), 0};
        TrackMouseEvent(&track);
    }
    ui::Control* g = peer.GraphicAt(at.x, at.y);
    SetHover(peer, g);
    ui::Control* target = g != nullptr ? g : &peer.Control();
    const POINT local = LocalTo(peer, target, at);
    Guarded([&] { target->MouseMove(shift, local.x, local.y); });
}

bool Pointer::Up(WindowPeer& peer, MouseButton button, WPARAM keys, POINT at) {
    POINT screen = at;
    ClientToScreen(peer.Hwnd(), &screen);
    if (drag_) {
        Guarded([&] { EndDrag(screen); });
        return true;
    }
    // Without a press begun in this window, the release goes to whatever is under the point.
    ui::Control* target = capture_ == &peer ? target_ : nullptr;
    bool used = false;
    if (target != nullptr) Guarded([&] { used = target->PressEnd(); });
    if (used || (target != nullptr && target_ != target)) {
        // The control took the release (a splitter's drag ends), or its handler freed it.
        target_ = nullptr;
        capture_ = nullptr;
        clickable_ = false;
        if (GetCapture() == peer.Hwnd()) ReleaseCapture();
        return false;
    }
    if (target == nullptr) {
        target = peer.GraphicAt(at.x, at.y);
        if (target == nullptr) target = &peer.Control();
    }
    const POINT local = LocalTo(peer, target, at);
    // A click needs this same left press, on the same target, released inside it. A press dragged
    // out to local x -5 gives no click.
    bool click = clickable_ && button == MouseButton::Left && button_ == button && target_ == target &&
                 Inside(target, local);
    const bool release_first = target->ReleaseBeforeClick();
    target_ = nullptr;
    capture_ = nullptr;
    // The press state is cleared before the handlers run, so a handler that starts a new press or
    // a modal loop finds none pending.
    clickable_ = false;
    // Only self-painted peers took the capture in Down.
    if (peer.SelfPainted() && GetCapture() == peer.Hwnd()) ReleaseCapture();
    const ShiftState shift = ShiftFrom(keys, false);
    // Set again only to learn whether the handlers below free the target.
    target_ = target;
    Guarded([&] {
        if (click && !release_first) target->Click();
        if (target_ == target) target->MouseUp(button, shift, local.x, local.y);
        // Some targets want MouseUp before Click, others Click first.
        if (click && release_first && target_ == target) target->Click();
    });
    target_ = nullptr;
    return false;
}

void Pointer::Leave(WindowPeer& peer) {
    // The graphic hover ends only if it belongs to this window's control.
    if (hover_ != nullptr && hover_->Parent() == &peer.Control()) SetHover(peer, nullptr);
    if (hover_window_ == &peer) {
        hover_window_ = nullptr;
        Guarded([&] { peer.Control().MouseLeave(); });
    }
}

void Pointer::CaptureLost(WindowPeer& peer) {
    if (capture_ != &peer && !drag_) return;
    if (drag_) {
        drag_ = false;
        // A lost capture ends the drag as a drop on nothing.
        Guarded([] {
            if (Application* app = Application::Current()) app->DragDrop(nullptr, 0, 0);
        });
    }
    ui::Control* target = target_;
    target_ = nullptr;
    capture_ = nullptr;
    clickable_ = false;
    // The press is cleared before PressCancel, so the target sees no press of its own left.
    if (target != nullptr) Guarded([&] { target->PressCancel(); });
}

void Pointer::CancelDrag() {
    if (!drag_) return;
    WindowPeer* peer = capture_;
    drag_ = false;
    // Esc during a drag, from the keyboard code, ends the drag as a drop on nothing.
    Guarded([] {
        if (Application* app = Application::Current()) app->DragDrop(nullptr, 0, 0);
    });
    capture_ = nullptr;
    target_ = nullptr;
    if (peer != nullptr && GetCapture() == peer->Hwnd()) ReleaseCapture();
}

bool Pointer::SetCursor(WindowPeer& peer) {
    if (drag_) {
        ::SetCursor(CursorHandle(drag_accepted_ ? kCrDrag : kCrNo));
        return true;
    }
    POINT screen{};
    GetCursorPos(&screen);
    POINT at = peer.FromScreen(screen);
    ui::Control* c = peer.GraphicAt(at.x, at.y);
    if (c == nullptr) c = &peer.Control();
    HCURSOR h = CursorHandle(c->ShownCursor());
    if (h == nullptr) return false;
    ::SetCursor(h);
    return true;
}

void Pointer::SetHover(WindowPeer& peer, ui::Control* graphic) {
    if (graphic == hover_) return;
    ui::Control* old = hover_;
    hover_ = graphic;
    if (old != nullptr) Guarded([&] { old->HoverChanged(false); });
    // Each step checks hover_ again, because a handler may have moved the hover on. HoverChanged
    // runs for both controls before MouseLeave and MouseEnter.
    if (graphic != nullptr && hover_ == graphic) Guarded([&] { graphic->HoverChanged(true); });
    if (old != nullptr) Guarded([&] { old->MouseLeave(); });
    if (graphic != nullptr && hover_ == graphic) {
        Guarded([&] { graphic->MouseEnter(); });
        // Tracks the window so that leaving it also ends the graphic child's hover through Leave.
        TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, peer.Hwnd(), 0};
        TrackMouseEvent(&track);
    }
}

void Pointer::UpdateDrag(POINT screen) {
    Application* app = Application::Current();
    if (app == nullptr || app->DragSource() == nullptr) {
        // A drag whose source has gone ends without a drop.
        drag_ = false;
        return;
    }
    POINT local{};
    ui::Control* c = ControlAt(screen, local);
    drag_accepted_ = app->DragOver(c, local.x, local.y);
    ::SetCursor(CursorHandle(drag_accepted_ ? kCrDrag : kCrNo));
}

void Pointer::EndDrag(POINT screen) {
    WindowPeer* peer = capture_;
    // A final DragOver at the drop point updates acceptance, and it may find the drag already
    // over.
    UpdateDrag(screen);
    drag_ = false;
    capture_ = nullptr;
    target_ = nullptr;
    // The capture is released before the drop handler runs.
    if (peer != nullptr && GetCapture() == peer->Hwnd()) ReleaseCapture();
    Application* app = Application::Current();
    // No drop if the source went away during the last DragOver.
    if (app == nullptr || app->DragSource() == nullptr) return;
    POINT local{};
    ui::Control* c = ControlAt(screen, local);
    app->DragDrop(c, local.x, local.y);
}

void Pointer::Forget(const ui::Control* control) {
    if (hover_ == control) hover_ = nullptr;
    // A cleared target_ is what the checks after each handler detect.
    if (target_ == control) target_ = nullptr;
}

void Pointer::Forget(const WindowPeer* peer) {
    if (capture_ == peer) {
        capture_ = nullptr;
        target_ = nullptr;
        // A peer going away also ends a drag that captured it, with no drop.
        drag_ = false;
    }
    if (hover_window_ == peer) hover_window_ = nullptr;
}

}  // namespace ui::win32
