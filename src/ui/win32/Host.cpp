/*
 * Provides the process-wide Win32 backend. It maps control kinds to peer factories, creates peers,
 * and runs the message loops. A hidden message-only window carries timer ticks, posted work and
 * deferred refreshes. Every callback runs through Guard, which keeps the first exception until
 * AfterMessage rethrows it after the current message. AfterMessage also flushes peers marked
 * dirty, each refreshed once per batch, and then lines the native active window and focus up with
 * the application's active form and focused control.
 */
#include "ui/win32/Host.h"

#include <ole2.h>

#include <vector>

#include "ui/Application.h"
#include "ui/Form.h"
#include "ui/GraphicControl.h"
#include "ui/Timer.h"
#include "ui/win32/ButtonPeer.h"
#include "ui/win32/ContainerPeer.h"
#include "ui/win32/EditPeer.h"
#include "ui/win32/FormPeer.h"
#include "ui/win32/Gdi.h"
#include "ui/win32/GraphicPeer.h"
#include "ui/win32/ListPeers.h"
#include "ui/win32/Native.h"
#include "ui/win32/ProgressBarPeer.h"
#include "ui/win32/RichEditPeer.h"
#include "ui/win32/TaskWindows.h"

namespace ui {

Backend& CurrentBackend() { return win32::Host::Get(); }

}  // namespace ui

