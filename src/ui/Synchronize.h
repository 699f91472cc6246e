#pragma once
#include <functional>

namespace ui {

// How another thread reaches the user-interface thread. Both calls are thread-safe and may be
// made while the application is ending: once it has ended they do nothing, so a thread that
// outlives the application never touches its objects or the backend.

// Runs `work` on the user-interface thread as an event of its own (the backend's posted work:
// the Win32 message loop, or the test pumping the headless one) and waits until it has run.
// An exception that leaves `work` does not reach the standard error box: it is rethrown here,
// on the calling thread. Called on the user-interface thread itself, it runs `work` at once.
// Returns false, without running `work`, when no application exists or the application ends
// before `work` came to run.
bool Synchronize(const std::function<void()>& work);

// Queues `work` for the user-interface thread, as an event, without waiting; false when no
// application exists.
bool Queue(std::function<void()> work);

// Whether an application exists (thread-safe).
bool ApplicationRunning();

namespace detail {
// Called by the application object when it starts and when it begins to end.
void OpenHandoff();
void CloseHandoff();
}  // namespace detail

}  // namespace ui
