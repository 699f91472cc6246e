/*
 * Tests event dispatch in the headless ui layer. It checks which controls a Click reaches and how
 * an exception from a handler ends the current event and becomes one error box. It also checks
 * that modal loops, OnDestroy, the start-up OnShow and posted work each catch their own errors,
 * and that message boxes and folder pickers are answered by handlers registered on the host. Each
 * test builds forms through the fixture's app and drives them directly. It then compares the
 * host's recorded boxes, errors and requests, and the fixture's log vector, with the expected
 * results.
 */
#include <ostream>
#include <stdexcept>
#include <thread>

#include "UiTest.h"

namespace {

using Dispatch = UiTest;

// One row of the click table: the flags given to every control, and whether a click is expected to
// run the handler. name only labels the row.
struct ClickCase {
    const char* name;
    bool visible;
    bool enabled;
    bool clicks;
};

// Lets gtest print a row by its name in failure messages instead of dumping its bytes.
void PrintTo(const ClickCase& c, std::ostream* os) { *os << c.name; }

class ClickFlags : public UiTest, public ::testing::WithParamInterface<ClickCase> {};

// Click acts on the control's own flags; a hidden parent does not stop it (program code
// clicks buttons of screens that are not on view).
TEST_P(ClickFlags, ClickRunsOnlyOnAVisibleEnabledControl) {
    const ClickCase& c = GetParam();
    auto* f = app.CreateForm<ui::Form>();  // never shown
    auto* panel = f->Make<ui::Panel>(f);
    // The hidden parent shows that only the control's own visible and enabled flags decide whether
    // Click runs.
    panel->SetVisible(false);
    auto* speed = f->Make<ui::SpeedButton>(panel);
    auto* button = f->Make<ui::Button>(panel);
    auto* check = f->Make<ui::CheckBox>(panel);
    auto* radio = f->Make<ui::RadioButton>(panel);
    auto* label = f->Make<ui::Label>(panel);
    int clicks = 0;
    // All five controls get the same flags and the same counting handler. The "shown" row must
    // therefore reach 5 clicks, and every other row must stay at 0.
    for (ui::Control* ctl : std::vector<ui::Control*>{speed, button, check, radio, label}) {
        ctl->SetVisible(c.visible);
        ctl->SetEnabled(c.enabled);
        ctl->OnClick = [&clicks](ui::Object*) { ++clicks; };
        ctl->Click();
    }
    EXPECT_EQ(clicks, c.clicks ? 5 : 0);
    // A click that goes through also checks the check box and the radio button, so Checked must
    // follow the row's clicks flag.
    EXPECT_EQ(check->Checked(), c.clicks);
    EXPECT_EQ(radio->Checked(), c.clicks);
}

// The name generator turns each row's name into the test-name suffix, such as
// ".../hidden_disabled".
INSTANTIATE_TEST_SUITE_P(Table, ClickFlags,
                         ::testing::Values(ClickCase{"shown", true, true, true}, ClickCase{"hidden", false, true, false},
                                           ClickCase{"disabled", true, false, false},
                                           ClickCase{"hidden_disabled", false, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Dispatch, ExceptionEndsTheEventInOneStandardErrorBox) {
    app.SetTitle(" Tarvelo");
    auto* f = ShownForm(app);
    auto* inner = f->Make<ui::SpeedButton>(f);
    auto* outer = f->Make<ui::SpeedButton>(f);
    // The throw leaves inner->Click() and unwinds through outer's handler as well, so "outer goes
    // on" is never logged.
    inner->OnClick = [&](ui::Object*) {
        log.push_back("inner");
        throw std::runtime_error("媒体设备初始化失败！");
    };
    outer->OnClick = [&](ui::Object*) {
        log.push_back("outer");
        inner->Click();  // the failing step ends the whole event
        log.push_back("outer goes on");
    };
    outer->Click();
    EXPECT_EQ(log, (std::vector<std::string>{"outer", "inner"}));
    // Exactly one box: the exception is caught once, at the outermost event, not at each nested
    // Click.
    ASSERT_EQ(host.Boxes().size(), 1u);
    const ui::headless::BoxRecord& box = host.Boxes()[0];
    EXPECT_EQ(box.kind, ui::BoxKind::Error);
    // The caption is the application title set above, leading blank included.
    EXPECT_EQ(box.caption, " Tarvelo");
    EXPECT_EQ(box.text, "媒体设备初始化失败！");
    // Only the icon bits are compared; this test leaves the button bits of the flags open.
    EXPECT_EQ(box.flags & ui::kMbIconMask, unsigned{ui::kMbIconError});
    // The event nesting state must be unwound by the exception, or the next event would be treated
    // as nested.
    EXPECT_FALSE(app.InEvent());

    // The next event runs normally.
    log.clear();
    inner->OnClick = [&](ui::Object*) { log.push_back("inner ok"); };
    outer->Click();
    EXPECT_EQ(log, (std::vector<std::string>{"outer", "inner ok", "outer goes on"}));
    // Still one box: the successful event adds none.
    EXPECT_EQ(host.Boxes().size(), 1u);
}

// A throw in the main form's OnShow, which Run triggers, is reported through host.Errors and stops
// the rest of that handler. The form stays visible and the application is not terminated.
TEST_F(Dispatch, ErrorInTheMainFormsShowEndsTheStartUpButTheFormStaysOpen) {
    auto* main = app.CreateForm<ui::Form>();
    main->OnShow = [&](ui::Object*) {
        log.push_back("defaults");
        throw std::runtime_error("Cannot open file");
        log.push_back("browse");
    };
    app.Run();
    EXPECT_EQ(log, (std::vector<std::string>{"defaults"}));
    EXPECT_EQ(host.Errors(), (std::vector<std::string>{"Cannot open file"}));
    EXPECT_TRUE(main->Visible());
    EXPECT_FALSE(app.Terminated());
}

TEST_F(Dispatch, EventsUnderAModalLoopCatchTheirOwnErrors) {
    auto* main = ShownForm(app);
    auto* failing = main->Make<ui::SpeedButton>(main);
    failing->OnClick = [](ui::Object*) { throw std::runtime_error("inside"); };
    auto* opener = main->Make<ui::SpeedButton>(main);
    opener->OnClick = [&](ui::Object*) {
        auto* dlg = app.CreateForm<ui::Form>();
        dlg->SetName("dlg");
        dlg->ShowModal();
        log.push_back("after modal");
        dlg->Free();
    };
    // The host runs this handler in place of a real modal loop for the form named "dlg"; setting a
    // modal result is what lets ShowModal return.
    host.OnModal("dlg", [&](ui::Form& d) {
        failing->Click();  // an event of the modal loop: its error ends only that event
        log.push_back("handler goes on");
        d.SetModalResult(ui::kMrOk);
    });
    opener->Click();
    // The error ends only failing's click. The modal handler goes on, ShowModal returns and the
    // opener's event continues, so one error and both log entries are expected.
    EXPECT_EQ(log, (std::vector<std::string>{"handler goes on", "after modal"}));
    EXPECT_EQ(host.Errors(), (std::vector<std::string>{"inside"}));
}

TEST_F(Dispatch, ErrorInOnDestroyIsShownAndTheFormIsFreedAllTheSame) {
    ShownForm(app);
    auto* f = app.CreateForm<ui::Form>();
    bool gone = false;
    auto* label = f->Make<ui::Label>(f);
    label->OnClick = nullptr;
    // Probe records its own destruction; made through f, it dies with the form, so gone proves
    // that Free finished even though OnDestroy threw.
    struct Probe : ui::Component {
        bool* gone;
        explicit Probe(bool* g) : gone(g) {}
        ~Probe() override { *gone = true; }
    };
    f->Make<Probe>(nullptr, &gone);
    f->OnDestroy = [](ui::Object*) { throw std::runtime_error("destroy failed"); };
    f->Free();
    EXPECT_TRUE(gone);
    EXPECT_EQ(host.Errors(), (std::vector<std::string>{"destroy failed"}));
}

// With no handler registered, each box returns the answer of the first button in its flags; the
// table pairs each button set with that answer.
TEST_F(Dispatch, MessageBoxesAreRecordedAndAnswered) {
    app.SetTitle("Title");
    struct BoxCase {
        unsigned flags;
        int default_answer;
    };
    for (BoxCase c : {BoxCase{ui::kMbOk, ui::kIdOk}, BoxCase{ui::kMbOkCancel | ui::kMbIconQuestion, ui::kIdOk},
                      BoxCase{ui::kMbYesNo, ui::kIdYes}, BoxCase{ui::kMbYesNoCancel, ui::kIdYes},
                      BoxCase{ui::kMbRetryCancel, ui::kIdRetry}, BoxCase{ui::kMbAbortRetryIgnore, ui::kIdAbort}})
        EXPECT_EQ(ui::MessageBox("text", "消息", c.flags), c.default_answer) << c.flags;

    host.ClearBoxes();
    // The handler answers Cancel for boxes carrying the caption used below, and OK for any other
    // box.
    host.OnMessageBox([](const ui::headless::BoxRecord& b) { return b.caption == "消息" ? ui::kIdCancel : ui::kIdOk; });
    EXPECT_EQ(ui::MessageBox("本次学习完毕", "消息", ui::kMbOkCancel), ui::kIdCancel);
    // ShowMessage takes the application title as its caption and plain OK flags, as the checks
    // below expect.
    ui::ShowMessage("没有中英文混合的词语。");
    ASSERT_EQ(host.Boxes().size(), 2u);
    EXPECT_EQ(host.Boxes()[0].answer, ui::kIdCancel);
    EXPECT_EQ(host.Boxes()[1].kind, ui::BoxKind::Message);
    EXPECT_EQ(host.Boxes()[1].caption, "Title");
    EXPECT_EQ(host.Boxes()[1].text, "没有中英文混合的词语。");
    EXPECT_EQ(host.Boxes()[1].flags, unsigned{ui::kMbOk});
}

TEST_F(Dispatch, FolderPickerIsAnsweredByTheHandlerAndCancelledWithoutOne) {
    std::string folder = "C:\\Program Files\\Sarnolet";
    // With no handler the picker counts as cancelled: the call returns false and leaves folder
    // unchanged. The request is still recorded, which is why two requests are counted later.
    EXPECT_FALSE(ui::SelectDirectory("请选择一个搜索路径", "", folder));
    EXPECT_EQ(folder, "C:\\Program Files\\Sarnolet");

    host.OnSelectDirectory([](const ui::headless::FolderRequest& r, std::string& chosen) {
        // The handler receives the current folder both as the request's initial value and as the
        // starting choice.
        EXPECT_EQ(chosen, r.initial);
        chosen = "D:\\";
        return true;
    });
    EXPECT_TRUE(ui::SelectDirectory("请选择一个搜索路径", "", folder));
    EXPECT_EQ(folder, "D:\\");
    ASSERT_EQ(host.FolderRequests().size(), 2u);
    EXPECT_EQ(host.FolderRequests()[1].caption, "请选择一个搜索路径");
    EXPECT_EQ(host.FolderRequests()[1].initial, "C:\\Program Files\\Sarnolet");
}

// Post only queues work from the worker. Nothing runs until host.RunPosted drains the queue on the
// test's thread and returns the count run (2), and the second item's exception is reported as an
// ordinary error.
TEST_F(Dispatch, WorkPostedFromAnotherThreadRunsAsAnEventOnTheUserInterfaceThread) {
    auto* f = ShownForm(app);
    auto* edit = f->Make<ui::Edit>(f);
    std::thread::id ui_thread = std::this_thread::get_id(), ran_on;
    std::thread worker([&] {
        app.Post([&] {
            ran_on = std::this_thread::get_id();
            edit->SetText("word");
        });
        app.Post([] { throw std::runtime_error("worker update failed"); });
    });
    worker.join();
    EXPECT_EQ(edit->Text(), "");  // nothing runs until the loop gets to it
    EXPECT_EQ(host.RunPosted(), 2);
    EXPECT_EQ(ran_on, ui_thread);
    EXPECT_EQ(edit->Text(), "word");
    EXPECT_EQ(host.Errors(), (std::vector<std::string>{"worker update failed"}));
}

// ui::Bind ties a member function to the form, and Click passes the clicked control as Sender.
TEST_F(Dispatch, HandlersBoundToMethodsGetTheSender) {
    struct TForm1 : ui::Form {
        ui::SpeedButton* SpeedButton1;
        ui::Object* sender = nullptr;
        TForm1() {
            SpeedButton1 = Make<ui::SpeedButton>(this);
            SpeedButton1->OnClick = ui::Bind(this, &TForm1::SpeedButton1Click);
        }
        void SpeedButton1Click(ui::Object* Sender) { sender = Sender; }
    };
    auto* f = app.CreateForm<TForm1>();
    f->SpeedButton1->Click();
    EXPECT_EQ(f->sender, f->SpeedButton1);
}

}  // namespace
