#include "ui/win32/Pointer.h"

#include "ui/Application.h"
#include "ui/CustomEdit.h"
#include "ui/GraphicControl.h"
#include "ui/SpeedButton.h"
#include "ui/Splitter.h"
#include "ui/win32/Host.h"

namespace ui::win32 {

namespace {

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

bool Vertical(const Splitter& s) { return s.Align() == AlignMode::Top || s.Align() == AlignMode::Bottom; }

// A point of `peer`'s client area in the coordinates of `target` (the peer's control or one of
// its graphic children).
POINT LocalTo(const WindowPeer& peer, const ui::Control* target, POINT at) {
    if (target != &peer.Control() && target->Parent() == &peer.Control()) {
        at.x -= target->Left();
        at.y -= target->Top();
    }
    return at;
}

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
        default: return nullptr;
    }
    return LoadCursorW(nullptr, id);
}

ui::Control* Pointer::ControlAt(POINT screen, POINT& local) {
    WindowPeer* peer = WindowPeer::Owning(WindowFromPoint(screen));
    if (peer == nullptr) return nullptr;
    POINT at = peer->FromScreen(screen);
    ui::Control* c = peer->GraphicAt(at.x, at.y);
    if (c == nullptr) c = &peer->Control();
    local = LocalTo(*peer, c, at);
    return c;
}

void Pointer::InvalidateGraphic(const ui::Control* control) {
    if (control == nullptr) return;
    if (WindowPeer* p = WindowPeer::ParentOf(*control))
        p->InvalidateArea({control->Left(), control->Top(), control->Left() + control->Width(),
                           control->Top() + control->Height()});
}

bool Pointer::Down(WindowPeer& peer, MouseButton button, WPARAM keys, POINT at, bool doubleClick) {
    ui::Control* target = peer.GraphicAt(at.x, at.y);
    const bool graphic = target != nullptr;
    if (!graphic) target = &peer.Control();
    auto* speed = dynamic_cast<SpeedButton*>(target);
    capture_ = &peer;
    target_ = target;
    button_ = button;
    // The class library clicks its own painted controls (and edits) on a release inside them;
    // the standard buttons and lists click through their notifications instead.
    const bool self_painted = graphic || peer.SelfPainted();
    clickable_ = button == MouseButton::Left && (!doubleClick || speed != nullptr) &&
                 (self_painted || dynamic_cast<CustomEdit*>(target) != nullptr);
    if (self_painted) SetCapture(peer.Hwnd());
    const POINT local = LocalTo(peer, target, at);
    const ShiftState shift = ShiftFrom(keys, doubleClick);
    Guarded([&] {
        if (doubleClick && speed == nullptr) target->DblClick();
        if (target_ == target) target->MouseDown(button, shift, local.x, local.y);
    });
    if (target_ != target) return false;  // the handler freed it
    Application* app = Application::Current();
    if (app != nullptr && app->DragSource() != nullptr) {
        drag_ = true;
        clickable_ = false;
        SetCapture(peer.Hwnd());
        POINT screen = at;
        ClientToScreen(peer.Hwnd(), &screen);
        Guarded([&] { UpdateDrag(screen); });
        return true;
    }
    if (speed != nullptr && button == MouseButton::Left && speed->Enabled()) {
        pressed_ = speed;
        inside_ = true;
        InvalidateGraphic(speed);
    }
    if (auto* split = dynamic_cast<Splitter*>(target); split != nullptr && button == MouseButton::Left) {
        splitter_ = split;
        POINT screen = at;
        ClientToScreen(peer.Hwnd(), &screen);
        split_last_ = Vertical(*split) ? screen.y : screen.x;
    }
    return false;
}

