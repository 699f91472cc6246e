#pragma once
#include <vector>

#include "ui/Control.h"

namespace ui {

// A control that has its own window on the platform: it holds children (non-owning; ownership
// is the owner's business), lays out the aligned ones, and can have the keyboard focus.
class WinControl : public Control {
public:
    WinControl();
    const char* PeerKind() const override { return "WinControl"; }
    ~WinControl() override;

    // Children in z-order, the backmost first.
    const std::vector<Control*>& Controls() const { return children_; }
    int ControlCount() const { return static_cast<int>(children_.size()); }
    Control* GetControl(int index) const { return children_.at(static_cast<size_t>(index)); }
    bool Contains(const Control* control) const;

    // The area aligned children share, in client coordinates (inside borders and bevels).
    virtual Rect AlignRect() const { return ClientRect(); }
    // Places the aligned children (and maximized child forms) again.
    void Realign();

    bool TabStop() const { return tab_stop_; }
    void SetTabStop(bool on) { tab_stop_ = on; }
    bool Focused() const;
    // Showing and enabled up to its form.
    virtual bool CanFocus() const;
    // Takes the keyboard focus (OnExit of the old control, OnEnter of this one); throws
    // InvalidOperation when the control cannot have it.
    virtual void SetFocus();

    // Whether typed characters are this control's business (an edit) or may act as
    // accelerators of the form.
    virtual bool TakesCharacters() const { return false; }
    // Whether Enter / Esc go to the control instead of the form's default / cancel button.
    virtual bool WantsKey(KeyCode /*key*/) const { return false; }

    void CreatePeers() override;
    void DestroyPeers() override;

    KeyEvent OnKeyDown;
    KeyPressEvent OnKeyPress;
    KeyEvent OnKeyUp;
    NotifyEvent OnEnter;
    NotifyEvent OnExit;

    // The control's part in a key, after the handlers (which may have zeroed it).
    virtual void KeyDownDefault(KeyCode& /*key*/, ShiftState /*shift*/) {}
    virtual void KeyPressDefault(char& /*key*/) {}

protected:
    void BoundsChanged(bool resized) override;
    void EffectiveColorChanged() override;
    void FontChanged() override;
    // Focus arrives / leaves (after OnEnter / before OnExit); edits select their text here.
    virtual void FocusEntered() {}
    virtual void FocusLeft() {}

    // Called when a child joins or leaves.
    virtual void ChildAdded(Control* /*child*/) {}
    virtual void ChildRemoved(Control* /*child*/) {}

public:
    // ---- What a child tells its parent, and the application the focused control; only they
    // can make a Key ----
    class Key {
        friend class Control;
        friend class Application;
        Key() = default;
    };
    void FocusEntered(Key) { FocusEntered(); }
    void FocusLeft(Key) { FocusLeft(); }
    void InsertChild(Control* child, Key) { InsertChild(child); }
    void RemoveChild(Control* child, Key) { RemoveChild(child); }
    void MoveChild(Control* child, bool toFront, Key) { MoveChild(child, toFront); }
    // An aligned child changed its place or size: the children are aligned again.
    void ChildLayoutChanged(Key) { ChildLayoutChanged(); }

private:
    void InsertChild(Control* child);
    void RemoveChild(Control* child);
    void MoveChild(Control* child, bool toFront);
    void ChildLayoutChanged();

    std::vector<Control*> children_;
    bool tab_stop_ = false;
    bool aligning_ = false;
    bool realign_again_ = false;
};

}  // namespace ui