namespace ui::win32 {

namespace {
// Private WM_APP messages, sent only to the message window.
constexpr UINT kPostedMessage = WM_APP + 1;
constexpr UINT kFlushMessage = WM_APP + 2;
const wchar_t kMessageClass[] = L"TvMessages";
}  // namespace

// Returns nullptr when the control has no window peer.
HWND WindowOf(const ui::Control& control) {
    WindowPeer* p = WindowPeer::Of(control);
    return p != nullptr ? p->Hwnd() : nullptr;
}

void RunGuarded(const std::function<void()>& work) { Host::Get().Guard(work); }

Host& Host::Get() {
    static Host host;
    return host;
}

namespace {
// The standard kinds' peers; a form's peer takes the form itself.
template <class P, class C = WinControl>
Host::PeerMaker Maker() {
    // C is the type the peer's constructor takes; for a form it is Form, so the WinControl is cast
    // down.
    return [](WinControl& c) -> std::unique_ptr<WindowPeer> { return std::make_unique<P>(static_cast<C&>(c)); };
}
}  // namespace

// Any kind not registered here gets a ContainerPeer in CreatePeer.
Host::Host() {
    RegisterPeer("Form", Maker<FormPeer, Form>());
    RegisterPeer("Edit", Maker<EditPeer>());
    RegisterPeer("RichEdit", Maker<RichEditPeer>());
    RegisterPeer("ComboBox", Maker<ComboPeer>());
    RegisterPeer("ListBox", Maker<ListBoxPeer>());
    RegisterPeer("Button", Maker<ButtonPeer>());
    RegisterPeer("CheckBox", Maker<ButtonPeer>());
    RegisterPeer("RadioButton", Maker<ButtonPeer>());
    RegisterPeer("ProgressBar", Maker<ProgressBarPeer>());
}

void Host::ApplicationStarted(Application& /*app*/) {
    WindowPeer::RegisterClasses();
    if (message_window_ == nullptr) {
        WNDCLASSEXW wc{};
        wc.cbSize = sizeof wc;
        wc.lpfnWndProc = &Host::MessageProc;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = kMessageClass;
        RegisterClassExW(&wc);
        // HWND_MESSAGE makes this a message-only window: it is never shown but still receives
        // timers and posted messages.
        message_window_ = CreateWindowExW(0, kMessageClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, wc.hInstance, nullptr);
    }
    // ole_ becomes true only on success, so a failed OleInitialize is tried again at the next
    // start.
    if (!ole_) ole_ = SUCCEEDED(OleInitialize(nullptr));
    pending_ = nullptr;
    bool posted;
    {
        std::lock_guard<std::mutex> lock(posted_mutex_);
        posted = !posted_.empty();
    }
    // Post skips PostMessageW while there is no message window, so work queued before start-up is
    // announced here.
    if (posted) PostMessageW(message_window_, kPostedMessage, 0, 0);
}

void Host::ApplicationEnded(Application& /*app*/) {
    // The message window and OLE stay alive; only timers, queued work, dirty peers and GDI caches
    // are dropped.
    for (const auto& [id, timer] : timers_) KillTimer(message_window_, id);
    timers_.clear();
    timer_ids_.clear();
    {
        std::lock_guard<std::mutex> lock(posted_mutex_);
        posted_.clear();
    }
    dirty_.clear();
    ReleaseGdiCaches();
}

std::unique_ptr<Peer> Host::CreatePeer(Control& control) {
    if (dynamic_cast<GraphicControl*>(&control) != nullptr) {
        // A graphic control without a parent window gets no peer and cannot be painted.
        if (WindowPeer::ParentOf(control) == nullptr) return nullptr;
        return std::make_unique<GraphicPeer>(control);
    }
    auto* w = dynamic_cast<WinControl*>(&control);
    if (w == nullptr) return nullptr;
    WindowPeer* parent = WindowPeer::ParentOf(control);
    // Only a top-level form, one without a parent control, may skip the check on its parent
    // window.
    if (dynamic_cast<Form*>(w) == nullptr || control.Parent() != nullptr) {
        // A child window needs its parent's window, and only our own windows hold children.
        if (parent == nullptr || parent->Hwnd() == nullptr || !parent->SelfPainted()) return nullptr;
    }
    auto maker = makers_.find(w->PeerKind());
    std::unique_ptr<WindowPeer> peer =
        maker != makers_.end() ? maker->second(*w) : std::make_unique<ContainerPeer>(*w);
    // The peer is created before it is returned, so the caller always receives it with its window
    // already made.
    peer->Create();
    return peer;
}

// ---- timers and posted work ----

void Host::StartTimer(Timer& timer, int intervalMs) {
    StopTimer(timer);
    // Every start takes a new id, so a WM_TIMER already queued for the previous id finds no entry
    // and is ignored.
    const UINT_PTR id = ++next_timer_id_;
    // Intervals below 1 ms are raised to 1, so 0 gives 1.
    SetTimer(message_window_, id, static_cast<UINT>(intervalMs < 1 ? 1 : intervalMs), nullptr);
    timer_ids_[&timer] = id;
    timers_[id] = &timer;
}

void Host::StopTimer(Timer& timer) {
    auto it = timer_ids_.find(&timer);
    if (it == timer_ids_.end()) return;
    KillTimer(message_window_, it->second);
    timers_.erase(it->second);
    timer_ids_.erase(it);
}

void Host::Post(std::function<void()> work) {
    {
        std::lock_guard<std::mutex> lock(posted_mutex_);
        // posted_mutex_ guards the queue, so this push and the pops in RunPosted do not race.
        posted_.push_back(std::move(work));
    }
    if (message_window_ != nullptr) PostMessageW(message_window_, kPostedMessage, 0, 0);
}

void Host::RunPosted() {
    // Items are taken one at a time with the lock released while they run, so work may post more
    // work, and that work runs in the same call. Surplus kPostedMessage messages find the queue
    // empty.
    for (;;) {
        std::function<void()> work;
        {
            std::lock_guard<std::mutex> lock(posted_mutex_);
            if (posted_.empty()) return;
            work = std::move(posted_.front());
            posted_.pop_front();
        }
        Guard(work);
    }
}

LRESULT CALLBACK Host::MessageProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    Host& host = Get();
    switch (msg) {
        case WM_TIMER: {
            auto it = host.timers_.find(wp);
            // A timer stopped since the message was queued ticks no more.
            if (it != host.timers_.end()) {
                Timer* timer = it->second;
                host.Guard([timer] { timer->Tick(); });
            }
            return 0;
        }
        case kPostedMessage: host.RunPosted(); return 0;
        case kFlushMessage:
            // The flag is cleared before flushing, so a peer marked dirty during the flush posts a
            // fresh message.
            host.flush_posted_ = false;
            host.FlushDirty();
            return 0;
        default: return DefWindowProcW(hwnd, msg, wp, lp);
    }
}

// ---- deferred refreshes, guarded steps ----

void Host::MarkDirty(WindowPeer* peer) {
    // The set ignores duplicates, and flush_posted_ limits each batch to a single posted flush
    // message.
    dirty_.insert(peer);
    if (!flush_posted_ && message_window_ != nullptr) {
        flush_posted_ = true;
        PostMessageW(message_window_, kFlushMessage, 0, 0);
    }
}

void Host::Forget(WindowPeer* peer) { dirty_.erase(peer); }

void Host::FlushDirty() {
    if (dirty_.empty()) return;
    std::set<WindowPeer*> now;
    // Swapping lets refreshes mark peers into a new set. A peer re-marked during this loop is
    // skipped here because it will be refreshed in the next flush.
    now.swap(dirty_);
    for (WindowPeer* p : now)
        if (dirty_.count(p) == 0) Guard([p] { p->Refresh(); });
}

