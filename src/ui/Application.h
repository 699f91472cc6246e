#pragma once
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ui/Component.h"
#include "ui/Keys.h"
#include "ui/Types.h"

namespace ui {

class Control;
class Form;
class WinControl;

// The program's application object: title, main form, the message loop, the dispatcher every
// event goes through, the keyboard focus and the standard error box. One exists at a time.
class Application : public Component {
public:
    Application();
    ~Application() override;

    // The application that exists now, or null.
    static Application* Current();

    // A form owned by the application; the first one becomes the main form. OnCreate runs once
    // it is constructed.
    template <class T, class... A>
    T* CreateForm(A&&... args) {
        auto owned = std::make_unique<T>(std::forward<A>(args)...);
        T* raw = owned.get();
        Adopt(std::move(owned));
        FormCreated(raw);
        return raw;
    }

    std::string Title() const;
    void SetTitle(std::string title) { title_ = std::move(title); }
    Form* MainForm() const { return main_form_; }

    // Shows the main form, then runs the backend's message loop until Terminate.
    void Run();
    void ProcessMessages();
    void Terminate() { terminated_ = true; }
    bool Terminated() const { return terminated_; }

    // Every event entry goes through here. Nested dispatches let exceptions pass; only the
    // outermost one of the current loop level catches: a std::exception ends the event in the
    // standard error box. Deferred frees run when the outermost dispatch returns.
    void Dispatch(const std::function<void()>& event);
    bool InEvent() const;
    // The standard error box for an exception that left an event.
    void ShowException(const std::exception& e);
    // Thread-safe: runs `work` later on the user-interface thread, as an event.
    void Post(std::function<void()> work);

    // Keyboard input as the user gives it: to the focused control (or the active form).
    void KeyDown(KeyCode key, ShiftState shift);
    void KeyUp(KeyCode key, ShiftState shift);
    // A typed character (one byte; a GBK character arrives as two).
    void KeyChar(char c);

    WinControl* FocusedControl() const { return focused_; }
    Form* ActiveForm() const { return active_form_; }

    // Drag and drop in progress (source set by Control::BeginDrag).
    Control* DragSource() const { return drag_source_; }
    // The dragged source moves over `target` at (x, y) in the target's coordinates: OnDragOver
    // decides; true when the target accepts.
    bool DragOver(Control* target, int x, int y);
    // The mouse is released over `target` (null: nowhere): OnDragDrop of an accepting target,
    // then OnEndDrag of the source.
    void DragDrop(Control* target, int x, int y);

    // Top-level forms in z-order, the backmost first.
    const std::vector<Form*>& TopLevelForms() const { return top_forms_; }

    // ---- What the controls, the forms and the modal scopes tell the application ----
    // Only they can make a Key, so only they reach these; the application's state stays its own.
    class Key {
        friend class Control;
        friend class WinControl;
        friend class Form;
        friend class ModalScope;
        Key() = default;
    };
    void ControlGone(Control* control, Key) { ControlGone(control); }
    void ControlHidden(Control* control, Key) { ControlHidden(control); }
    void BringFormToFront(Form* form, Key) { BringFormToFront(form); }
    // A form made (backmost of the top-level forms), moved into or out of a parent, gone.
    void FormMade(Form* form, Key);
    void FormReparented(Form* form, bool wasTop, Key);
    void FormGone(Form* form, Key) { FormGone(form); }
    void FormHidden(Form* form, Key) { FormHidden(form); }
    void QueueRelease(Form* form, Key) { QueueRelease(form); }
    // A form freed now: its queued release, if any, is dropped.
    void ReleaseDropped(Form* form, Key);
    void Guarded(const std::function<void()>& step, Key) { Guarded(step); }
    // A drag of `source` begins (false while another runs) or ends.
    bool DragBegun(Control* source, Key);
    void DragEnded(Control* source, bool drop, Key);
    void ActivateForm(Form* form, Key) { ActivateForm(form); }
    void SetFocusTo(WinControl* control, Key) { SetFocusTo(control); }
    void PushLevel(Form* modal, Key);
    void PopLevel(Key);

private:
    struct Level {
        int depth = 0;
        Form* modal = nullptr;
    };
    struct Pending {
        Form* form;
        size_t level;
    };

    void FormCreated(Form* form);
    void FormGone(Form* form);
    // Runs `step`; an exception (other than UsageError) goes to the error box right here, as the
    // class library handles the errors of OnCreate and OnDestroy.
    void Guarded(const std::function<void()>& step);
    void AfterOutermost(size_t level);
    // Runs the close of a modal form whose result is set, as part of the current event.
    bool CheckModal(Form* form);
    void RunReleases(size_t fromLevel);
    void QueueRelease(Form* form);

    // Focus and activation.
    void SetFocusTo(WinControl* control);
    void ActivateForm(Form* form);
    void FormHidden(Form* form);
    void ControlGone(Control* control);
    void ControlHidden(Control* control);
    void BringFormToFront(Form* form);

    // Keys.
    bool ClickDialogButton(Form* form, KeyCode key);
    bool ClickAccelerator(Form* form, char letter);
    void DeliverChar(WinControl* target, char c);

    std::string title_;
    Form* main_form_ = nullptr;
    bool terminated_ = false;
    bool ending_ = false;
    std::vector<Level> levels_{Level{}};
    std::vector<Pending> releases_;
    WinControl* focused_ = nullptr;
    Form* active_form_ = nullptr;
    std::vector<Form*> top_forms_;
    std::vector<Form*> activation_order_;  // most recently activated last
    Control* drag_source_ = nullptr;
    Control* drag_target_ = nullptr;
    int drag_x_ = 0, drag_y_ = 0;
};

// The current application; UsageError when there is none.
Application& App();

// A nesting level of its own for a modal loop (modal forms, message boxes, the folder picker):
// events inside catch their own exceptions, as the platform's modal loops handle their own
// messages.
class ModalScope {
public:
    explicit ModalScope(Form* modal = nullptr);
    ~ModalScope();
    ModalScope(const ModalScope&) = delete;
    ModalScope& operator=(const ModalScope&) = delete;
};

// A program's block: the application, the program's own steps on it (title, forms), then the
// message loop until the main form closes. What main returns.
int RunProgram(void (*create)(Application& app));

}  // namespace ui
