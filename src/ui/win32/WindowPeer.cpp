/*
 * Keeps one native window for each windowed control and passes events and changes between that
 * window and the core. Create registers the classes once and then makes the window. The peer is
 * found from its window by a window property, by GWLP_USERDATA for our own classes or by subclass
 * data for standard controls, and by control id in the Ids map. Every message goes through
 * GuardedRoute and Route: mouse messages reach Pointer first and focus taken by the user reaches
 * the core, while own-class windows also reflect their children's notifications to those
 * children's peers and paint their graphic children. Core changes arrive through Changed and are
 * applied to the window.
 */
#include "ui/win32/WindowPeer.h"

#include <commctrl.h>
#include <windowsx.h>

#include <map>
#include <stdexcept>
#include <vector>

#include "base/Error.h"
#include "ui/Application.h"
#include "ui/GraphicControl.h"
#include "ui/win32/Gdi.h"
#include "ui/win32/GdiCanvas.h"
#include "ui/win32/Hints.h"
#include "ui/win32/Host.h"
#include "ui/win32/Pointer.h"

namespace ui::win32 {

// These class names are registered by RegisterClasses, and both use OwnProc.
const wchar_t kFormClass[] = L"TvForm";
const wchar_t kContainerClass[] = L"TvControl";

namespace {

// This window property holds the peer, so FromHwnd works for windows of both kinds.
const wchar_t kPeerProp[] = L"TvPeer";

// Control ids of child windows: owner-drawn lists ask their parent by id, also while they are
// being created.
std::map<UINT, WindowPeer*>& Ids() {
    // Each peer is entered here before its window is made, so a WM_MEASUREITEM sent to the parent
    // during creation still finds it.
    static std::map<UINT, WindowPeer*> ids;
    return ids;
}
// The id is incremented before use, so the first id is 1001 and no window ever gets 0, the CtlID
// of menu items. Ids are never reused.
UINT g_next_id = 1000;

}  // namespace

// CS_DBLCLKS is needed for the WM_*DBLCLK messages that Route handles. The redraw styles repaint
// the whole client on each resize.
void WindowPeer::RegisterClasses() {
    static bool done = false;
    if (done) return;
    done = true;
    INITCOMMONCONTROLSEX icc{sizeof icc, ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES | ICC_PROGRESS_CLASS | ICC_TAB_CLASSES};
    InitCommonControlsEx(&icc);
    for (const wchar_t* name : {kFormClass, kContainerClass}) {
        WNDCLASSEXW wc{};
        wc.cbSize = sizeof wc;
        wc.style = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
        wc.lpfnWndProc = &WindowPeer::OwnProc;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        wc.lpszClassName = name;
        RegisterClassExW(&wc);
    }
}

// No window exists yet; Create must follow before any native call does anything.
WindowPeer::WindowPeer(WinControl& control) : control_(control) {}

// Weak references such as Route's alive are told first, so a procedure still on the stack stops
// using this peer. The pointer and host then drop their references, and the window goes last.
WindowPeer::~WindowPeer() {
    AnnounceDestruction();
    Host::Get().Forget(this);
    Pointer::Get().Forget(this);
    Pointer::Get().Forget(&control_);
    RemoveHint(control_);
    if (id_ != 0) Ids().erase(id_);
    DestroyNative();
}

void WindowPeer::Create() {
    RegisterClasses();
    MakeWindow();
}

void WindowPeer::MakeWindow() {
    HWND parent = NativeParent();
    const DWORD style = Style();
    RECT r = NativeBounds();
    // The id is kept across Recreate, so the new window gets the same control id and the same Ids
    // entry.
    if (id_ == 0) {
        id_ = ++g_next_id;
        Ids()[id_] = this;
    }
    // Only child windows take a control id; for a top-level window the same parameter would be
    // read as a menu.
    HMENU menu = (style & WS_CHILD) ? reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id_)) : nullptr;
    {
        // NativeCall marks the creation as ours, so focus moved by it is not reported as the
        // user's.
        Host::NativeCall native;
        // Passing this lets OwnProc attach the peer at WM_NCCREATE, before later creation messages
        // arrive.
        hwnd_ = CreateWindowExW(ExStyle(), WindowClass(), L"", style, r.left, r.top, r.right - r.left, r.bottom - r.top,
                                parent, menu, GetModuleHandleW(nullptr), this);
    }
    if (hwnd_ == nullptr) throw base::Error("Error creating window: " + base::LastSystemErrorText());
    SetPropW(hwnd_, kPeerProp, this);
    // Standard controls get their messages through SubclassProc with subclass id 1; DestroyNative
    // and WM_NCDESTROY remove the same id.
    if (!OwnClass()) SetWindowSubclass(hwnd_, &WindowPeer::SubclassProc, 1, reinterpret_cast<DWORD_PTR>(this));
    ApplyFont();
    const std::string text = control_.Text();
    if (!text.empty()) {
        // The text is set as an echo, so the control's change notification is not reported back to
        // the core.
        echo_ = true;
        SetWindowTextW(hwnd_, Wide(text).c_str());
        echo_ = false;
    }
    AfterCreate();
    UpdateHint(control_, hwnd_);
}

