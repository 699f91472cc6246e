#pragma once
#include <string>

#include "ui/WinControl.h"

namespace ui {

// A window. A form may also be placed in a panel of another form; borderless and maximized it
// then fills the panel's client area and follows its size.
class Form : public WinControl {
public:
    Form();
    const char* PeerKind() const override { return "Form"; }
    ~Form() override;

    FormBorderStyle BorderStyle() const { return border_style_; }
    void SetBorderStyle(FormBorderStyle style);
    unsigned BorderIcons() const { return border_icons_; }
    void SetBorderIcons(unsigned icons);
    ui::WindowState WindowState() const { return window_state_; }
    void SetWindowState(ui::WindowState state);
    FormPosition Position() const { return position_; }
    void SetPosition(FormPosition position) { position_ = position; }
    bool KeyPreview() const { return key_preview_; }
    void SetKeyPreview(bool on) { key_preview_ = on; }

    int ClientWidth() const override;
    int ClientHeight() const override;
    void SetClientWidth(int w);
    void SetClientHeight(int h);

    // The control inside the form that has (or last had) the focus.
    WinControl* ActiveControl() const { return active_control_; }
    void SetActiveControl(WinControl* control);
    bool Active() const;

    ui::ModalResult ModalResult() const { return modal_result_; }
    void SetModalResult(ui::ModalResult result);
    bool Modal() const { return modal_ != ModalState::None; }

    void SetParent(WinControl* parent) override;
    void SetVisible(bool visible) override;
    // Shows the form and brings it to the front (within its parent, or on screen); OnShow runs
    // only when it was hidden.
    void Show() override;
    void Hide() override;
    // Shows the form modally and returns its modal result once it has closed.
    int ShowModal();
    // Close query, close action: hide, free (deferred), or nothing. The main form's close ends
    // the application's loop; a modal form's close sets the modal result to cancel.
    void Close();
    // Whether OnCloseQuery lets the form close.
    bool CloseQuery();
    // Freed once the event being handled is over.
    void Release();
    // Freed now: hidden (OnHide), OnDestroy, then deleted. `this` is gone afterwards.
    void Free();
    bool Freeing() const { return freeing_; }

    void SetFocus() override;
    bool CanFocus() const override;

    NotifyEvent OnCreate;
    NotifyEvent OnShow;
    NotifyEvent OnHide;
    NotifyEvent OnActivate;
    NotifyEvent OnDeactivate;
    CloseQueryEvent OnCloseQuery;
    CloseEvent OnClose;
    NotifyEvent OnDestroy;

    // ---- What the application and the parents ask of a form; only they can make a Key ----
    class Key {
        friend class Application;
        friend class WinControl;
        Key() = default;
    };
    // OnCreate, once the form is constructed.
    void Constructed(Key) { AfterConstruction(); }
    // After each event of its modal loop.
    bool ModalCheck(Key) { return ModalCheck(); }
    // The control that has the focus now, kept without moving the focus.
    void RememberActiveControl(WinControl* control, Key) { active_control_ = control; }
    // The parent's client area changed.
    void FitToContainer(Key) { FitToContainer(); }

protected:
    void AfterConstruction() override;

private:
    enum class ModalState { None, Running, Done };

    // After each event of its modal loop: a non-zero result runs the close of a modal form.
    bool ModalCheck();
    void CloseModal();
    // Bounds for the state (maximized: the parent's client area or the screen).
    void FitToContainer();
    void DoShowChange(bool visible);
    int FrameWidth() const;
    int CaptionHeight() const;

    FormBorderStyle border_style_ = FormBorderStyle::Sizeable;
    unsigned border_icons_ = kAllBorderIcons;
    ui::WindowState window_state_ = ui::WindowState::Normal;
    FormPosition position_ = FormPosition::Designed;
    bool key_preview_ = false;
    WinControl* active_control_ = nullptr;
    ui::ModalResult modal_result_ = kMrNone;
    ModalState modal_ = ModalState::None;
    bool freeing_ = false;
    bool fitting_ = false;
    Rect normal_bounds_;
    bool have_normal_bounds_ = false;
};

}  // namespace ui
