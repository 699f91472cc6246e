#pragma once
#include <memory>
#include <string>

#include "ui/Backend.h"
#include "ui/Component.h"
#include "ui/Events.h"
#include "ui/Font.h"
#include "ui/Types.h"

namespace ui {

class Form;
class WinControl;

// Anything placed in a parent: bounds, alignment, visibility, text, colour, font, hints, mouse
// and drag events. Every setter compares, stores, forwards to the peer when there is one, and
// invalidates.
class Control : public Component {
public:
    Control();
    ~Control() override;

    // The kind a backend makes a peer for: it keeps one peer maker per kind. A class with a peer
    // of its own names its kind; the others have their base's.
    virtual const char* PeerKind() const { return "Control"; }

    WinControl* Parent() const { return parent_; }
    // The control leaves its old parent's list and joins the new one at the front of the z-order.
    virtual void SetParent(WinControl* parent);
    // The innermost form that contains the control (not the control itself).
    Form* ParentForm() const;
    // The outermost form above the control, or the control itself if it is a parentless form.
    Form* TopForm() const;

    int Left() const { return left_; }
    int Top() const { return top_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    void SetLeft(int v) { SetBounds(v, top_, width_, height_); }
    void SetTop(int v) { SetBounds(left_, v, width_, height_); }
    void SetWidth(int v) { SetBounds(left_, top_, v, height_); }
    void SetHeight(int v) { SetBounds(left_, top_, width_, v); }
    virtual void SetBounds(int left, int top, int width, int height);
    Rect BoundsRect() const { return {left_, top_, left_ + width_, top_ + height_}; }
    // The area children and text use, in the control's own coordinates.
    virtual int ClientWidth() const { return width_; }
    virtual int ClientHeight() const { return height_; }
    Rect ClientRect() const { return {0, 0, ClientWidth(), ClientHeight()}; }

    // An aligned control is placed along its side of the parent's client area. Setting Align
    // puts it after the controls already aligned to that side; their order is their position
    // along the side, so setting Top / Left afterwards moves it within the stack.
    AlignMode Align() const { return align_; }
    void SetAlign(AlignMode align);

    bool Visible() const { return visible_; }
    virtual void SetVisible(bool visible);
    virtual void Show() { SetVisible(true); }
    virtual void Hide() { SetVisible(false); }
    // Visible, and so is every parent up to a visible form.
    bool Showing() const;

    bool Enabled() const { return enabled_; }
    virtual void SetEnabled(bool enabled);
    // Enabled, and so is every parent.
    bool EnabledInChain() const;

    // Caption and Text are one property, as in the class library.
    virtual std::string Text() const { return text_; }
    virtual void SetText(std::string text);
    std::string Caption() const { return Text(); }
    void SetCaption(std::string caption) { SetText(std::move(caption)); }

    // With ParentColor the control shows its parent's colour; setting a colour clears it.
    ui::Color Color() const;
    void SetColor(ui::Color color);
    bool ParentColor() const { return parent_color_; }
    void SetParentColor(bool on);

    // The font object; changing it clears ParentFont. With ParentFont the control follows the
    // parent's font.
    ui::Font& Font() { return font_; }
    const ui::Font& Font() const { return font_; }
    void SetFont(const ui::Font& font) { font_ = font; }
    bool ParentFont() const { return parent_font_; }
    void SetParentFont(bool on);

    const std::string& Hint() const { return hint_; }
    void SetHint(std::string hint);
    bool ShowHint() const;
    void SetShowHint(bool on);
    bool ParentShowHint() const { return parent_show_hint_; }
    void SetParentShowHint(bool on);

    int Tag() const { return tag_; }
    void SetTag(int tag) { tag_ = tag; }
    ui::Cursor Cursor() const { return cursor_; }
    void SetCursor(ui::Cursor cursor);

    ui::DragMode DragMode() const { return drag_mode_; }
    void SetDragMode(ui::DragMode mode) { drag_mode_ = mode; }

    // Z-order within the parent.
    void BringToFront();
    void SendToBack();

    void Invalidate();
    void Repaint() { Invalidate(); }

    // The user-like click: nothing on a control that is hidden or disabled (its own flags);
    // otherwise one dispatched event running OnClick.
    virtual void Click();
    void DblClick();
    // Mouse input as the backend (or a test) delivers it, in the control's coordinates.
    void MouseDown(MouseButton button, ShiftState shift, int x, int y);
    void MouseMove(ShiftState shift, int x, int y);
    void MouseUp(MouseButton button, ShiftState shift, int x, int y);
    void MouseEnter();
    void MouseLeave();

    // ---- The class library's pointer and dialog rules, asked by the backend ----
    // A left release inside the control, after a press on it, clicks it.
    virtual bool ClicksOnRelease() const { return false; }
    // A double click is one more click (no DblClick).
    virtual bool DoubleClickIsClick() const { return false; }
    // The release is reported before the click; other controls click first.
    virtual bool ReleaseBeforeClick() const { return false; }
    // A press on the control (after OnMouseDown), the pointer moving while it is held, its
    // release, and its loss (the capture went elsewhere). True from PressMove and PressEnd when
    // the control used the move or the release itself: no mouse events then.
    virtual void PressBegin(MouseButton /*button*/, int /*x*/, int /*y*/) {}
    virtual bool PressMove(int /*x*/, int /*y*/) { return false; }
    virtual bool PressEnd() { return false; }
    virtual void PressCancel() {}
    // The pointer came over the control or left it.
    virtual void HoverChanged(bool /*over*/) {}
    // The cursor shown over the control.
    virtual ui::Cursor ShownCursor() const { return cursor_; }
    // Alt+letter (or the letter where the focus takes no characters) clicks a control whose
    // caption has it as its accelerator.
    virtual bool HasAccelerator(char /*letter*/) const { return false; }
    // Enter or Esc clicks a control that answers it: the focused one first, then any in the form.
    virtual bool AnswersDialogKey(KeyCode /*key*/, bool /*focused*/) const { return false; }

    // Drag and drop: this control becomes the dragged source (OnStartDrag runs).
    void BeginDrag();
    bool Dragging() const;
    // Ends a drag of this control: dropped on the target it was last over when `drop`, else
    // cancelled.
    void EndDrag(bool drop);

    Peer* GetPeer() const { return peer_.get(); }
    // Creates the peer (parents first) if the backend mirrors this control; children follow.
    virtual void CreatePeers();
    virtual void DestroyPeers();

    NotifyEvent OnClick;
    NotifyEvent OnDblClick;
    NotifyEvent OnResize;
    MouseEvent OnMouseDown;
    MouseMoveEvent OnMouseMove;
    MouseEvent OnMouseUp;
    NotifyEvent OnMouseEnter;
    NotifyEvent OnMouseLeave;
    NotifyEvent OnStartDrag;
    DragOverEvent OnDragOver;
    DragDropEvent OnDragDrop;
    EndDragEvent OnEndDrag;

protected:
    void Changed(Prop what);
    // Runs a handler as (part of) a dispatched event.
    template <class F, class... A>
    void Fire(const F& handler, A&&... args) {
        if (handler) FireImpl([&] { handler(std::forward<A>(args)...); });
    }
    static void FireImpl(const std::function<void()>& call);

    // Hooks for kinds that react to their own changes.
    virtual void BoundsChanged(bool resized);
    virtual void VisibleChanged() {}
    virtual void EnabledChanged() {}
    virtual void TextChanged() {}
    virtual void FontChanged() {}
    // Asked after a property that affects the natural size changed (labels, images).
    virtual void AdjustSize() {}

    // The colour shown changed (own colour, ParentColor, or the parent's colour).
    virtual void EffectiveColorChanged();
    // The parent's font changed.
    virtual void ParentFontChanged();
    void SetFontFromParent(const ui::Font& font);

    // Bounds set without telling the parent to lay out again (used by layouts).
    void SetBoundsQuiet(int left, int top, int width, int height);
    // The flag alone, without events (forms start hidden; a form whose parent dies is hidden).
    void SetVisibleQuiet(bool visible) { visible_ = visible; }

    std::string text_;

public:
    // ---- What a parent tells its children, and the application a form; only they can make
    // a Key ----
    class Key {
        friend class WinControl;
        friend class Application;
        Key() = default;
    };
    void Changed(Prop what, Key) { Changed(what); }
    // The parent lays its aligned children out, and passes its colour and font on.
    void SetBoundsQuiet(int left, int top, int width, int height, Key) { SetBoundsQuiet(left, top, width, height); }
    void EffectiveColorChanged(Key) { EffectiveColorChanged(); }
    void ParentFontChanged(Key) { ParentFontChanged(); }
    // The parent goes while the child stays: the child has none now.
    void Orphan(Key) { parent_ = nullptr; }

private:

    WinControl* parent_ = nullptr;
    int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
    AlignMode align_ = AlignMode::None;
    bool visible_ = true;
    bool enabled_ = true;
    ui::Color color_ = kBtnFace;
    bool parent_color_ = true;
    ui::Font font_;
    bool parent_font_ = true;
    bool font_from_parent_ = false;  // the font is being copied from the parent, not set by the program
    std::string hint_;
    bool show_hint_ = false;
    bool parent_show_hint_ = true;
    int tag_ = 0;
    ui::Cursor cursor_ = kCrDefault;
    ui::DragMode drag_mode_ = ui::DragMode::Manual;
    std::unique_ptr<Peer> peer_;
};

}  // namespace ui