// The peer is unhooked and hwnd_ cleared before DestroyWindow, so messages sent during destruction
// go to the default procedure and not to this peer.
void WindowPeer::DestroyNative() {
    if (hwnd_ == nullptr) return;
    HWND h = hwnd_;
    RemovePropW(h, kPeerProp);
    if (OwnClass())
        SetWindowLongPtrW(h, GWLP_USERDATA, 0);
    else
        RemoveWindowSubclass(h, &WindowPeer::SubclassProc, 1);
    hwnd_ = nullptr;
    Host::NativeCall native;
    DestroyWindow(h);
}

void WindowPeer::Recreate() {
    // Focus is read before the old window is destroyed and is given to the new one afterwards.
    const bool focused = hwnd_ != nullptr && HasFocus();
    DestroyNative();
    MakeWindow();
    // A new window does not keep its place among its siblings, so ApplyZOrder puts it back in the
    // core's order.
    ApplyZOrder();
    if (focused) {
        Host::NativeCall native;
        SetFocus(FocusWindow());
    }
}

WindowPeer* WindowPeer::FromHwnd(HWND hwnd) {
    return hwnd != nullptr ? static_cast<WindowPeer*>(GetPropW(hwnd, kPeerProp)) : nullptr;
}

WindowPeer* WindowPeer::Owning(HWND hwnd) {
    // The walk climbs through parents to the first window with a peer, so the edit part of a combo
    // box maps to the combo box's peer. It stops at the desktop.
    for (HWND h = hwnd; h != nullptr; h = GetAncestor(h, GA_PARENT)) {
        if (WindowPeer* p = FromHwnd(h)) return p;
        if (h == GetDesktopWindow()) break;
    }
    return nullptr;
}

WindowPeer* WindowPeer::Of(const ui::Control& control) { return dynamic_cast<WindowPeer*>(control.GetPeer()); }

WindowPeer* WindowPeer::ParentOf(const ui::Control& control) {
    return control.Parent() != nullptr ? Of(*control.Parent()) : nullptr;
}

DWORD WindowPeer::Style() const {
    DWORD s = WS_CHILD | WS_CLIPSIBLINGS;
    if (control_.Visible()) s |= WS_VISIBLE;
    if (!control_.Enabled()) s |= WS_DISABLED;
    // Own classes paint their whole client, so native children are clipped out of it.
    if (OwnClass()) s |= WS_CLIPCHILDREN;
    return s;
}

RECT WindowPeer::NativeBounds() const {
    return {control_.Left(), control_.Top(), control_.Left() + control_.Width(), control_.Top() + control_.Height()};
}

