/*
 * Maps a Form to a native window and keeps the two in step. Style and ExStyle turn the form's
 * border style and border icons into window styles. NativeBounds grows the core's client size by
 * the frame those styles add, and NativeParent gives a top-level form the main form's window as
 * its owner. Changed pushes core changes out, while Message carries user actions back: closing,
 * activation, and moves or resizes. Calls the peer makes itself run inside Host::NativeCall, and
 * the handlers check InNativeCall so that they do not read the resulting WM_ACTIVATE or
 * WM_WINDOWPOSCHANGED back as user actions.
 */
#include "ui/win32/FormPeer.h"

#include "ui/Application.h"
#include "ui/win32/Gdi.h"
#include "ui/win32/Host.h"

namespace ui::win32 {

FormPeer::FormPeer(Form& form) : ContainerPeer(form), form_(form) {}

// For example, Single with BorderIcons lacking kMaximize gives a caption, a system menu and a
// minimize box. If kSystemMenu is missing, all three buttons are removed, whatever the other bits
// say.
DWORD FormPeer::Style() const {
    DWORD s = WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
    switch (form_.BorderStyle()) {
        // A borderless top-level form is a popup; as a child it gets no frame bits at all.
        case FormBorderStyle::None: s |= TopLevel() ? WS_POPUP : 0; break;
        case FormBorderStyle::Single: s |= WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX; break;
        case FormBorderStyle::Sizeable: s |= WS_OVERLAPPEDWINDOW; break;
        case FormBorderStyle::Dialog: s |= WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | (TopLevel() ? WS_POPUP : 0); break;
        case FormBorderStyle::ToolWindow: s |= WS_CAPTION | WS_SYSMENU; break;
        case FormBorderStyle::SizeToolWin: s |= WS_CAPTION | WS_SYSMENU | WS_THICKFRAME; break;
    }
    const unsigned icons = form_.BorderIcons();
    if ((icons & kSystemMenu) == 0) s &= ~static_cast<DWORD>(WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX);
    if ((icons & kMinimize) == 0) s &= ~static_cast<DWORD>(WS_MINIMIZEBOX);
    if ((icons & kMaximize) == 0) s &= ~static_cast<DWORD>(WS_MAXIMIZEBOX);
    // A form placed in a panel is a child window, and its visibility becomes part of its creation
    // style.
    if (!TopLevel()) {
        s |= WS_CHILD;
        if (form_.Visible()) s |= WS_VISIBLE;
    }
    if (!form_.Enabled()) s |= WS_DISABLED;
    return s;
}

DWORD FormPeer::ExStyle() const {
    switch (form_.BorderStyle()) {
        case FormBorderStyle::Dialog: return WS_EX_DLGMODALFRAME;
        case FormBorderStyle::ToolWindow:
        case FormBorderStyle::SizeToolWin: return WS_EX_TOOLWINDOW;
        default: return 0;
    }
}

// For example, a 300x200 client with a frame adding 16 across and 39 down gives a 316x239 window
// at the form's Left and Top.
RECT FormPeer::NativeBounds() const {
    RECT frame{0, 0, form_.ClientWidth(), form_.ClientHeight()};
    AdjustWindowRectEx(&frame, Style(), FALSE, ExStyle());
    const int w = frame.right - frame.left, h = frame.bottom - frame.top;
    return {form_.Left(), form_.Top(), form_.Left() + w, form_.Top() + h};
}

// Top-level forms other than the main form are owned by the main form's window. The main form
// itself, or any form created while there is no main form or its window does not exist yet, has no
// owner.
HWND FormPeer::NativeParent() const {
    if (!TopLevel()) return ContainerPeer::NativeParent();
    Application* app = Application::Current();
    Form* main = app != nullptr ? app->MainForm() : nullptr;
    if (main == nullptr || main == &form_) return nullptr;
    WindowPeer* p = Of(*main);
    return p != nullptr ? p->Hwnd() : nullptr;
}

void FormPeer::ApplyStyle() {
    if (hwnd_ == nullptr) return;
    Host::NativeCall native;
    DWORD style = Style();
    // SetWindowLongPtrW replaces the whole style, so the window's current visibility is carried
    // over; Style sets WS_VISIBLE only for child forms.
    if (IsWindowVisible(hwnd_)) style |= WS_VISIBLE;
    SetWindowLongPtrW(hwnd_, GWL_STYLE, static_cast<LONG_PTR>(style));
    SetWindowLongPtrW(hwnd_, GWL_EXSTYLE, static_cast<LONG_PTR>(ExStyle()));
    // The new frame takes effect only with SWP_FRAMECHANGED. ApplyBounds follows because the
    // frame's thickness may have changed with the style.
    SetWindowPos(hwnd_, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    ApplyBounds();
}

void FormPeer::Changed(Prop what) {
    if (hwnd_ == nullptr) return;
    switch (what) {
        case Prop::Visible: {
            Host::NativeCall native;
            if (!form_.Visible())
                ShowWindow(hwnd_, SW_HIDE);
            else
                ShowWindow(hwnd_, TopLevel() ? SW_SHOW : SW_SHOWNA);
            break;
        }
        case Prop::Border: ApplyStyle(); break;
        case Prop::WindowState: ApplyBounds(); break;
        case Prop::Text:
            // echo_ marks the caption change as the peer's own, for handlers that check it.
            echo_ = true;
            SetWindowTextW(hwnd_, Wide(form_.Text()).c_str());
            echo_ = false;
            break;
        default: ContainerPeer::Changed(what); break;
    }
}

void FormPeer::PaintBackground(HDC dc, const RECT& client) { FillSolid(dc, client, BackColor()); }

void FormPeer::TakeNativeBounds() {
    RECT window{}, client{};
    GetWindowRect(hwnd_, &window);
    GetClientRect(hwnd_, &client);
    // The frame size comes from the core's own sizes, and the native client size is added to it.
    // For example, a core size of 316x239 with a 300x200 client, and a native client of 400x300,
    // gives 416x339.
    const int frame_w = form_.Width() - form_.ClientWidth(), frame_h = form_.Height() - form_.ClientHeight();
    const int w = client.right + frame_w, h = client.bottom + frame_h;
    // Only a real change is written, so bounds that already match the core raise nothing in the
    // core.
    if (window.left != form_.Left() || window.top != form_.Top() || w != form_.Width() || h != form_.Height())
        Host::Get().Guard([&] { form_.SetBounds(window.left, window.top, w, h); });
}

LRESULT FormPeer::Message(UINT msg, WPARAM wp, LPARAM lp) {
    Host& host = Host::Get();
    switch (msg) {
        case WM_CLOSE:
            host.Guard([this] { form_.Close(); });
            // Returning 0 keeps the default handling from destroying the window; whether the form
            // closes is up to the core.
            return 0;
        case WM_ACTIVATE:
            // The user activated the window (click, keyboard): the core's active form follows.
            if (LOWORD(wp) != WA_INACTIVE && !host.InNativeCall() && TopLevel()) {
                // alive is checked after the core has run, and the base handler is skipped when it
                // reports the peer gone.
                const Weak<WindowPeer> alive(this);
                host.Guard([this] {
                    Application* app = Application::Current();
                    // This check keeps a form the core already treats as active, or a hidden form,
                    // from being brought forward again.
                    if (app != nullptr && app->ActiveForm() != &form_ && form_.Visible()) form_.BringToFront();
                });
                if (!alive) return 0;
            }
            break;
        case WM_WINDOWPOSCHANGED: {
            auto* pos = reinterpret_cast<WINDOWPOS*>(lp);
            // Only real moves or resizes count. A minimized window is skipped, because its
            // rectangle then does not describe the form's normal bounds.
            if (TopLevel() && !host.InNativeCall() && (pos->flags & (SWP_NOSIZE | SWP_NOMOVE)) != (SWP_NOSIZE | SWP_NOMOVE) &&
                !IsIconic(hwnd_))
                TakeNativeBounds();
            break;
        }
        default: break;
    }
    return ContainerPeer::Message(msg, wp, lp);
}

}  // namespace ui::win32
