#pragma once
#include <windows.h>

#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "ui/Backend.h"

namespace ui {
class WinControl;
}

namespace ui::win32 {

class WindowPeer;

// The real backend: windows and standard controls mirror the core's controls, timers are
// SetTimer timers of one hidden message window, posted work travels as messages to that window,
// and every loop (the main one, modal forms, ProcessMessages) takes each message through the
// same steps: the keyboard to the core, dispatch, then the native focus brought in line with
// the core's.
class Host : public Backend {
public:
    static Host& Get();

    // Peers and the loop.
    void MarkDirty(WindowPeer* peer);
    void Forget(WindowPeer* peer);
    void FlushDirty();
    // Runs a step that calls into the core from a window procedure: an exception the core's
    // dispatcher lets pass (a usage error) is kept and rethrown by the loop, since it cannot
    // cross the platform's callback frames.
    void Guard(const std::function<void()>& step);
    // While a native call made to mirror the core runs, the notifications it causes (focus,
    // activation, moves) are not the user's doing.
    class NativeCall {
    public:
        NativeCall() { ++Get().native_calls_; }
        ~NativeCall() { --Get().native_calls_; }
        NativeCall(const NativeCall&) = delete;
        NativeCall& operator=(const NativeCall&) = delete;
    };
    bool InNativeCall() const { return native_calls_ > 0; }
    // The owner for boxes and new top-level windows: the active form's window.
    HWND OwnerWindow() const;
    // One maker per windowed control kind (Control::PeerKind()); a kind without one gets a plain
    // window of our own class. Libraries above this one add their kinds (the page view) before
    // a control of that kind is shown.
    using PeerMaker = std::function<std::unique_ptr<WindowPeer>(WinControl& control)>;
    void RegisterPeer(const std::string& kind, PeerMaker maker) { makers_[kind] = std::move(maker); }

    // Backend
    void ApplicationStarted(Application& app) override;
    void ApplicationEnded(Application& app) override;
    std::unique_ptr<Peer> CreatePeer(Control& control) override;
    void StartTimer(Timer& timer, int intervalMs) override;
    void StopTimer(Timer& timer) override;
    void RunLoop(Application& app) override;
    void RunModal(Form& form, const std::function<bool()>& done) override;
    void ProcessMessages() override;
    void Post(std::function<void()> work) override;
    int ShowBox(const BoxRequest& request) override;
    bool SelectDirectory(const std::string& caption, const std::string& root, std::string& folder) override;
    Extent ScreenSize() override;
    Extent MeasureText(const Font& font, const std::string& text, int wrapWidth) override;
    std::string DefaultTitle() override;
    // From the running program's own resources (type RT_BITMAP).
    bool FindBitmapResource(const std::string& name, std::string& dib) override;

private:
    Host();
    static LRESULT CALLBACK MessageProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);

    // One message of any loop; false for WM_QUIT.
    bool Pump(bool wait);
    // The keyboard's way: key messages for our windows go to the core (Keyboard.cpp).
    bool PreTranslate(MSG& msg);
    void AfterMessage();
    void SyncFocus();
    void RunPosted();
    void RethrowPending();

    std::map<std::string, PeerMaker, std::less<>> makers_;
    HWND message_window_ = nullptr;
    int native_calls_ = 0;
    std::exception_ptr pending_;

    std::map<const Timer*, UINT_PTR> timer_ids_;
    std::map<UINT_PTR, Timer*> timers_;
    UINT_PTR next_timer_id_ = 0;

    std::mutex posted_mutex_;
    std::deque<std::function<void()>> posted_;

    std::set<WindowPeer*> dirty_;
    bool flush_posted_ = false;
    bool ole_ = false;
};

}  // namespace ui::win32