// For a control with no windowed parent peer this returns null, which makes a top-level window.
HWND WindowPeer::NativeParent() const {
    WindowPeer* p = ParentOf(control_);
    return p != nullptr ? p->Hwnd() : nullptr;
}

COLORREF WindowPeer::BackColor() const { return ToColorRef(control_.Color(), GetSysColor(COLOR_BTNFACE)); }
COLORREF WindowPeer::TextColor() const { return ToColorRef(control_.Font().Color(), GetSysColor(COLOR_WINDOWTEXT)); }

void WindowPeer::ApplyBounds() {
    if (hwnd_ == nullptr) return;
    RECT r = NativeBounds();
    Host::NativeCall native;
    SetWindowPos(hwnd_, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                 SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
}

void WindowPeer::ApplyFont() {
    // Own classes paint their text themselves, so they get no WM_SETFONT; TRUE makes a standard
    // control redraw with the new font.
    if (hwnd_ == nullptr || OwnClass()) return;
    SendMessageW(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(FontHandle(control_.Font())), TRUE);
}

void WindowPeer::ApplyZOrder() {
    if (hwnd_ == nullptr) return;
    Host::NativeCall native;
    if (control_.Parent() == nullptr) {
        SetWindowPos(hwnd_, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        return;
    }
    // Below the next windowed sibling in front of it, or on top.
    const auto& siblings = control_.Parent()->Controls();
    HWND above = HWND_TOP;
    bool found = false;
    for (ui::Control* c : siblings) {
        if (c == &control_) {
            found = true;
            continue;
        }
        if (!found) continue;
        if (WindowPeer* p = Of(*c); p != nullptr && p->Hwnd() != nullptr) {
            above = p->Hwnd();
            break;
        }
    }
    if (above == HWND_TOP) {
        SetWindowPos(hwnd_, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    } else {
        SetWindowPos(hwnd_, above, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
}

// The host calls Refresh later, once the current event is over.
void WindowPeer::MarkDirty() { Host::Get().MarkDirty(this); }

void WindowPeer::Changed(Prop what) {
    // With no window yet, or after it is gone, nothing is applied; MakeWindow reads the current
    // state anyway.
    if (hwnd_ == nullptr) return;
    switch (what) {
        case Prop::Bounds:
            ApplyBounds();
            UpdateHint(control_, hwnd_);
            break;
        case Prop::Visible: {
            Host::NativeCall native;
            // SW_SHOWNA shows the window without activating it.
            ShowWindow(hwnd_, control_.Visible() ? SW_SHOWNA : SW_HIDE);
            break;
        }
        case Prop::Enabled: {
            Host::NativeCall native;
            EnableWindow(hwnd_, control_.Enabled());
            Invalidate();
            break;
        }
        case Prop::Text:
            echo_ = true;
            SetWindowTextW(hwnd_, Wide(control_.Text()).c_str());
            echo_ = false;
            Invalidate();
            break;
        case Prop::Font:
            ApplyFont();
            Invalidate();
            break;
        case Prop::ZOrder: ApplyZOrder(); break;
        case Prop::Hint: UpdateHint(control_, hwnd_); break;
        default: Invalidate(); break;
    }
}

void WindowPeer::Invalidate() {
    // Own classes do not erase, because WM_ERASEBKGND returns 1 and Paint covers the background
    // itself.
    if (hwnd_ != nullptr) InvalidateRect(hwnd_, nullptr, OwnClass() ? FALSE : TRUE);
}

void WindowPeer::InvalidateArea(const RECT& area) {
    if (hwnd_ != nullptr) InvalidateRect(hwnd_, &area, FALSE);
}

POINT WindowPeer::FromScreen(POINT screen) const {
    // Without a window the point is returned unchanged.
    if (hwnd_ != nullptr) ScreenToClient(hwnd_, &screen);
    return screen;
}

bool WindowPeer::HasFocus() const {
    HWND f = GetFocus();
    // Focus counts as here when it is on FocusWindow, on the window, or on any of its descendants.
    return f != nullptr && (f == FocusWindow() || f == hwnd_ || IsChild(hwnd_, f));
}

ui::Control* WindowPeer::GraphicAt(int x, int y) const {
    // Only own classes paint graphic children, so only they can have one under the mouse.
    if (!OwnClass()) return nullptr;
    const auto& children = control_.Controls();
    // Children are searched from last to first, and later ones are painted on top. Right and
    // bottom edges are excluded: a child at Left 10 with Width 20 covers x from 10 to 29.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        ui::Control* c = *it;
        if (dynamic_cast<GraphicControl*>(c) == nullptr || !c->Visible() || !c->Enabled()) continue;
        if (x >= c->Left() && y >= c->Top() && x < c->Left() + c->Width() && y < c->Top() + c->Height()) return c;
    }
    return nullptr;
}

void WindowPeer::FocusArrived() {
    Host::Get().Guard([this] {
        Application* app = Application::Current();
        // The core is moved only when its focus is elsewhere and the control can take focus, so
        // focus that the core itself set is not sent back.
        if (app != nullptr && app->FocusedControl() != &control_ && control_.CanFocus()) control_.SetFocus();
    });
}

LRESULT CALLBACK WindowPeer::OwnProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    // WM_NCCREATE carries the peer; any message before it finds no user data and goes to
    // DefWindowProcW.
    if (msg == WM_NCCREATE) {
        auto* cs = reinterpret_cast<CREATESTRUCTW*>(lp);
        auto* peer = static_cast<WindowPeer*>(cs->lpCreateParams);
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(peer));
        if (peer != nullptr) peer->hwnd_ = hwnd;
    }
    auto* peer = reinterpret_cast<WindowPeer*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (peer == nullptr) return DefWindowProcW(hwnd, msg, wp, lp);
    return peer->GuardedRoute(msg, wp, lp);
}

LRESULT CALLBACK WindowPeer::SubclassProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR /*id*/, DWORD_PTR data) {
    auto* peer = reinterpret_cast<WindowPeer*>(data);
    // A peer whose hwnd_ was cleared or replaced no longer handles this window's messages.
    if (peer == nullptr || peer->hwnd_ != hwnd) return DefSubclassProc(hwnd, msg, wp, lp);
    return peer->GuardedRoute(msg, wp, lp);
}

// No exception may unwind through the system's frames of a window procedure: one that escapes a
// message is kept for the loop to report, as a guarded step's is.
LRESULT WindowPeer::GuardedRoute(UINT msg, WPARAM wp, LPARAM lp) {
    LRESULT result = 0;
    Host::Get().Guard([&] { result = Route(msg, wp, lp); });
    return result;
}

LRESULT WindowPeer::Default(UINT msg, WPARAM wp, LPARAM lp) {
    // The default is the class procedure for own classes and the next subclass procedure for
    // standard controls.
    return OwnClass() ? DefWindowProcW(hwnd_, msg, wp, lp) : DefSubclassProc(hwnd_, msg, wp, lp);
}

LRESULT WindowPeer::Message(UINT msg, WPARAM wp, LPARAM lp) { return Default(msg, wp, lp); }

// The parent receives these notifications and forwards each one to the child's peer. Reflect is
// only used by own-class windows, and a message about the window itself is left alone.
bool WindowPeer::Reflect(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) {
    switch (msg) {
        case WM_COMMAND:
            // WM_COMMAND with lp 0 comes from a menu or accelerator, not from a child, so it is
            // not reflected.
            if (lp != 0)
                if (WindowPeer* p = Owning(reinterpret_cast<HWND>(lp)); p != nullptr && p != this) {
                    const UINT code = HIWORD(wp);
                    Host::Get().Guard([&] { p->Command(code); });
                    result = 0;
                    return true;
                }
            return false;
        case WM_NOTIFY: {
            auto* header = reinterpret_cast<NMHDR*>(lp);
            if (WindowPeer* p = Owning(header->hwndFrom); p != nullptr && p != this) {
                result = 0;
                Host::Get().Guard([&] { result = p->Notify(header); });
                return true;
            }
            return false;
        }
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORLISTBOX:
        case WM_CTLCOLORBTN:
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLORSCROLLBAR:
            if (WindowPeer* p = Owning(reinterpret_cast<HWND>(lp)); p != nullptr && p != this)
                if (HBRUSH b = p->ControlColor(reinterpret_cast<HDC>(wp))) {
                    result = reinterpret_cast<LRESULT>(b);
                    return true;
                }
            return false;
        case WM_DRAWITEM: {
            auto* item = reinterpret_cast<DRAWITEMSTRUCT*>(lp);
            // These are found by CtlID and not by window property, because the property is set
            // only after creation and WM_MEASUREITEM can arrive sooner.
            auto it = Ids().find(item->CtlID);
            if (it == Ids().end() || it->second == this) return false;
            it->second->DrawItem(item);
            result = TRUE;
            return true;
        }
        case WM_MEASUREITEM: {
            auto* item = reinterpret_cast<MEASUREITEMSTRUCT*>(lp);
            auto it = Ids().find(item->CtlID);
            if (it == Ids().end() || it->second == this) return false;
            it->second->MeasureItem(item);
            result = TRUE;
            return true;
        }
        default: return false;
    }
}

LRESULT WindowPeer::Route(UINT msg, WPARAM wp, LPARAM lp) {
    Pointer& pointer = Pointer::Get();
    // The coordinates are meaningful only for mouse messages, but taking them here is harmless for
    // the rest.
    const POINT at{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
    const bool own = OwnClass();
    // A handler the core runs may free the form and with it this peer, while this procedure is
    // still on the stack.
    const Weak<WindowPeer> alive(this);
    switch (msg) {
        case WM_NCDESTROY: {
            HWND h = hwnd_;
            LRESULT r = Default(msg, wp, lp);
            // The default runs first, so the native control sees its last message before being
            // unhooked. The peer stays alive but now has no window.
            RemovePropW(h, kPeerProp);
            if (own)
                SetWindowLongPtrW(h, GWLP_USERDATA, 0);
            else
                RemoveWindowSubclass(h, &WindowPeer::SubclassProc, 1);
            hwnd_ = nullptr;
            pointer.Forget(this);
            return r;
        }
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
        case WM_RBUTTONDOWN:
        case WM_RBUTTONDBLCLK:
        case WM_MBUTTONDOWN:
        case WM_MBUTTONDBLCLK: {
            const MouseButton button = (msg == WM_LBUTTONDOWN || msg == WM_LBUTTONDBLCLK)   ? MouseButton::Left
                                       : (msg == WM_RBUTTONDOWN || msg == WM_RBUTTONDBLCLK) ? MouseButton::Right
                                                                                            : MouseButton::Middle;
            const bool dbl = msg == WM_LBUTTONDBLCLK || msg == WM_RBUTTONDBLCLK || msg == WM_MBUTTONDBLCLK;
            // The graphic child is checked before Down, since Down can run core handlers that
            // change the children.
            const bool on_graphic = GraphicAt(at.x, at.y) != nullptr;
            // The pointer may swallow the press, or a handler may free the peer or its window; in
            // each of these cases nothing more is done.
            if (pointer.Down(*this, button, wp, at, dbl) || !alive || hwnd_ == nullptr) return 0;
            if (own) {
                // Own classes never pass presses on; only a left press on the window itself, not
                // on a graphic child, becomes Pressed.
                if (button == MouseButton::Left && !on_graphic) Host::Get().Guard([&] { Pressed(at); });
                return 0;
            }
            break;
        }
        case WM_MOUSEMOVE:
            pointer.Move(*this, wp, at);
            if (own || !alive) return 0;
            break;
        case WM_LBUTTONUP:
        case WM_RBUTTONUP:
        case WM_MBUTTONUP: {
            const MouseButton button = msg == WM_LBUTTONUP   ? MouseButton::Left
                                       : msg == WM_RBUTTONUP ? MouseButton::Right
                                                             : MouseButton::Middle;
            if (pointer.Up(*this, button, wp, at) || own || !alive || hwnd_ == nullptr) return 0;
            break;
        }
        case WM_MOUSELEAVE:
            pointer.Leave(*this);
            if (!alive) return 0;
            break;
        case WM_CAPTURECHANGED:
            // lp is the window that gains capture, so the pointer hears of a loss only when
            // another window takes it.
            if (reinterpret_cast<HWND>(lp) != hwnd_) pointer.CaptureLost(*this);
            if (!alive) return 0;
            break;
        case WM_SETCURSOR:
            // This applies only over this window's own client area; returning TRUE stops the
            // default procedure from putting the class cursor back.
            if (reinterpret_cast<HWND>(wp) == hwnd_ && LOWORD(lp) == HTCLIENT && pointer.SetCursor(*this)) return TRUE;
            break;
        case WM_SETFOCUS:
            // Only focus the user moved to a standard control is reported. The default runs first,
            // so the native control already has focus when the core hears of it.
            if (!own && !Host::Get().InNativeCall()) {
                LRESULT r = Default(msg, wp, lp);
                FocusArrived();
                return r;
            }
            break;
        default: break;
    }
    if (own) {
        LRESULT result = 0;
        if (Reflect(msg, wp, lp, result)) return result;
        switch (msg) {
            case WM_PAINT: Paint(); return 0;
            // Returning 1 reports the background as erased without painting it.
            case WM_ERASEBKGND: return 1;
            case WM_PRINTCLIENT: {
                RECT client;
                GetClientRect(hwnd_, &client);
                // Printing draws the whole client at once into the given DC, without BeginPaint.
                PaintBackground(reinterpret_cast<HDC>(wp), client);
                PaintGraphics(reinterpret_cast<HDC>(wp), client);
                return 0;
            }
            default: break;
        }
    }
    return Message(msg, wp, lp);
}

void WindowPeer::Paint() {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd_, &ps);
    // An empty update area skips painting, but EndPaint still runs.
    if (!IsRectEmpty(&ps.rcPaint)) {
        RECT client;
        GetClientRect(hwnd_, &client);
        // EndPaint must come whatever the painting throws, or the window is never valid again.
        Host::Get().Guard([&] {
            BufferedPaint buffer(dc, ps.rcPaint);
            // The background is given the full client rectangle, and graphics are limited to the
            // update area.
            PaintBackground(buffer.Dc(), client);
            PaintGraphics(buffer.Dc(), ps.rcPaint);
        });
    }
    EndPaint(hwnd_, &ps);
}

void WindowPeer::PaintGraphics(HDC dc, const RECT& update) {
    // Children are painted in list order, so later ones cover earlier ones. Disabled children are
    // painted too; only invisible ones are skipped.
    for (ui::Control* c : control_.Controls()) {
        auto* g = dynamic_cast<GraphicControl*>(c);
        if (g == nullptr || !g->Visible()) continue;
        RECT r{c->Left(), c->Top(), c->Left() + c->Width(), c->Top() + c->Height()}, common;
        if (!IntersectRect(&common, &r, &update)) continue;
        // SaveDC and RestoreDC undo each child's clip and origin before the next child is painted.
        const int saved = SaveDC(dc);
        IntersectClipRect(dc, r.left, r.top, r.right, r.bottom);
        POINT org{};
        GetWindowOrgEx(dc, &org);
        // The origin is shifted so the child paints in its own coordinates: for a child at (10,
        // 20) with the origin at (0, 0), the origin becomes (-10, -20), and the child's point (0,
        // 0) lands at (10, 20).
        SetWindowOrgEx(dc, org.x - c->Left(), org.y - c->Top(), nullptr);
        GdiCanvas canvas(dc);
        g->Paint(canvas);
        RestoreDC(dc, saved);
    }
}

}  // namespace ui::win32