void Host::Guard(const std::function<void()>& step) {
    try {
        step();
    } catch (...) {
        // Only the first exception is kept; later ones are dropped until RethrowPending clears it.
        if (!pending_) pending_ = std::current_exception();
    }
}

void Host::RethrowPending() {
    if (!pending_) return;
    std::exception_ptr e = pending_;
    // pending_ is cleared before rethrowing so the same exception is thrown only once.
    pending_ = nullptr;
    std::rethrow_exception(e);
}

// ---- loops ----

bool Host::Pump(bool wait) {
    MSG msg;
    if (wait) {
        // GetMessageW returns 0 for WM_QUIT and -1 on failure; both end the loop.
        if (GetMessageW(&msg, nullptr, 0, 0) <= 0) return false;
    } else if (!PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        return true;
    }
    if (msg.message == WM_QUIT) {
        // A WM_QUIT removed by peeking is posted again so that an enclosing loop sees it too.
        PostQuitMessage(static_cast<int>(msg.wParam));
        return false;
    }
    // A message that PreTranslate handles is neither translated nor dispatched.
    if (!PreTranslate(msg)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    AfterMessage();
    return true;
}

void Host::AfterMessage() {
    FlushDirty();
    RethrowPending();
    SyncFocus();
}

void Host::RunLoop(Application& app) {
    // Runs once before waiting, so dirty peers, exceptions and focus left over from start-up are
    // dealt with.
    AfterMessage();
    while (!app.Terminated())
        if (!Pump(true)) {
            app.Terminate();
            break;
        }
}

void Host::RunModal(Form& form, const std::function<bool()>& done) {
    // disabled spans the whole modal loop, including an exit through Pump returning false or an
    // exception from AfterMessage.
    TaskWindowsDisabled disabled(WindowOf(form));
    AfterMessage();
    while (!done())
        if (!Pump(true)) {
            App().Terminate();
            break;
        }
}

void Host::ProcessMessages() {
    MSG peek;
    // The peek with PM_NOREMOVE only tests for a message; Pump(false) removes and handles it, and
    // a quit stops the draining.
    while (PeekMessageW(&peek, nullptr, 0, 0, PM_NOREMOVE))
        if (!Pump(false)) break;
    // Flushes even when no message was waiting, but a pending exception is rethrown only by the
    // AfterMessage of a pumped message.
    FlushDirty();
}

// ---- focus ----

HWND Host::OwnerWindow() const {
    // The order of preference is the active form's top form if visible and enabled, then the
    // active window if it is one of ours, then the visible main form, and otherwise nullptr.
    Application* app = Application::Current();
    if (app == nullptr) return nullptr;
    if (Form* active = app->ActiveForm()) {
        Form* top = active->TopForm() != nullptr ? active->TopForm() : active;
        HWND h = WindowOf(*top);
        if (h != nullptr && IsWindowVisible(h) && IsWindowEnabled(h)) return h;
    }
    HWND active = GetActiveWindow();
    if (WindowPeer::FromHwnd(active) != nullptr) return active;
    if (Form* main = app->MainForm()) {
        HWND h = WindowOf(*main);
        if (h != nullptr && IsWindowVisible(h)) return h;
    }
    return nullptr;
}

void Host::SyncFocus() {
    Application* app = Application::Current();
    if (app == nullptr) return;
    HWND active = GetActiveWindow();
    // Another program, or a native dialog of ours (a box, the folder picker), has the keyboard.
    if (active == nullptr || dynamic_cast<FormPeer*>(WindowPeer::FromHwnd(active)) == nullptr) return;
    Form* form = app->ActiveForm();
    if (form != nullptr) {
        HWND h = WindowOf(*form);
        // Only a visible, enabled, top-level form window is activated; a form embedded in another
        // window never is.
        if (h != nullptr && h != active && IsWindowVisible(h) && IsWindowEnabled(h) && GetAncestor(h, GA_ROOT) == h) {
            NativeCall native;
            SetActiveWindow(h);
            active = GetActiveWindow();
        }
    }
    WinControl* target = app->FocusedControl();
    // With no focused control, focus goes to the active form.
    if (target == nullptr) target = form;
    if (target == nullptr) return;
    WindowPeer* peer = WindowPeer::Of(*target);
    if (peer == nullptr || peer->Hwnd() == nullptr) return;
    HWND h = peer->FocusWindow();
    // Focus is set only when the window lies under the active top-level window, is visible and
    // does not already have focus.
    if (GetAncestor(h, GA_ROOT) != active || !IsWindowVisible(h) || peer->HasFocus()) return;
    NativeCall native;
    SetFocus(h);
}

}  // namespace ui::win32
