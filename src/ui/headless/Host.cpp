/*
 * Implements the windowless test backend. A millisecond counter added to a start time gives a
 * virtual clock, and Advance fires timers against it. Modal forms, message boxes and the folder
 * picker are answered by handlers the test installs, and each request is recorded. Work posted
 * from other threads waits in a mutex-guarded queue until the test thread drains it through
 * RunPosted, ProcessMessages or Advance. ApplicationStarted resets all state and points base's
 * clock at Now; ApplicationEnded gives the clock back and drops handlers, timers and queued work
 * but keeps the records.
 */
#include "ui/headless/Host.h"

#include <algorithm>

#include "base/Gbk.h"
#include "ui/Application.h"
#include "ui/Control.h"
#include "ui/Errors.h"
#include "ui/Form.h"
#include "ui/Timer.h"

namespace ui {

// Every caller of CurrentBackend gets the one Host instance.
Backend& CurrentBackend() { return headless::Host::Get(); }

}  // namespace ui

namespace ui::headless {

namespace {
// DateTime counts in days, so elapsed milliseconds are divided by this: 90000 ms adds 90000 /
// 86400000, about 0.00104 days.
constexpr double kMsPerDay = 86400000.0;

// Chooses the answer when no box handler is installed. For example, kMbYesNoCancel gives kIdYes,
// and any button group not listed here gives kIdOk.
int FirstButton(unsigned flags) {
    switch (flags & kMbButtonsMask) {
        case kMbAbortRetryIgnore: return kIdAbort;
        case kMbYesNoCancel:
        case kMbYesNo: return kIdYes;
        case kMbRetryCancel: return kIdRetry;
        default: return kIdOk;
    }
}
}  // namespace

base::DateTime StartTime() { return base::EncodeDate(2024, 3, 4) + base::EncodeTime(9, 0, 0); }

// The constructor is private, so this function-local static is the only Host.
Host& Host::Get() {
    static Host host;
    return host;
}

// Puts every field back to its initial value, including screen size and title. Only posted_ is
// locked, because other threads may still be calling Post.
void Host::Reset() {
    start_ = StartTime();
    now_ms_ = 0;
    timers_.clear();
    arm_counter_ = 0;
    modal_handlers_.clear();
    modal_runs_.clear();
    box_handler_ = nullptr;
    boxes_.clear();
    folder_handler_ = nullptr;
    folder_requests_.clear();
    screen_ = {1024, 768};
    default_title_.clear();
    std::lock_guard<std::mutex> lock(posted_mutex_);
    posted_.clear();
}

void Host::ApplicationStarted(Application& /*app*/) {
    Reset();
    // The base clock now reports virtual time, so code calling base's clock sees Advance and
    // SetNow.
    base::SetClock([this] { return Now(); });
}

// Keeps modal_runs_, boxes_ and folder_requests_, as well as start_ and now_ms_, so a test can
// still inspect them after the application is gone.
void Host::ApplicationEnded(Application& /*app*/) {
    base::ResetClock();
    // Handlers may hold on to the test's objects; the records stay readable.
    modal_handlers_.clear();
    box_handler_ = nullptr;
    folder_handler_ = nullptr;
    timers_.clear();
    std::lock_guard<std::mutex> lock(posted_mutex_);
    posted_.clear();
}

// For example, with now_ms_ at 1000 this returns start_ plus one second.
base::DateTime Host::Now() const { return start_ + static_cast<double>(now_ms_) / kMsPerDay; }

// Moves start_ rather than now_ms_, so Now returns `now` while Elapsed and every timer's DueIn
// stay unchanged.
void Host::SetNow(base::DateTime now) { start_ = now - static_cast<double>(now_ms_) / kMsPerDay; }

// ---- timers ----

void Host::StartTimer(Timer& timer, int intervalMs) {
    // Re-arming an armed timer replaces its entry. The deadline counts from the current virtual
    // time, and the new arm order sorts it after the timers armed earlier when deadlines tie.
    timers_[&timer] = ArmedTimer{now_ms_ + intervalMs, intervalMs, ++arm_counter_};
}

void Host::StopTimer(Timer& timer) { timers_.erase(&timer); }

bool Host::Armed(const Timer& timer) const { return timers_.count(&timer) != 0; }

// Reports 0 rather than a negative number for a deadline the clock has already passed.
std::int64_t Host::DueIn(const Timer& timer) const {
    auto it = timers_.find(&timer);
    return it == timers_.end() ? -1 : std::max<std::int64_t>(0, it->second.deadline - now_ms_);
}

// A negative ms is treated as 0. Each round first drains posted work, then fires the one earliest
// tick at or before target. Example: A (100 ms) is armed first and B (50 ms) second, then
// Advance(100) is called. B fires at 50 and is re-armed for 100. At 100 A fires before B because
// its order is lower. The next deadlines are 200 and 150, both past target, so the loop ends.
void Host::Advance(int ms) {
    const std::int64_t target = now_ms_ + std::max(0, ms);
    for (;;) {
        RunPosted();
        const Timer* next = nullptr;
        ArmedTimer best{};
        // The scan finishes before Tick runs, so no iterator is still in use when a handler starts
        // or stops timers.
        for (const auto& [timer, armed] : timers_) {
            if (armed.deadline > target) continue;
            if (next == nullptr || armed.deadline < best.deadline ||
                (armed.deadline == best.deadline && armed.order < best.order)) {
                next = timer;
                best = armed;
            }
        }
        if (next == nullptr) break;
        // The max keeps the clock from going backwards.
        now_ms_ = std::max(now_ms_, best.deadline);
        // The next deadline counts from this tick; the handler may stop or re-arm the timer.
        timers_[next].deadline = best.deadline + best.interval;
        // The map keys point to const Timers, but Tick needs a mutable one.
        const_cast<Timer*>(next)->Tick();
    }
    // When nothing more is due, the clock lands exactly on target.
    now_ms_ = std::max(now_ms_, target);
}

// ---- loops ----

std::unique_ptr<Peer> Host::CreatePeer(Control& /*control*/) { return nullptr; }

void Host::RunLoop(Application& /*app*/) {
    // A test cannot block: the loop "runs" while the test drives the program and checks Terminated().
}

void Host::OnModal(const std::string& formName, ModalHandler handler) {
    OnModal([formName](Form& f) { return f.Name() == formName; }, std::move(handler));
}

// Entries are only appended. RunModal searches from the newest, so a later handler overrides an
// earlier one without removing it.
void Host::OnModal(std::function<bool(Form&)> match, ModalHandler handler) {
    modal_handlers_.push_back({std::move(match), std::move(handler)});
}

// The name is recorded before the lookup, so runs that throw still appear in ModalRuns. A
// UsageError is thrown when no handler matches, or when done() is still false after the handler
// returns.
void Host::RunModal(Form& form, const std::function<bool()>& done) {
    modal_runs_.push_back(form.Name());
    ModalHandler handler;
    for (auto it = modal_handlers_.rbegin(); it != modal_handlers_.rend(); ++it)
        if (it->match(form)) {
            handler = it->handler;
            break;
        }
    std::string name = form.Name().empty() ? std::string("(unnamed)") : form.Name();
    if (!handler) throw UsageError("no handler answers the modal form " + name);
    handler(form);
    if (!done()) throw UsageError("the handler left the modal form " + name + " open");
}

void Host::ProcessMessages() { RunPosted(); }

void Host::Post(std::function<void()> work) {
    {
        std::lock_guard<std::mutex> lock(posted_mutex_);
        posted_.push_back(std::move(work));
    }
    // Notifying after the lock is released wakes WaitForPosted and WaitUntilPosted.
    posted_cv_.notify_all();
}

// Each item runs without the lock held, so work may post more work, and that work also runs in
// this same call. Returns 0 when the queue is empty.
int Host::RunPosted() {
    int n = 0;
    for (;;) {
        std::function<void()> work;
        {
            std::lock_guard<std::mutex> lock(posted_mutex_);
            if (posted_.empty()) break;
            work = std::move(posted_.front());
            posted_.pop_front();
        }
        work();
        ++n;
    }
    return n;
}

void Host::WaitUntilPosted() {
    std::unique_lock<std::mutex> lock(posted_mutex_);
    // The predicate covers spurious wakeups. This returns with the work still queued.
    posted_cv_.wait(lock, [this] { return !posted_.empty(); });
}

bool Host::RunOnePosted() {
    std::function<void()> work;
    {
        std::lock_guard<std::mutex> lock(posted_mutex_);
        if (posted_.empty()) return false;
        work = std::move(posted_.front());
        posted_.pop_front();
    }
    work();
    return true;
}

// The lock must be released before RunPosted, which locks the same non-recursive mutex.
void Host::WaitForPosted() {
    {
        std::unique_lock<std::mutex> lock(posted_mutex_);
        posted_cv_.wait(lock, [this] { return !posted_.empty(); });
    }
    RunPosted();
}

// ---- boxes ----

int Host::ShowBox(const BoxRequest& request) {
    // The answer stays 0 until the handler or FirstButton supplies one.
    BoxRecord record{request.kind, request.caption, request.text, request.flags, 0};
    // An index is kept instead of a reference because the handler may show more boxes, which can
    // reallocate boxes_, or may call ClearBoxes. The size check skips the write if the list was
    // cleared.
    size_t index = boxes_.size();
    boxes_.push_back(record);
    int answer = box_handler_ ? box_handler_(record) : FirstButton(request.flags);
    if (index < boxes_.size()) boxes_[index].answer = answer;
    return answer;
}

std::vector<std::string> Host::Errors() const {
    std::vector<std::string> out;
    for (const BoxRecord& b : boxes_)
        if (b.kind == BoxKind::Error) out.push_back(b.text);
    return out;
}

// Every request is recorded, even when no handler is installed. The handler edits a copy, so
// folder changes only when it returns true.
bool Host::SelectDirectory(const std::string& caption, const std::string& root, std::string& folder) {
    FolderRequest request{caption, root, folder};
    folder_requests_.push_back(request);
    if (!folder_handler_) return false;
    std::string chosen = folder;
    if (!folder_handler_(request, chosen)) return false;
    folder = chosen;
    return true;
}

// ---- input ----

void Host::KeyDown(KeyCode key, ShiftState shift) { App().KeyDown(key, shift); }
void Host::KeyUp(KeyCode key, ShiftState shift) { App().KeyUp(key, shift); }

// Down and up use the same shift state.
void Host::PressKey(KeyCode key, ShiftState shift) {
    KeyDown(key, shift);
    KeyUp(key, shift);
}

// GbkCharLength gives the byte length of the character at i. Lowercase letters are pressed as
// their uppercase key code without shift; digits and blanks use their own code; uppercase letters
// are pressed with kShift. Every other byte goes through KeyChar. For example, "aB," gives
// PressKey('A'), then PressKey('B', kShift), then KeyChar(',').
void Host::TypeText(const std::string& text) {
    size_t i = 0;
    while (i < text.size()) {
        size_t n = base::GbkCharLength(text, i);
        char c = text[i];
        if (n == 1 && ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == ' ')) {
            PressKey(static_cast<KeyCode>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c));
        } else if (n == 1 && c >= 'A' && c <= 'Z') {
            PressKey(static_cast<KeyCode>(c), kShift);
        } else {
            for (size_t k = 0; k < n; ++k) App().KeyChar(text[i + k]);
        }
        i += n;
    }
}

