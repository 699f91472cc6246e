/*
 * Implements a top-level or embedded window: its frame and client size, maximizing and centring,
 * showing and hiding, modal runs, closing, freeing and focus, together with the current
 * Application. Visibility changes run as dispatched events in DoShowChange, which sets the flag,
 * creates peers, fires OnShow or OnHide and informs the application. ShowModal shows the form,
 * then runs the backend's modal loop with ModalCheck as its end test. A set ModalResult sends the
 * form through CloseModal, where OnCloseQuery or OnClose can refuse by clearing the result.
 * Release only queues the form with the application, and Free hides the form, runs OnDestroy and
 * deletes it.
 */
#include "ui/Form.h"

#include <algorithm>

#include "ui/Application.h"
#include "ui/Errors.h"
#include "ui/Screen.h"

namespace ui {

Form::Form() {
    // Forms start hidden, and the flag is set quietly so construction fires no events.
    SetVisibleQuiet(false);
    SetParentColor(false);
    SetColor(kBtnFace);
    SetBounds(0, 0, 320, 240);
    if (Application* app = Application::Current()) app->FormMade(this, {});
}

Form::~Form() {
    // Before another form is activated in its place.
    AnnounceDestruction();
    if (Application* app = Application::Current()) app->FormGone(this, {});
    // The controls go first, while the form is still whole.
    DestroyComponents();
}

void Form::AfterConstruction() {
    if (Application* app = Application::Current())
        app->Guarded([this] {
            if (OnCreate) OnCreate(this);
        }, {});
}

void Form::SetBorderIcons(unsigned icons) {
    if (icons == border_icons_) return;
    border_icons_ = icons;
    Changed(Prop::Border);
}

void Form::SetBorderStyle(FormBorderStyle style) {
    if (style == border_style_) return;
    border_style_ = style;
    Changed(Prop::Border);
    // The frame size changes the client area, so the children are laid out again.
    Realign();
}

// For example, a Sizeable 320x240 form has a client area of 312 x (240 - 8 - 19) = 213.
int Form::FrameWidth() const {
    switch (border_style_) {
        case FormBorderStyle::None: return 0;
        case FormBorderStyle::Sizeable:
        case FormBorderStyle::SizeToolWin: return 4;
        default: return 3;
    }
}

int Form::CaptionHeight() const {
    switch (border_style_) {
        case FormBorderStyle::None: return 0;
        case FormBorderStyle::ToolWindow:
        case FormBorderStyle::SizeToolWin: return 16;
        default: return 19;
    }
}

// Clamped at 0 for forms smaller than their frame.
int Form::ClientWidth() const { return std::max(0, Width() - 2 * FrameWidth()); }
int Form::ClientHeight() const { return std::max(0, Height() - 2 * FrameWidth() - CaptionHeight()); }
// For example, SetClientWidth(300) with a 3-pixel frame sets the width to 306.
void Form::SetClientWidth(int w) { SetWidth(w + 2 * FrameWidth()); }
void Form::SetClientHeight(int h) { SetHeight(h + 2 * FrameWidth() + CaptionHeight()); }

void Form::SetWindowState(ui::WindowState state) {
    if (state == window_state_) return;
    ui::WindowState old = window_state_;
    window_state_ = state;
    Changed(Prop::WindowState);
    if (state == ui::WindowState::Maximized) {
        // A hidden form is fitted later, when DoShowChange shows it.
        if (Visible()) FitToContainer();
    } else if (old == ui::WindowState::Maximized && have_normal_bounds_) {
        have_normal_bounds_ = false;
        SetBounds(normal_bounds_.left, normal_bounds_.top, normal_bounds_.Width(), normal_bounds_.Height());
    }
}

void Form::FitToContainer() {
    // fitting_ stops a nested fit while the quiet SetBounds runs.
    if (window_state_ != ui::WindowState::Maximized || fitting_) return;
    // The bounds are saved only on the first fit, so a refit does not overwrite them with the
    // maximized bounds.
    if (!have_normal_bounds_) {
        normal_bounds_ = BoundsRect();
        have_normal_bounds_ = true;
    }
    Rect area = Parent() != nullptr ? Parent()->ClientRect() : Rect{0, 0, Screen::Width(), Screen::Height()};
    fitting_ = true;
    SetBoundsQuiet(area.left, area.top, area.Width(), area.Height());
    fitting_ = false;
}

void Form::SetActiveControl(WinControl* control) {
    if (control == active_control_) return;
    // On an active form, a focusable control gets the focus through SetFocus; otherwise the
    // control is only recorded.
    if (control != nullptr && Active() && control->CanFocus()) {
        control->SetFocus();
        return;
    }
    active_control_ = control;
}

bool Form::Active() const {
    Application* app = Application::Current();
    if (app == nullptr) return false;
    // The active form is compared with TopForm, so an embedded form counts as active along with
    // its host.
    return app->ActiveForm() == TopForm();
}

void Form::SetParent(WinControl* parent) {
    bool was_top = Parent() == nullptr;
    WinControl::SetParent(parent);
    if (Application* app = Application::Current()) app->FormReparented(this, was_top, {});
    // FitToContainer returns early unless the form is maximized, so only a maximized form refits
    // to its new container.
    if (Visible()) FitToContainer();
}

void Form::SetModalResult(ui::ModalResult result) { modal_result_ = result; }

void Form::SetVisible(bool visible) {
    if (visible == Visible()) return;
    Application& app = App();
    app.Dispatch([&] { DoShowChange(visible); });
}

void Form::DoShowChange(bool visible) {
    Application& app = App();
    if (visible) {
        // Centring applies only to parentless, non-maximized forms; for example, 320x240 on a
        // 1024x768 screen goes to 352, 264.
        if (Parent() == nullptr && (position_ == FormPosition::ScreenCenter || position_ == FormPosition::DesktopCenter) &&
            window_state_ != ui::WindowState::Maximized)
            SetBounds((Screen::Width() - Width()) / 2, (Screen::Height() - Height()) / 2, Width(), Height());
        SetVisibleQuiet(true);
        FitToContainer();
        // Peers are created only when the parent already has one.
        if (Parent() == nullptr || Parent()->GetPeer() != nullptr) CreatePeers();
        Changed(Prop::Visible);
        if (Parent() != nullptr) Parent()->Invalidate();
        if (OnShow) OnShow(this);
        // The form is checked again because OnShow may have hidden it.
        if (Parent() == nullptr && Visible()) app.ActivateForm(this, {});
    } else {
        // Hiding a running modal form that has no result ends the run as Cancel.
        if (modal_ == ModalState::Running && modal_result_ == kMrNone) modal_result_ = kMrCancel;
        SetVisibleQuiet(false);
        Changed(Prop::Visible);
        if (Parent() != nullptr) Parent()->Invalidate();
        app.FormHidden(this, {});
        if (OnHide) OnHide(this);
    }
}

void Form::Show() {
    Application& app = App();
    app.Dispatch([&] {
        SetVisible(true);
        BringToFront();
    });
}

void Form::Hide() { SetVisible(false); }

int Form::ShowModal() {
    if (Visible() || !Enabled() || modal_ != ModalState::None)
        throw InvalidOperation("Cannot make a visible window modal");
    Application& app = App();
    modal_result_ = kMrNone;
    modal_ = ModalState::Running;
    try {
        Show();
        {
            ModalScope scope(this);
            // Checked once first: if OnShow already set a result, the run ends without entering
            // the loop.
            if (modal_ == ModalState::Running && !ModalCheck())
                CurrentBackend().RunModal(*this, [this] { return ModalCheck(); });
        }
    } catch (...) {
        // On an exception the modal state is reset and the form is hidden quietly, without OnHide,
        // before the exception is rethrown.
        modal_ = ModalState::None;
        if (Visible()) {
            SetVisibleQuiet(false);
            app.FormHidden(this, {});
        }
        throw;
    }
    // The result is read, and modal_ reset, before Hide, so DoShowChange does not turn the result
    // into Cancel.
    int result = modal_result_;
    modal_ = ModalState::None;
    Hide();
    return result;
}

bool Form::ModalCheck() {
    // Once the run is done this keeps returning true, and with no run it returns false.
    if (modal_ != ModalState::Running) return modal_ == ModalState::Done;
    Application& app = App();
    if (app.Terminated()) {
        if (modal_result_ == kMrNone) modal_result_ = kMrCancel;
        modal_ = ModalState::Done;
        return true;
    }
    if (modal_result_ == kMrNone) return false;
    // CloseModal may clear the result, which keeps the modal loop running.
    CloseModal();
    if (modal_result_ == kMrNone) return false;
    modal_ = ModalState::Done;
    return true;
}

void Form::CloseModal() {
    Application& app = App();
    try {
        CloseAction action = CloseAction::None;
        if (CloseQuery()) {
            action = CloseAction::Hide;
            if (OnClose) OnClose(this, action);
        }
        // A refusal clears the result. Hide leaves the hiding to ShowModal, and Free queues a
        // release.
        if (action == CloseAction::None)
            modal_result_ = kMrNone;
        else if (action == CloseAction::Free)
            Release();
    } catch (const UsageError&) {
        throw;
    } catch (const std::exception& e) {
        modal_result_ = kMrNone;
        app.ShowException(e);
    }
}

bool Form::CloseQuery() {
    bool can = true;
    if (OnCloseQuery) OnCloseQuery(this, can);
    return can;
}

void Form::Close() {
    Application& app = App();
    app.Dispatch([&] {
        // A running modal form only gets Cancel here; ModalCheck then runs the close handlers.
        if (modal_ == ModalState::Running) {
            modal_result_ = kMrCancel;
            return;
        }
        if (!CloseQuery()) return;
        CloseAction action = CloseAction::Hide;
        if (OnClose) OnClose(this, action);
        if (action == CloseAction::None) return;
        // Closing the main form ends the application for any action except None.
        if (app.MainForm() == this) {
            app.Terminate();
        } else if (action == CloseAction::Free) {
            Release();
        } else {
            Hide();
        }
    });
}

void Form::Release() {
    // After Free has started, Release does nothing.
    if (freeing_) return;
    App().QueueRelease(this, {});
}

void Form::Free() {
    // freeing_ makes a second Free call return at once.
    if (freeing_) return;
    freeing_ = true;
    if (Application* app = Application::Current()) {
        app->ReleaseDropped(this, {});
        app->Guarded([this] {
            // A visible form is hidden with full events before OnDestroy runs.
            if (Visible()) DoShowChange(false);
        }, {});
        app->Guarded([this] {
            if (OnDestroy) OnDestroy(this);
        }, {});
    }
    // The form is deleted here, by its owner if it has one, so nothing may touch it afterwards.
    if (Component* owner = Owner())
        owner->DestroyComponent(this);
    else
        delete this;
}

bool Form::CanFocus() const { return Showing() && Enabled(); }

void Form::SetFocus() {
    if (!CanFocus()) throw InvalidOperation("Cannot focus a disabled or invisible window");
    Application& app = App();
    app.Dispatch([&] {
        Form* top = TopForm();
        // The top form is activated before the focus moves.
        if (app.ActiveForm() != top) app.ActivateForm(top, {});
        app.SetFocusTo(this, {});
    });
}

}  // namespace ui
