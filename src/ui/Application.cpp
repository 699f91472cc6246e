/*
 * Keeps one application at a time and passes every event through Dispatch. Dispatch uses a stack
 * of levels, one per modal loop, and each level counts its nested dispatches and may hold a modal
 * form. When the outermost dispatch of a level returns, that level's modal close is checked and
 * the form releases queued at that level run. The same object tracks the focused control, the
 * active form, the z-order of top-level forms and a single drag in progress. Controls and forms
 * report their changes through the Key-guarded entry points.
 */
#include "ui/Application.h"

#include <algorithm>

#include "ui/Backend.h"
#include "ui/Errors.h"
#include "ui/Form.h"
#include "ui/Synchronize.h"
#include "ui/WinControl.h"

namespace ui {

namespace {
// Set by the constructor and cleared at the end of the destructor; Current and App read it.
Application* g_current = nullptr;

template <class V, class T>
void EraseValue(V& v, T value) {
    v.erase(std::remove(v.begin(), v.end(), value), v.end());
}

// True when `container` is `c` itself or one of its ancestors.
bool Inside(const Control* c, const Control* container) {
    for (; c != nullptr; c = c->Parent())
        if (c == container) return true;
    return false;
}
}  // namespace

Application* Application::Current() { return g_current; }

Application& App() {
    if (g_current == nullptr) throw UsageError("no application exists");
    return *g_current;
}

Application::Application() {
    // A second application throws before registering itself, so the first one stays current.
    if (g_current != nullptr) throw UsageError("an application exists already");
    g_current = this;
    CurrentBackend().ApplicationStarted(*this);
    detail::OpenHandoff();
}

Application::~Application() {
    ending_ = true;
    // Threads waiting for the user-interface thread go on without it from here.
    detail::CloseHandoff();
    // The forms go newest first, each through its OnDestroy.
    while (ComponentCount() > 0) {
        // Always takes the newest component. Forms go through Free, so their OnDestroy runs; the
        // loop relies on each pass removing that component.
        Component* last = Components(ComponentCount() - 1);
        if (auto* form = dynamic_cast<Form*>(last))
            form->Free();
        else
            DestroyComponent(last);
    }
    CurrentBackend().ApplicationEnded(*this);
    g_current = nullptr;
}

std::string Application::Title() const { return title_.empty() ? CurrentBackend().DefaultTitle() : title_; }

void Application::FormCreated(Form* form) {
    // Only the first form created becomes the main form.
    if (main_form_ == nullptr) main_form_ = form;
    form->Constructed({});
}

void Application::Run() {
    // Showing the form goes through Dispatch, so an exception ends in the error box. A Terminate
    // called before Run skips the loop.
    if (main_form_ != nullptr) Dispatch([this] { main_form_->Show(); });
    if (!terminated_) CurrentBackend().RunLoop(*this);
}

int RunProgram(void (*create)(Application& app)) {
    Application app;
    create(app);
    app.Run();
    return 0;
}

void Application::ProcessMessages() {
    CurrentBackend().ProcessMessages();
    // Afterwards, runs the releases queued at the current level.
    RunReleases(levels_.size() - 1);
}

void Application::Post(std::function<void()> work) {
    CurrentBackend().Post([work = std::move(work)] {
        // The application is looked up when the work runs; if none exists by then, the work is
        // dropped.
        if (Application* app = Application::Current()) app->Dispatch(work);
    });
}

bool Application::InEvent() const { return levels_.back().depth > 0; }

void Application::Dispatch(const std::function<void()>& event) {
    const size_t level = levels_.size() - 1;
    // A depth above zero means this call is nested inside another event at this level.
    if (levels_[level].depth > 0) {
        // Nested: an exception passes on, so the whole event ends.
        struct Leave {
            Application* app;
            size_t level;
            // Restores the depth on the way out, also when the event throws.
            ~Leave() { --app->levels_[level].depth; }
        } leave{this, level};
        ++levels_[level].depth;
        event();
        return;
    }
    levels_[level].depth = 1;
    try {
        event();
    } catch (const UsageError&) {
        // A UsageError is never shown in the box. The depth is reset so that the next event at
        // this level is outermost again.
        levels_[level].depth = 0;
        throw;
    } catch (const std::exception& e) {
        // If showing the box itself throws, the depth is reset and that exception leaves.
        try {
            ShowException(e);
        } catch (...) {
            levels_[level].depth = 0;
            throw;
        }
    } catch (...) {
        levels_[level].depth = 0;
        throw;
    }
    levels_[level].depth = 0;
    // Reached only after a normal end or a shown error, never after a rethrow.
    AfterOutermost(level);
}

void Application::Guarded(const std::function<void()>& step) {
    try {
        step();
    } catch (const UsageError&) {
        throw;
    } catch (const std::exception& e) {
        ShowException(e);
    }
}

void Application::ShowException(const std::exception& e) {
    BoxRequest request{BoxKind::Error, Title(), e.what(), kMbOk | kMbIconError};
    ModalScope scope;
    CurrentBackend().ShowBox(request);
}

bool Application::CheckModal(Form* form) {
    const size_t level = levels_.size() - 1;
    // Handlers of the close run inside this event, not as events of their own.
    int saved = levels_[level].depth;
    // One level deeper, so the close's handlers dispatch as nested calls and pass their exceptions
    // on; the saved depth comes back on both paths.
    levels_[level].depth = saved + 1;
    bool done;
    try {
        done = form->ModalCheck({});
    } catch (...) {
        levels_[level].depth = saved;
        throw;
    }
    levels_[level].depth = saved;
    return done;
}

void Application::AfterOutermost(size_t level) {
    // A modal form recorded for this level has its close checked after every outermost event.
    if (Form* modal = levels_[level].modal) CheckModal(modal);
    RunReleases(level);
}

void Application::QueueRelease(Form* form) {
    // A form queued twice keeps its first entry and that entry's level.
    for (const Pending& p : releases_)
        if (p.form == form) return;
    releases_.push_back({form, levels_.size() - 1});
}

void Application::RunReleases(size_t fromLevel) {
    bool again = true;
    // After each free the scan starts over, because Free can change releases_; the entry is copied
    // before it is erased. An entry at level 1 runs when fromLevel is 1 and waits when fromLevel
    // is 2.
    while (again) {
        again = false;
        for (size_t i = 0; i < releases_.size(); ++i) {
            Pending p = releases_[i];
            // A form is not freed under its own modal run; the release waits for the caller's level.
            if (p.level >= fromLevel && !p.form->Modal()) {
                releases_.erase(releases_.begin() + static_cast<long>(i));
                p.form->Free();
                again = true;
                break;
            }
        }
    }
}

ModalScope::ModalScope(Form* modal) { App().PushLevel(modal, {}); }

ModalScope::~ModalScope() {
    // If the application is already gone, there is no level to pop.
    if (Application* app = Application::Current()) app->PopLevel({});
}

void Application::PushLevel(Form* modal, Key) { levels_.push_back({0, modal}); }

void Application::PopLevel(Key) {
    levels_.pop_back();
    size_t top = levels_.size() - 1;
    // Releases queued inside the popped loop move down to the new top level. An entry at level 2
    // becomes level 1 and runs at the caller's next outermost return.
    for (auto& p : releases_)
        if (p.level > top) p.level = top;
}

// New forms go to the front of the list, which is the back of the z-order.
void Application::FormMade(Form* form, Key) { top_forms_.insert(top_forms_.begin(), form); }

void Application::FormReparented(Form* form, bool wasTop, Key) {
    const bool top = form->Parent() == nullptr;
    // A form put into a parent leaves the top-level list and hands its activation on through
    // FormHidden. A form taken out of its parent becomes frontmost.
    if (wasTop && !top) {
        top_forms_.erase(std::remove(top_forms_.begin(), top_forms_.end(), form), top_forms_.end());
        FormHidden(form);
    } else if (!wasTop && top) {
        top_forms_.push_back(form);
    }
}

void Application::ReleaseDropped(Form* form, Key) {
    releases_.erase(std::remove_if(releases_.begin(), releases_.end(), [form](const Pending& p) { return p.form == form; }),
                    releases_.end());
}

bool Application::DragBegun(Control* source, Key) {
    // Only one drag at a time; a second BeginDrag is refused.
    if (drag_source_ != nullptr) return false;
    drag_source_ = source;
    drag_target_ = nullptr;
    return true;
}

void Application::DragEnded(Control* source, bool drop, Key) {
    if (drag_source_ != source) return;
    // A drop goes to the last accepting target; a cancel passes null, which DragDrop treats as not
    // accepted.
    DragDrop(drop ? drag_target_ : nullptr, drag_x_, drag_y_);
}

// ---- focus and activation ----

void Application::SetFocusTo(WinControl* control) {
    if (focused_ == control) return;
    // Collects the forms around a control, innermost first.
    auto chain = [](WinControl* w) {
        std::vector<Form*> forms;
        for (Control* c = w; c != nullptr; c = c->Parent())
            if (auto* f = dynamic_cast<Form*>(c)) forms.push_back(f);
        return forms;
    };
    auto has = [](const std::vector<Form*>& v, Form* f) { return std::find(v.begin(), v.end(), f) != v.end(); };
    WinControl* old = focused_;
    std::vector<Form*> old_forms = chain(old), new_forms = chain(control);
    focused_ = control;
    // Every enclosing form remembers the new control as its active one before any handler runs.
    for (Form* f : new_forms)
        if (f != control) f->RememberActiveControl(control, {});
    // During teardown the state is updated, but no handler runs.
    if (ending_) return;
    Dispatch([&] {
        if (old != nullptr && dynamic_cast<Form*>(old) == nullptr) {
            old->FocusLeft(WinControl::Key{});
            if (old->OnExit) old->OnExit(old);
        }
        // Forms placed in panels are activated by the focus moving into them.
        for (Form* f : old_forms)
            if (f->Parent() != nullptr && !has(new_forms, f) && f->OnDeactivate) f->OnDeactivate(f);
        // Iterating in reverse activates the outermost embedded form first.
        for (auto it = new_forms.rbegin(); it != new_forms.rend(); ++it)
            if ((*it)->Parent() != nullptr && !has(old_forms, *it) && (*it)->OnActivate) (*it)->OnActivate(*it);
        // OnExit or OnDeactivate may already have moved the focus elsewhere; OnEnter then does not
        // run.
        if (control != nullptr && focused_ == control && dynamic_cast<Form*>(control) == nullptr) {
            control->FocusEntered(WinControl::Key{});
            if (control->OnEnter) control->OnEnter(control);
        }
    });
}

namespace {
// Depth first: returns the first visible, enabled, focusable tab stop, and searches inside
// containers that are not tab stops themselves.
WinControl* FirstTabStop(WinControl* w) {
    for (Control* c : w->Controls()) {
        auto* wc = dynamic_cast<WinControl*>(c);
        if (wc == nullptr || !wc->Visible() || !wc->Enabled()) continue;
        if (wc->TabStop() && wc->CanFocus()) return wc;
        if (WinControl* inner = FirstTabStop(wc)) return inner;
    }
    return nullptr;
}
}  // namespace

void Application::ActivateForm(Form* form) {
    if (active_form_ == form) return;
    Form* old = active_form_;
    active_form_ = form;
    if (form != nullptr) {
        // The form moves to the end of the activation order, as the most recent.
        EraseValue(activation_order_, form);
        activation_order_.push_back(form);
    }
    // Another window taking over is no focus move inside a form: no OnExit.
    focused_ = nullptr;
    if (ending_) return;
    Dispatch([&] {
        if (old != nullptr && old->OnDeactivate) old->OnDeactivate(old);
        if (form == nullptr) return;
        WinControl* target = form->ActiveControl();
        // Tries, in order: the remembered control if it is still inside and focusable, then the
        // first tab stop, then the form itself.
        if (target == nullptr || !form->Contains(target) || !target->CanFocus()) target = FirstTabStop(form);
        if (target == nullptr) target = form;
        SetFocusTo(target);
        // OnActivate runs only if the focus handlers left this form active.
        if (active_form_ == form && form->OnActivate) form->OnActivate(form);
    });
}

void Application::FormHidden(Form* form) {
    if (form->Parent() != nullptr) {
        ControlHidden(form);
        return;
    }
    if (active_form_ != form) return;
    Form* next = nullptr;
    // The most recently activated other visible top-level form takes over; if there is none, no
    // form is active.
    for (auto it = activation_order_.rbegin(); it != activation_order_.rend(); ++it)
        if (*it != form && (*it)->Visible() && (*it)->Parent() == nullptr) {
            next = *it;
            break;
        }
    ActivateForm(next);
}

void Application::ControlHidden(Control* control) {
    if (focused_ == nullptr || !Inside(focused_, control)) return;
    auto* form = dynamic_cast<Form*>(control);
    if (form != nullptr && form->Parent() == nullptr) return;  // FormHidden moves the activation
    Form* target = control->ParentForm();
    // During teardown, or without a parent form, the focus is set directly and no events fire.
    if (ending_ || target == nullptr) {
        focused_ = target;
        return;
    }
    SetFocusTo(target);
}

void Application::ControlGone(Control* control) {
    if (drag_source_ == control) drag_source_ = nullptr;
    if (drag_target_ == control) drag_target_ = nullptr;
    // Enclosing forms forget an active control that lay inside the removed control, and the focus
    // falls back to the parent form.
    for (Control* c = control->Parent(); c != nullptr; c = c->Parent())
        if (auto* f = dynamic_cast<Form*>(c))
            if (f->ActiveControl() != nullptr && Inside(f->ActiveControl(), control)) f->RememberActiveControl(nullptr, {});
    if (focused_ != nullptr && Inside(focused_, control)) focused_ = control->ParentForm();
}

void Application::FormGone(Form* form) {
    // Drops the form from the z-order, the activation order, the release queue, the modal slots
    // and the main, active and focus pointers.
    EraseValue(top_forms_, form);
    EraseValue(activation_order_, form);
    releases_.erase(std::remove_if(releases_.begin(), releases_.end(), [form](const Pending& p) { return p.form == form; }),
                    releases_.end());
    for (Level& l : levels_)
        if (l.modal == form) l.modal = nullptr;
    if (main_form_ == form) main_form_ = nullptr;
    if (active_form_ == form) active_form_ = nullptr;
    if (focused_ != nullptr && Inside(focused_, form)) focused_ = form->ParentForm();
    for (Control* c = form->Parent(); c != nullptr; c = c->Parent())
        if (auto* f = dynamic_cast<Form*>(c))
            if (f->ActiveControl() != nullptr && Inside(f->ActiveControl(), form)) f->RememberActiveControl(nullptr, {});
}

void Application::BringFormToFront(Form* form) {
    EraseValue(top_forms_, form);
    top_forms_.push_back(form);
    // A hidden form is moved to the front but not activated.
    form->Changed(Prop::ZOrder, Control::Key{});
    if (form->Visible()) ActivateForm(form);
}

// ---- drag and drop ----

bool Application::DragOver(Control* target, int x, int y) {
    if (drag_source_ == nullptr) return false;
    bool accept = false;
    Dispatch([&] {
        if (target != nullptr && target->OnDragOver) {
            // With no OnDragOver handler, the target refuses.
            accept = true;  // an assigned handler accepts unless it says no
            target->OnDragOver(target, drag_source_, x, y, accept);
        }
    });
    // Remembers the accepting target and the position, for DragEnded.
    drag_target_ = accept ? target : nullptr;
    drag_x_ = x;
    drag_y_ = y;
    return accept;
}

void Application::DragDrop(Control* target, int x, int y) {
    Control* source = drag_source_;
    if (source == nullptr) return;
    // Accepted only if the last DragOver accepted this same target. The drag state is cleared
    // before the handlers run, so they can start a new drag.
    bool accepted = target != nullptr && target == drag_target_;
    drag_source_ = nullptr;
    drag_target_ = nullptr;
    Dispatch([&] {
        if (accepted && target->OnDragDrop) target->OnDragDrop(target, source, x, y);
        // On a refusal, OnEndDrag gets a null target and the position 0, 0.
        if (source->OnEndDrag) source->OnEndDrag(source, accepted ? target : nullptr, accepted ? x : 0, accepted ? y : 0);
    });
}

}  // namespace ui