// In automatic drag mode the drag starts from a left mouse-down at 0,0; otherwise BeginDrag starts
// it. If no drag is under way afterwards, nothing is sent. `target` is passed on as given, even
// when null.
void Host::Drag(Control& source, Control* target, int x, int y) {
    if (source.DragMode() == DragMode::Automatic)
        source.MouseDown(MouseButton::Left, kLeftButton, 0, 0);
    else
        source.BeginDrag();
    if (!source.Dragging()) return;
    App().DragOver(target, x, y);
    App().DragDrop(target, x, y);
}

// ---- metrics ----

Extent Host::Measure(const Font& font, const std::string& text, int wrapWidth) {
    const int h = font.Height();
    // Rounds up: a font height of 13 gives 7.
    const int narrow = (h + 1) / 2;
    int lines = 1, line_w = 0, widest = 0;
    size_t i = 0;
    while (i < text.size()) {
        char c = text[i];
        if (c == '\r' || c == '\n') {
            // A CR LF pair counts as a single line break.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            widest = std::max(widest, line_w);
            line_w = 0;
            ++lines;
            ++i;
            continue;
        }
        size_t n = base::GbkCharLength(text, i);
        int w = n == 2 ? h : narrow;
        // Wraps per character. The line_w > 0 test means a character that is wider than the wrap
        // width still goes on a new line alone rather than leaving a line empty. Example: height
        // 12 (so 6 per narrow char), wrapWidth 20, text "abcd" gives {18, 24}.
        if (wrapWidth > 0 && line_w > 0 && line_w + w > wrapWidth) {
            widest = std::max(widest, line_w);
            line_w = 0;
            ++lines;
        }
        line_w += w;
        i += n;
    }
    widest = std::max(widest, line_w);
    // Empty text measures {0, height}; a wrapWidth of 0 or less never wraps.
    return {widest, lines * h};
}

}  // namespace ui::headless
