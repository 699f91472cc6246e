#include "ui/Synchronize.h"

#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <set>
#include <thread>

#include "ui/Application.h"
#include "ui/Backend.h"

namespace ui {

namespace {

struct Waiter {
    bool done = false;  // ran, or given up because the application ended
    bool ran = false;
    std::exception_ptr error;
};

// Never destroyed: threads still running while static objects go at program exit must find it.
struct Handoff {
    std::mutex mutex;
    std::condition_variable cv;
    bool open = false;
    std::thread::id ui_thread;
    std::set<std::shared_ptr<Waiter>> waiting;
};

Handoff& State() {
    static Handoff* state = new Handoff;
    return *state;
}

void RunAsEvent(const std::function<void()>& work, std::exception_ptr& error) {
    auto guarded = [&work, &error] {
        try {
            work();
        } catch (...) {
            error = std::current_exception();
        }
    };
    if (Application* app = Application::Current())
        app->Dispatch(guarded);
    else
        guarded();
}

}  // namespace

namespace detail {

void OpenHandoff() {
    Handoff& h = State();
    std::lock_guard<std::mutex> lock(h.mutex);
    h.open = true;
    h.ui_thread = std::this_thread::get_id();
}

void CloseHandoff() {
    Handoff& h = State();
    std::lock_guard<std::mutex> lock(h.mutex);
    h.open = false;
    for (const auto& w : h.waiting) w->done = true;
    h.waiting.clear();
    h.cv.notify_all();
}

}  // namespace detail

bool ApplicationRunning() {
    Handoff& h = State();
    std::lock_guard<std::mutex> lock(h.mutex);
    return h.open;
}

bool Queue(std::function<void()> work) {
    Handoff& h = State();
    std::lock_guard<std::mutex> lock(h.mutex);
    if (!h.open) return false;
    // Posted under the lock: the application cannot end (and the backend go) meanwhile.
    CurrentBackend().Post([work = std::move(work)] {
        if (!ApplicationRunning()) return;
        if (Application* app = Application::Current()) app->Dispatch(work);
    });
    return true;
}

bool Synchronize(const std::function<void()>& work) {
    Handoff& h = State();
    auto waiter = std::make_shared<Waiter>();
    std::exception_ptr error;
    bool ran = false;
    {
        std::unique_lock<std::mutex> lock(h.mutex);
        if (!h.open) return false;
        if (std::this_thread::get_id() == h.ui_thread) {
            lock.unlock();
            RunAsEvent(work, error);
            if (error) std::rethrow_exception(error);
            return true;
        }
        h.waiting.insert(waiter);
        // `work` lives on this thread's stack until the wait below is over.
        CurrentBackend().Post([waiter, &work] {
            Handoff& s = State();
            {
                std::lock_guard<std::mutex> l(s.mutex);
                if (waiter->done) return;  // the application ended; the caller has gone on
            }
            std::exception_ptr error;
            RunAsEvent(work, error);
            std::lock_guard<std::mutex> l(s.mutex);
            waiter->ran = true;
            waiter->done = true;
            // Moved, not copied: the waiting thread then holds the only reference and frees the
            // exception itself, after the hand-over through the lock.
            waiter->error = std::move(error);
            s.waiting.erase(waiter);
            s.cv.notify_all();
        });
        h.cv.wait(lock, [&] { return waiter->done; });
        error = std::move(waiter->error);
        ran = waiter->ran;
    }
    if (error) std::rethrow_exception(error);
    return ran;
}

}  // namespace ui
