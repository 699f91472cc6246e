#pragma once
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "base/DateTime.h"
#include "ui/Backend.h"
#include "ui/Keys.h"
#include "ui/Types.h"

namespace ui {
class Control;
class Form;
}

namespace ui::headless {

// One message box (or standard error box) as it was shown, with the button that answered it.
struct BoxRecord {
    BoxKind kind = BoxKind::Message;
    std::string caption;
    std::string text;
    unsigned flags = 0;
    int answer = 0;
};

struct FolderRequest {
    std::string caption;
    std::string root;
    std::string initial;
};

// The test backend: no windows. It supplies a virtual clock that drives the timers, answers
// modal forms, message boxes and the folder picker through handlers the test installs, and
// records every box. Its state starts afresh with every Application; destroying the
// application gives the clock back.
class Host : public Backend {
public:
    static Host& Get();

    // ---- virtual clock ----
    // Now as the program sees it (base::Now while an application exists).
    base::DateTime Now() const;
    void SetNow(base::DateTime now);
    // Moves the clock on by `ms`, firing every timer tick that falls due, in deadline order (ties
    // in the order the timers were armed), each handled to its end before the next. Never sleeps.
    void Advance(int ms);
    // Milliseconds the clock has moved since the application was created.
    std::int64_t Elapsed() const { return now_ms_; }
    bool Armed(const Timer& timer) const;
    // Milliseconds until the timer's next tick; -1 when it is not armed.
    std::int64_t DueIn(const Timer& timer) const;

    // ---- modal forms ----
    // The handler acts as the user while the form is shown modally; it must leave the form closed
    // (modal result set, or closed). The newest matching handler is used.
    using ModalHandler = std::function<void(Form& form)>;
    void OnModal(const std::string& formName, ModalHandler handler);
    void OnModal(std::function<bool(Form& form)> match, ModalHandler handler);
    template <class T>
    void OnModal(std::function<void(T& form)> handler) {
        OnModal([](Form& f) { return dynamic_cast<T*>(&f) != nullptr; },
                [handler = std::move(handler)](Form& f) { handler(dynamic_cast<T&>(f)); });
    }
    // Forms shown modally so far (their Name), in order.
    const std::vector<std::string>& ModalRuns() const { return modal_runs_; }

    // ---- message boxes ----
    // Answers every box (message and error boxes); without a handler the first button answers
    // (OK, Yes, Abort, Retry).
    void OnMessageBox(std::function<int(const BoxRecord& box)> handler) { box_handler_ = std::move(handler); }
    const std::vector<BoxRecord>& Boxes() const { return boxes_; }
    void ClearBoxes() { boxes_.clear(); }
    // The texts of the error boxes only.
    std::vector<std::string> Errors() const;

    // ---- folder picker ----
    // Without a handler the picker is cancelled.
    void OnSelectDirectory(std::function<bool(const FolderRequest& request, std::string& folder)> handler) {
        folder_handler_ = std::move(handler);
    }
    const std::vector<FolderRequest>& FolderRequests() const { return folder_requests_; }

    // ---- keyboard, mouse ----
    // A key pressed (down, with its character if it types one) to the focused control.
    void KeyDown(KeyCode key, ShiftState shift = 0);
    void KeyUp(KeyCode key, ShiftState shift = 0);
    void PressKey(KeyCode key, ShiftState shift = 0);
    // Types GBK text: letters, digits and blanks as key presses, other characters as characters.
    void TypeText(const std::string& text);
    // Presses the mouse on `source` (which starts the drag in automatic drag mode), moves it over
    // `target` to (x, y) in the target's coordinates and releases it there.
    void Drag(Control& source, Control* target, int x, int y);

    // ---- screen, title ----
    void SetScreenSize(int width, int height) { screen_ = {width, height}; }
    void SetDefaultTitle(std::string title) { default_title_ = std::move(title); }

    // ---- work posted from other threads ----
    // Runs the posted work now; returns how many items ran.
    int RunPosted();
    // Blocks until some work has been posted, then runs it.
    void WaitForPosted();
    // Blocks until some work has been posted, and runs nothing.
    void WaitUntilPosted();
    // Runs the oldest posted item alone; false when nothing was posted.
    bool RunOnePosted();

    // The text metrics of this backend: a single-byte character is half the font height wide, a
    // double-byte one the full height; a line is the font height.
    static Extent Measure(const Font& font, const std::string& text, int wrapWidth);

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
    Extent ScreenSize() override { return screen_; }
    Extent MeasureText(const Font& font, const std::string& text, int wrapWidth) override {
        return Measure(font, text, wrapWidth);
    }
    std::string DefaultTitle() override { return default_title_; }
    // From the tables of Resources.h.
    bool FindBitmapResource(const std::string& name, std::string& dib) override;

private:
    Host() = default;
    void Reset();

    struct ArmedTimer {
        std::int64_t deadline;
        int interval;
        std::uint64_t order;
    };
    struct ModalEntry {
        std::function<bool(Form&)> match;
        ModalHandler handler;
    };

    base::DateTime start_ = 0;
    std::int64_t now_ms_ = 0;
    std::map<const Timer*, ArmedTimer> timers_;
    std::uint64_t arm_counter_ = 0;
    std::vector<ModalEntry> modal_handlers_;
    std::vector<std::string> modal_runs_;
    std::function<int(const BoxRecord&)> box_handler_;
    std::vector<BoxRecord> boxes_;
    std::function<bool(const FolderRequest&, std::string&)> folder_handler_;
    std::vector<FolderRequest> folder_requests_;
    Extent screen_{1024, 768};
    std::string default_title_;

    std::mutex posted_mutex_;
    std::condition_variable posted_cv_;
    std::deque<std::function<void()>> posted_;
};

// The clock every application starts with: Monday 4 March 2024, 09:00:00.
base::DateTime StartTime();

}  // namespace ui::headless