void Pointer::Move(WindowPeer& peer, WPARAM keys, POINT at) {
    POINT screen = at;
    ClientToScreen(peer.Hwnd(), &screen);
    const ShiftState shift = ShiftFrom(keys, false);
    if (drag_) {
        Guarded([&] { UpdateDrag(screen); });
        return;
    }
    if (splitter_ != nullptr) {
        Splitter* s = splitter_;
        const bool vertical = Vertical(*s);
        const int pos = vertical ? screen.y : screen.x;
        const int delta = pos - split_last_;
        if (delta != 0) {
            const int before = vertical ? s->Top() : s->Left();
            Guarded([&] { s->MoveBy(delta); });
            if (splitter_ == s) split_last_ += (vertical ? s->Top() : s->Left()) - before;
        }
        return;
    }
    if (capture_ == &peer && target_ != nullptr) {
        ui::Control* target = target_;
        const POINT local = LocalTo(peer, target, at);
        if (pressed_ == target) {
            const bool inside = Inside(target, local);
            if (inside != inside_) {
                inside_ = inside;
                InvalidateGraphic(target);
            }
        }
        Guarded([&] { target->MouseMove(shift, local.x, local.y); });
        return;
    }
    if (hover_window_ != &peer) {
        WindowPeer* old = hover_window_;
        hover_window_ = &peer;
        if (old != nullptr) Guarded([&] { old->Control().MouseLeave(); });
        if (hover_window_ == &peer) Guarded([&] { peer.Control().MouseEnter(); });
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
    if (splitter_ != nullptr) {
        splitter_ = nullptr;
        target_ = nullptr;
        capture_ = nullptr;
        if (GetCapture() == peer.Hwnd()) ReleaseCapture();
        return false;
    }
    ui::Control* target = capture_ == &peer ? target_ : nullptr;
    if (target == nullptr) {
        target = peer.GraphicAt(at.x, at.y);
        if (target == nullptr) target = &peer.Control();
    }
    const POINT local = LocalTo(peer, target, at);
    bool click = clickable_ && button == MouseButton::Left && button_ == button && target_ == target &&
                 Inside(target, local);
    const bool speed = dynamic_cast<SpeedButton*>(target) != nullptr;
    if (pressed_ != nullptr) {
        InvalidateGraphic(pressed_);
        pressed_ = nullptr;
    }
    target_ = nullptr;
    capture_ = nullptr;
    clickable_ = false;
    if (peer.SelfPainted() && GetCapture() == peer.Hwnd()) ReleaseCapture();
    const ShiftState shift = ShiftFrom(keys, false);
    // The class library's speed button reports the release before its click; other controls click first.
    target_ = target;
    Guarded([&] {
        if (click && !speed) target->Click();
        if (target_ == target) target->MouseUp(button, shift, local.x, local.y);
        if (click && speed && target_ == target) target->Click();
    });
    target_ = nullptr;
    return false;
}

void Pointer::Leave(WindowPeer& peer) {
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
        Guarded([] {
            if (Application* app = Application::Current()) app->DragDrop(nullptr, 0, 0);
        });
    }
    if (pressed_ != nullptr) InvalidateGraphic(pressed_);
    pressed_ = nullptr;
    splitter_ = nullptr;
    target_ = nullptr;
    capture_ = nullptr;
    clickable_ = false;
}

void Pointer::CancelDrag() {
    if (!drag_) return;
    WindowPeer* peer = capture_;
    drag_ = false;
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
    ui::Cursor cursor = c->Cursor();
    if (auto* s = dynamic_cast<Splitter*>(c); s != nullptr && cursor == -14 && Vertical(*s)) cursor = -15;
    HCURSOR h = CursorHandle(cursor);
    if (h == nullptr) return false;
    ::SetCursor(h);
    return true;
}

GraphicState Pointer::StateOf(const ui::Control* control) const {
    GraphicState s;
    s.hot = control == hover_;
    s.pressed = control == pressed_ && inside_;
    return s;
}

void Pointer::SetHover(WindowPeer& peer, ui::Control* graphic) {
    if (graphic == hover_) return;
    ui::Control* old = hover_;
    hover_ = graphic;
    InvalidateGraphic(old);
    InvalidateGraphic(graphic);
    if (old != nullptr) Guarded([&] { old->MouseLeave(); });
    if (graphic != nullptr && hover_ == graphic) {
        Guarded([&] { graphic->MouseEnter(); });
        TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, peer.Hwnd(), 0};
        TrackMouseEvent(&track);
    }
}

void Pointer::UpdateDrag(POINT screen) {
    Application* app = Application::Current();
    if (app == nullptr || app->DragSource() == nullptr) {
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
    UpdateDrag(screen);
    drag_ = false;
    capture_ = nullptr;
    target_ = nullptr;
    if (peer != nullptr && GetCapture() == peer->Hwnd()) ReleaseCapture();
    Application* app = Application::Current();
    if (app == nullptr || app->DragSource() == nullptr) return;
    POINT local{};
    ui::Control* c = ControlAt(screen, local);
    app->DragDrop(c, local.x, local.y);
}

void Pointer::Forget(const ui::Control* control) {
    if (hover_ == control) hover_ = nullptr;
    if (target_ == control) target_ = nullptr;
    if (pressed_ == control) pressed_ = nullptr;
    if (splitter_ == control) splitter_ = nullptr;
}

void Pointer::Forget(const WindowPeer* peer) {
    if (capture_ == peer) {
        capture_ = nullptr;
        target_ = nullptr;
        pressed_ = nullptr;
        splitter_ = nullptr;
        drag_ = false;
    }
    if (hover_window_ == peer) hover_window_ = nullptr;
}

}  // namespace ui::win32
