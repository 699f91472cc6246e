#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "ui/Application.h"
#include "ui/Synchronize.h"
#include "ui/headless/Host.h"

namespace {

ui::headless::Host& host = ui::headless::Host::Get();

// A thread hands three steps over one after another; each runs only when the test pumps, on the
// test's thread, as an event, and the thread waits for each.
TEST(Synchronize, RunsOnTheUserInterfaceThreadWhenPumpedAndWaits) {
    ui::Application app;
    const std::thread::id ui_thread = std::this_thread::get_id();
    std::vector<std::string> log;  // written on the user-interface thread only
    std::vector<bool> results;
    std::thread worker([&] {
        for (int i = 0; i < 3; ++i)
            results.push_back(ui::Synchronize([&, i] {
                log.push_back(std::to_string(i) + (std::this_thread::get_id() == ui_thread ? " ui" : " other") +
                              (app.InEvent() ? " event" : ""));
            }));
    });
    for (int i = 0; i < 3; ++i) {
        host.WaitUntilPosted();
        EXPECT_EQ(log.size(), static_cast<size_t>(i));  // nothing runs before the pump
        host.RunOnePosted();
    }
    worker.join();
    EXPECT_EQ(log, (std::vector<std::string>{"0 ui event", "1 ui event", "2 ui event"}));
    EXPECT_EQ(results, (std::vector<bool>{true, true, true}));
}

TEST(Synchronize, AnExceptionGoesBackToTheCallerNotToTheErrorBox) {
    ui::Application app;
    std::string caught;
    std::thread worker([&] {
        try {
            ui::Synchronize([] { throw std::runtime_error("refused"); });
        } catch (const std::exception& e) {
            caught = e.what();
        }
    });
    host.WaitForPosted();
    worker.join();
    EXPECT_EQ(caught, "refused");
    EXPECT_TRUE(host.Boxes().empty());
}

TEST(Synchronize, OnTheUserInterfaceThreadItRunsAtOnce) {
    ui::Application app;
    int runs = 0;
    EXPECT_TRUE(ui::Synchronize([&] { ++runs; }));
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(host.RunPosted(), 0);
}

// The application ends while a thread waits: the thread is let go with false and the work never
// runs; afterwards nothing is handed over and nothing reaches the backend.
TEST(Synchronize, TheEndOfTheApplicationLetsAWaitingThreadGo) {
    std::optional<ui::Application> app;
    app.emplace();
    bool ran = false, result = true;
    std::thread worker([&] { result = ui::Synchronize([&] { ran = true; }); });
    host.WaitUntilPosted();
    EXPECT_TRUE(ui::ApplicationRunning());
    app.reset();
    worker.join();
    EXPECT_FALSE(result);
    EXPECT_FALSE(ran);
    EXPECT_FALSE(ui::ApplicationRunning());
    bool late = true, queued = true;
    std::thread after([&] {
        late = ui::Synchronize([] {});
        queued = ui::Queue([] {});
    });
    after.join();
    EXPECT_FALSE(late);
    EXPECT_FALSE(queued);
    EXPECT_EQ(host.RunPosted(), 0);
}

TEST(Synchronize, QueuedWorkRunsAsAnEventWithoutAWait) {
    ui::Application app;
    int runs = 0;
    std::thread worker([&] { EXPECT_TRUE(ui::Queue([&] { runs += app.InEvent() ? 1 : 100; })); });
    worker.join();
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(host.RunPosted(), 1);
    EXPECT_EQ(runs, 1);
}

}  // namespace
