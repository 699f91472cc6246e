#pragma once
#include <windows.h>

#include <memory>

#include "ui/Backend.h"
#include "ui/Weak.h"
#include "ui/WinControl.h"

namespace ui::win32 {

// The mirror of a windowed control: one native window, either of our own class (forms, panels,
// group boxes, pages: they paint themselves and their graphic children) or a standard control
// subclassed so that its messages reach the core.
class WindowPeer : public Peer, public Weakable {
public:
    explicit WindowPeer(WinControl& control);
    ~WindowPeer() override;

    // Makes the window; runs once, right after construction.
    void Create();
    HWND Hwnd() const { return hwnd_; }
    WinControl& Control() const { return control_; }
    // A window of our own class, which paints itself and its graphic children.
    bool SelfPainted() const { return OwnClass(); }

    // The peer of a window; Owning also looks at its ancestors (the parts of a combo box).
    static WindowPeer* FromHwnd(HWND hwnd);
    static WindowPeer* Owning(HWND hwnd);
    static WindowPeer* Of(const ui::Control& control);
    static WindowPeer* ParentOf(const ui::Control& control);
    // Registers our window classes and the common controls once.
    static void RegisterClasses();

    void Changed(Prop what) override;
    void Invalidate() override;
    // Work deferred until the event that asked for it is over (lists changed in place).
    virtual void Refresh() {}

    // Keyboard: the window that takes the focus, and whether it has it.
    virtual HWND FocusWindow() const { return hwnd_; }
    bool HasFocus() const;
    // Where a key message goes: to the core only (which then types into the control), to the
    // core and then to the native control (a button's space bar), or to the native control only
    // (a dropped-down list).
    enum class KeyRoute { Core, CoreThenNative, Native };
    virtual KeyRoute RouteKey(UINT /*msg*/, WPARAM /*key*/) const { return KeyRoute::Core; }
    // The control's own part of a key the core has had (clipboard keys of edits, the drop-down
    // key of combo boxes); true when it used the key.
    virtual bool AfterKey(WPARAM /*key*/, ShiftState /*shift*/) { return false; }

    // Graphic children: the topmost enabled visible one at a point of the client area, and the
    // look to paint one in.
    ui::Control* GraphicAt(int x, int y) const;
    void InvalidateArea(const RECT& area);
    // Client coordinates of a point given in screen coordinates.
    POINT FromScreen(POINT screen) const;

protected:
    virtual const wchar_t* WindowClass() const = 0;
    // Own class (painted here) or a standard control.
    virtual bool OwnClass() const { return false; }
    virtual DWORD Style() const;
    virtual DWORD ExStyle() const { return 0; }
    // The native window's rectangle in its parent (or on the screen), and its parent (owner).
    virtual RECT NativeBounds() const;
    virtual HWND NativeParent() const;
    // Native state right after the window was made.
    virtual void AfterCreate() {}
    virtual LRESULT Message(UINT msg, WPARAM wp, LPARAM lp);
    LRESULT Default(UINT msg, WPARAM wp, LPARAM lp);
    // Reflected from the parent: WM_COMMAND, WM_NOTIFY, WM_CTLCOLOR*, owner drawing.
    virtual void Command(UINT /*code*/) {}
    virtual LRESULT Notify(NMHDR* /*header*/) { return 0; }
    virtual HBRUSH ControlColor(HDC /*dc*/) { return nullptr; }
    virtual void DrawItem(DRAWITEMSTRUCT* /*item*/) {}
    virtual void MeasureItem(MEASUREITEMSTRUCT* /*item*/) {}
    // Own classes: background and frame.
    virtual void PaintBackground(HDC /*dc*/, const RECT& /*client*/) {}
    // The native window took the focus on the user's doing.
    virtual void FocusArrived();
    // Own classes: the left button went down on the window itself (not on a graphic child).
    virtual void Pressed(POINT /*at*/) {}

    void ApplyBounds();
    void ApplyFont();
    void ApplyZOrder();
    // A new window with the current styles, for properties a window cannot change.
    void Recreate();
    void MarkDirty();
    COLORREF BackColor() const;
    COLORREF TextColor() const;

    WinControl& control_;
    HWND hwnd_ = nullptr;
    UINT id_ = 0;
    // Set while the peer itself changes the native control: its notifications are echoes.
    bool echo_ = false;

private:
    static LRESULT CALLBACK OwnProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
    static LRESULT CALLBACK SubclassProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR id, DWORD_PTR data);
    LRESULT Route(UINT msg, WPARAM wp, LPARAM lp);
    LRESULT GuardedRoute(UINT msg, WPARAM wp, LPARAM lp);
    bool Reflect(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result);
    void Paint();
    void PaintGraphics(HDC dc, const RECT& update);
    void MakeWindow();
    void DestroyNative();
};

extern const wchar_t kFormClass[];
extern const wchar_t kContainerClass[];

}  // namespace ui::win32
