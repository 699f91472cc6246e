/*
 * Drives the headless host's virtual clock with Advance and checks when timers fire: due ticks in
 * deadline order with ties in arming order, re-arming on enable or interval change, timers
 * disabled or armed from inside a tick, ticks under a message box whose handler moves the clock
 * on, errors recorded without stopping the timer, and a timer going with its form. Each test gets
 * a fresh application and host from UiTest, and handlers write to its log field, mostly as
 * "name@ms" read from host.Elapsed() when the tick fires. The last two tests tie the base clock
 * functions to the virtual clock and check that the application's end gives the real clock back.
 */
#include <ostream>
#include <stdexcept>

#include "UiTest.h"

namespace {

using Timers = UiTest;

// One row of the table: the timers are armed in the listed order, the clock is advanced once by
// `advance` ms, and the log must match `ticks` exactly.
struct TickCase {
    const char* name;
    std::vector<std::pair<const char*, int>> timers;  // name, interval, armed in this order
    int advance;
    std::vector<std::string> ticks;                   // "name@ms"
};

// Gives the test framework the case's name to print for a parameter, instead of a dump of its
// bytes.
void PrintTo(const TickCase& c, std::ostream* os) { *os << c.name; }

class TickOrder : public UiTest, public ::testing::WithParamInterface<TickCase> {};

TEST_P(TickOrder, DueTicksFireInDeadlineOrderTiesInArmingOrder) {
    const TickCase& c = GetParam();
    auto* f = app.CreateForm<ui::Form>();
    for (const auto& [name, interval] : c.timers) {
        auto* t = f->Make<ui::Timer>();
        // Disabled before the interval is set and enabled last, so each timer is armed at elapsed
        // 0 in loop order, which is the order that breaks ties.
        t->SetEnabled(false);
        t->SetInterval(interval);
        std::string n = name;
        // Records the virtual time at which the tick fires, e.g. "A@100".
        t->OnTimer = [this, n](ui::Object*) { log.push_back(n + "@" + std::to_string(host.Elapsed())); };
        t->SetEnabled(true);
    }
    // One Advance runs every tick that falls due within it; in two_rates, A (every 100) and B
    // (every 150) are both due at 300, and A, armed first, fires first.
    host.Advance(c.advance);
    EXPECT_EQ(log, c.ticks);
    // The clock ends exactly at the requested advance even when no tick falls on it, as in
    // none_due at 99.
    EXPECT_EQ(host.Elapsed(), c.advance);
}

INSTANTIATE_TEST_SUITE_P(
    Table, TickOrder,
    ::testing::Values(TickCase{"none_due", {{"A", 100}}, 99, {}},
                      TickCase{"exactly_due", {{"A", 100}}, 100, {"A@100"}},
                      TickCase{"two_rates", {{"A", 100}, {"B", 150}}, 300, {"A@100", "B@150", "A@200", "A@300", "B@300"}},
                      TickCase{"tie_first_armed_first", {{"B", 50}, {"A", 50}}, 100, {"B@50", "A@50", "B@100", "A@100"}},
                      TickCase{"colour_cycle_and_poll", {{"Timer1", 1500}, {"Timer3", 1000}}, 3000,
                               {"Timer3@1000", "Timer1@1500", "Timer3@2000", "Timer1@3000", "Timer3@3000"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Timers, EnablingOrChangingTheIntervalStartsTheIntervalAfresh) {
    auto* f = app.CreateForm<ui::Form>();
    auto* t = f->Make<ui::Timer>();
    t->SetInterval(1000);
    t->OnTimer = [this](ui::Object*) { log.push_back(std::to_string(host.Elapsed())); };
    host.Advance(700);
    // Disabling and re-enabling at 700 throws away the 700 ms already run, so the first tick lands
    // at 1700 instead of 1000.
    t->SetEnabled(false);
    t->SetEnabled(true);  // re-armed at 700
    host.Advance(1000);
    EXPECT_EQ(log, (std::vector<std::string>{"1700"}));
    host.Advance(400);  // 2100
    t->SetInterval(500);  // re-armed at 2100
    // After the interval change at 2100, ticks fall at 2600 and 3100, and at 3100 the next is 500
    // away.
    host.Advance(1000);
    EXPECT_EQ(log, (std::vector<std::string>{"1700", "2600", "3100"}));
    EXPECT_EQ(host.DueIn(*t), 500);
    t->SetInterval(0);  // interval 0 never ticks
    // Interval 0 also disarms the timer, so the 5000 ms advance below adds nothing to the log.
    EXPECT_FALSE(host.Armed(*t));
    host.Advance(5000);
    EXPECT_EQ(log.size(), 3u);
}

TEST_F(Timers, TimerDisabledInItsOwnTickDoesNotFireAgain) {
    auto* f = app.CreateForm<ui::Form>();
    auto* t = f->Make<ui::Timer>();
    t->SetInterval(10);
    int ticks = 0;
    t->OnTimer = [&](ui::Object*) {
        ++ticks;
        t->SetEnabled(false);
    };
    // The SetEnabled(false) inside the handler holds for the rest of the same Advance: 1000 ms at
    // interval 10 give one tick.
    host.Advance(1000);
    EXPECT_EQ(ticks, 1);
}

TEST_F(Timers, TimerArmedInATickFiresWithinTheSameAdvanceWhenDue) {
    auto* f = app.CreateForm<ui::Form>();
    auto* a = f->Make<ui::Timer>();
    auto* b = f->Make<ui::Timer>();
    b->SetEnabled(false);
    a->SetInterval(100);
    b->SetInterval(50);
    a->OnTimer = [&](ui::Object*) {
        log.push_back("A@" + std::to_string(host.Elapsed()));
        a->SetEnabled(false);
        b->SetEnabled(true);
    };
    b->OnTimer = [&](ui::Object*) { log.push_back("B@" + std::to_string(host.Elapsed())); };
    // A ticks at 100, disables itself and arms B, which counts from 100, so B ticks at 150 and 200
    // within the same 200 ms advance; B was disabled before A's interval was set, so it did not
    // tick before that.
    host.Advance(200);
    EXPECT_EQ(log, (std::vector<std::string>{"A@100", "B@150", "B@200"}));
}

TEST_F(Timers, TicksGoOnUnderAMessageBoxWhoseHandlerAdvancesTheClock) {
    auto* f = ShownForm(app);
    auto* colour = f->Make<ui::Timer>();
    auto* browse = f->Make<ui::Timer>();
    colour->SetInterval(1500);
    browse->SetInterval(1200);
    colour->OnTimer = [&](ui::Object*) { log.push_back("colour@" + std::to_string(host.Elapsed())); };
    browse->OnTimer = [&](ui::Object*) {
        browse->SetEnabled(false);
        log.push_back("time up");
        int answer = ui::MessageBox("本次学习完毕\n   请休息几分钟！", "消息", ui::kMbOkCancel);
        log.push_back("box closed " + std::to_string(answer));
    };
    // The box handler runs during browse's tick at 1200 and advances 3000 ms while the box is
    // open; colour's ticks at 1500 and 3000 fire inside that nested advance, before the box
    // returns OK (1), and the clock ends at 1200 + 3000 = 4200.
    host.OnMessageBox([&](const ui::headless::BoxRecord&) {
        host.Advance(3000);  // the learner looks at the box for three seconds
        return ui::kIdOk;
    });
    host.Advance(1200);
    EXPECT_EQ(log, (std::vector<std::string>{"time up", "colour@1500", "colour@3000", "box closed 1"}));
    EXPECT_EQ(host.Elapsed(), 4200);
}

TEST_F(Timers, ErrorInATickIsShownAndTheTimerGoesOn) {
    auto* f = app.CreateForm<ui::Form>();
    auto* t = f->Make<ui::Timer>();
    t->SetInterval(100);
    int ticks = 0;
    t->OnTimer = [&](ui::Object*) {
        ++ticks;
        throw std::runtime_error("IsSpeaking failed");
    };
    // Each throw is caught and added to host.Errors(); the timer stays armed, so 300 ms at
    // interval 100 give three ticks and three errors.
    host.Advance(300);
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(host.Errors().size(), 3u);
}

TEST_F(Timers, TimerDiesWithItsFormAndAFormFreedByATickGoesBeforeTheNextTick) {
    ShownForm(app);
    auto* screen = app.CreateForm<ui::Form>();
    auto* own = screen->Make<ui::Timer>();
    own->SetInterval(100);
    own->OnTimer = [&](ui::Object*) { log.push_back("own"); };
    // CloseAction::Free makes Close free the form, and the timer made on it goes with it.
    screen->OnClose = [](ui::Object*, ui::CloseAction& a) { a = ui::CloseAction::Free; };
    screen->OnDestroy = [&](ui::Object*) { log.push_back("destroyed"); };
    screen->Show();

    auto* closer = app.MainForm()->Make<ui::Timer>();
    closer->SetInterval(150);
    closer->OnTimer = [&](ui::Object*) {
        closer->SetEnabled(false);
        screen->Close();
        log.push_back("closed");
    };
    // own ticks at 100; closer at 150 closes screen, which is destroyed after the handler returns
    // and before own's next tick at 200, so "own" appears once and "destroyed" follows "closed".
    host.Advance(1000);
    EXPECT_EQ(log, (std::vector<std::string>{"own", "closed", "destroyed"}));
}

TEST_F(Timers, TheProgramsClockIsTheVirtualClock) {
    const base::DateTime start = ui::headless::StartTime();
    EXPECT_DOUBLE_EQ(base::Now(), start);
    host.Advance(90 * 1000);
    // base::Now() counts in days, so 90 s adds 90 / 86400 of a day.
    EXPECT_NEAR(base::Now(), start + 90.0 / 86400.0, 1e-9);
    // SetNow moves the virtual clock to a chosen date and time; base::Time() gives only the time
    // of day, which then moves on with Advance.
    host.SetNow(base::EncodeDate(2024, 3, 4) + base::EncodeTime(23, 50, 0));
    EXPECT_NEAR(base::Time(), base::EncodeTime(23, 50, 0), 1e-9);
    host.Advance(60 * 1000);
    EXPECT_NEAR(base::Time(), base::EncodeTime(23, 51, 0), 1e-9);
}

TEST(TimerClock, TheApplicationsEndGivesTheClockBack) {
    {
        ui::Application app;
        EXPECT_DOUBLE_EQ(base::Now(), ui::headless::StartTime());
    }
    // Once the application is destroyed, base::Now() no longer reads the virtual clock and so
    // differs from the virtual start time.
    EXPECT_NE(base::Now(), ui::headless::StartTime());
}

}  // namespace
