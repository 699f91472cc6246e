#include <gtest/gtest.h>

#include <atomic>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "ui/Application.h"
#include "ui/Synchronize.h"

namespace {

// The hand-over through the Win32 message loop: the work travels as a posted message to the
// user-interface thread, runs there as an event, and the thread waits for it.
TEST(Win32Synchronize, WorkRunsInTheMessageLoopInOrderWhileTheThreadWaits) {
    ui::Application app;
    const std::thread::id ui_thread = std::this_thread::get_id();
    std::vector<std::string> log;
    std::atomic<bool> done{false};
    std::thread worker([&] {
        for (int i = 0; i < 3; ++i)
            ui::Synchronize([&, i] {
                log.push_back(std::to_string(i) + (std::this_thread::get_id() == ui_thread && app.InEvent() ? " ok" : ""));
            });
        done = true;
    });
    while (!done) app.ProcessMessages();
    worker.join();
    EXPECT_EQ(log, (std::vector<std::string>{"0 ok", "1 ok", "2 ok"}));
}

TEST(Win32Synchronize, TheEndOfTheApplicationLetsAWaitingThreadGo) {
    std::optional<ui::Application> app;
    app.emplace();
    std::atomic<bool> ran{false};
    bool result = true;
    std::thread worker([&] { result = ui::Synchronize([&] { ran = true; }); });
    // Whether the thread already waits or comes only now, it goes on without the work run.
    app.reset();
    worker.join();
    EXPECT_FALSE(ran);
    EXPECT_FALSE(result);
    // A later application does not run the work of the ended one.
    ui::Application next;
    next.ProcessMessages();
    EXPECT_FALSE(ran);
}

}  // namespace
