/*
 * Models a program whose main form holds a client panel into which a study screen (TCardForm) is
 * created on demand, tracked through the global CardForm1. The screen logs its events into the
 * fixture's vector, asks to be freed when closed, and clears CardForm1 in OnDestroy, so tests read
 * that pointer to see when the screen is really destroyed. The tests cover deferred freeing after
 * events, Release with ProcessMessages, Show order inside the panel, sizing, close query and close
 * action combinations, and modal dialogs answered by host handlers. They also cover the
 * Application freeing its forms when it ends, and Weak references that clear with their form.
 */
#include <ostream>

#include "UiTest.h"

namespace {

class TCardForm;
// Global because TMainForm creates the screen and TCardForm clears it; the fixture resets it in
// SetUp and TearDown so that no test sees another test's screen.
TCardForm* CardForm1 = nullptr;  // the screen's global reference, as the trainer keeps it

// A study screen: borderless, maximized, freed when closed, its reference cleared on destroy.
class TCardForm : public ui::Form {
public:
    ui::Label* Label1;
    ui::SpeedButton* Formclose1;
    // Borrowed pointer to the fixture's log; while it is null, Note drops every message.
    std::vector<std::string>* log = nullptr;

    TCardForm() {
        SetName("CardForm1");
        SetBorderStyle(ui::FormBorderStyle::None);
        SetWindowState(ui::WindowState::Maximized);
        Label1 = Make<ui::Label>(this);
        Label1->SetCaption("  Word");
        Formclose1 = Make<ui::SpeedButton>(this);
        Formclose1->SetCaption("×");
        Formclose1->OnClick = ui::Bind(this, &TCardForm::Formclose1Click);
        OnShow = ui::Bind(this, &TCardForm::FormShow);
        OnHide = ui::Bind(this, &TCardForm::FormHide);
        OnClose = ui::Bind(this, &TCardForm::FormClose);
        OnDestroy = ui::Bind(this, &TCardForm::FormDestroy);
        OnResize = ui::Bind(this, &TCardForm::FormResize);
    }
    void Note(const std::string& s) {
        if (log != nullptr) log->push_back(s);
    }
    // Close inside this click only schedules the free, so Label1 can still be read after Close
    // returns, as the expected log confirms.
    void Formclose1Click(ui::Object*) {
        Close();
        // Still whole while the closing event runs.
        Note("after close: " + Label1->Caption());
    }
    void FormShow(ui::Object*) { Note("show"); }
    void FormHide(ui::Object*) { Note("hide"); }
    void FormClose(ui::Object*, ui::CloseAction& action) {
        Note("close");
        // Replacing the default Hide with Free makes a close destroy the screen once the current
        // event ends.
        action = ui::CloseAction::Free;
    }
    void FormDestroy(ui::Object*) {
        Note("destroy " + Label1->Caption());
        // Clearing the global lets the next BtfollowClick create a fresh screen instead of using a
        // freed one.
        CardForm1 = nullptr;
    }
    // Keeps the close button 28 pixels in from the right edge: an 800-wide form gives Left 772.
    void FormResize(ui::Object*) { Formclose1->SetLeft(Width() - 28); }
};

// The frame: a client panel that holds the screens.
class TMainForm : public ui::Form {
public:
    ui::Panel* Panel1;
    ui::SpeedButton* Btfollow;
    std::vector<std::string>* log = nullptr;

    TMainForm() {
        SetName("MainForm");
        SetBounds(0, 0, 800, 600);
        SetBorderStyle(ui::FormBorderStyle::None);
        Panel1 = Make<ui::Panel>(this);
        Panel1->SetBevelOuter(ui::BevelCut::Lowered);
        Panel1->SetAlign(ui::AlignMode::Client);
        Btfollow = Make<ui::SpeedButton>(this);
        Btfollow->SetCaption("跟读速记(&S)");
        Btfollow->OnClick = ui::Bind(this, &TMainForm::BtfollowClick);
    }
    // Create on demand, place in the panel, show.
    void BtfollowClick(ui::Object*) {
        // An existing screen is only shown again. A new one is created, given the log and placed
        // in the panel only when none exists, either on the first click or after a destroy.
        if (CardForm1 == nullptr) {
            CardForm1 = ui::App().CreateForm<TCardForm>();
            CardForm1->log = log;
            CardForm1->SetParent(Panel1);
        }
        CardForm1->Show();
    }
};

class FormLifecycle : public UiTest {
protected:
    // Run shows the main form before each test, so later clicks happen in a running application.
    void SetUp() override {
        CardForm1 = nullptr;
        main = app.CreateForm<TMainForm>();
        main->log = &log;
        app.Run();
    }
    void TearDown() override { CardForm1 = nullptr; }
    TMainForm* main = nullptr;
};

TEST_F(FormLifecycle, ScreenIsFreedAfterTheClosingEventAndItsReferenceCleared) {
    main->Btfollow->Click();
    ASSERT_NE(CardForm1, nullptr);
    log.clear();
    CardForm1->Formclose1->Click();
    EXPECT_EQ(CardForm1, nullptr);
    // Order: OnClose, then the rest of the click handler, then hide and destroy after the event
    // ends. The caption keeps its two leading blanks.
    EXPECT_EQ(log, (std::vector<std::string>{"close", "after close:   Word", "hide", "destroy   Word"}));
    // The destroyed screen has been removed from the panel's child list.
    EXPECT_TRUE(main->Panel1->Controls().empty());
    // The next opening creates a new screen.
    main->Btfollow->Click();
    ASSERT_NE(CardForm1, nullptr);
    EXPECT_TRUE(CardForm1->Visible());
}

// The close click runs nested inside other's click, so the free waits for the outermost event to
// end: the screen is still whole right after the nested click.
TEST_F(FormLifecycle, ScreenClosedByANestedClickLivesUntilTheOuterEventEnds) {
    main->Btfollow->Click();
    bool alive_after_nested = false;
    ui::SpeedButton* other = main->Make<ui::SpeedButton>(main);
    other->OnClick = [&](ui::Object*) {
        CardForm1->Formclose1->Click();
        alive_after_nested = CardForm1 != nullptr && CardForm1->Label1->Caption() == "  Word";
    };
    other->Click();
    EXPECT_TRUE(alive_after_nested);
    EXPECT_EQ(CardForm1, nullptr);
}

// Release outside any event destroys nothing by itself; the next ProcessMessages carries out the
// pending free.
TEST_F(FormLifecycle, ReleaseOutsideAnEventWaitsForProcessMessages) {
    main->Btfollow->Click();
    CardForm1->Release();
    EXPECT_NE(CardForm1, nullptr);
    app.ProcessMessages();
    EXPECT_EQ(CardForm1, nullptr);
}

// Showing a visible form skips OnShow and only moves it to the end of the panel's Controls(),
// which is the frontmost place.
TEST_F(FormLifecycle, ShowRunsOnShowOnlyWhenHiddenAndBringsToFrontWithinThePanel) {
    main->Btfollow->Click();
    TCardForm* card = CardForm1;
    auto* other = app.CreateForm<ui::Form>();
    other->SetParent(main->Panel1);
    other->Show();
    EXPECT_EQ(main->Panel1->Controls().back(), other);

    log.clear();
    card->Show();  // already shown: only to the front
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(main->Panel1->Controls().back(), card);

    card->Hide();
    EXPECT_EQ(log, (std::vector<std::string>{"hide"}));
    card->Show();
    EXPECT_EQ(log, (std::vector<std::string>{"hide", "show"}));
    other->Show();
    EXPECT_EQ(main->Panel1->Controls().back(), other);
}

// The client-aligned panel fills the borderless 800x600 main form, and the maximized screen fills
// the panel.
TEST_F(FormLifecycle, ChildFormFillsThePanelAndFollowsItsSize) {
    main->Btfollow->Click();
    TCardForm* card = CardForm1;
    // The panel fills the borderless main form; the screen fills the panel's client area.
    EXPECT_EQ(main->Panel1->BoundsRect(), (ui::Rect{0, 0, 800, 600}));
    EXPECT_EQ(card->BoundsRect(), (ui::Rect{0, 0, 800, 600}));
    EXPECT_EQ(card->Formclose1->Left(), 800 - 28);

    // Resizing main flows through the panel's alignment to the screen, whose OnResize moves the
    // close button to 972.
    main->SetBounds(0, 0, 1000, 700);
    EXPECT_EQ(card->Width(), 1000);
    EXPECT_EQ(card->Height(), 700);
    EXPECT_EQ(card->Formclose1->Left(), 1000 - 28);

    // A hidden screen is fitted again when it is shown.
    card->Hide();
    main->SetBounds(0, 0, 640, 480);
    card->Show();
    // The screen was hidden during the resize and is fitted to 640x480 again when shown.
    EXPECT_EQ(card->BoundsRect(), (ui::Rect{0, 0, 640, 480}));
}

// With no parent, Maximized takes the host's screen size at Show; the earlier bounds stand until
// then.
TEST_F(FormLifecycle, ParentlessMaximizedFormFillsTheScreenAtShow) {
    host.SetScreenSize(1280, 1024);
    auto* dlg = app.CreateForm<TCardForm>();
    dlg->SetBounds(10, 10, 100, 100);
    EXPECT_EQ(dlg->Width(), 100);  // maximized on show, not before
    dlg->Show();
    EXPECT_EQ(dlg->BoundsRect(), (ui::Rect{0, 0, 1280, 1024}));
    EXPECT_EQ(dlg->Formclose1->Left(), 1280 - 28);
}

TEST_F(FormLifecycle, ScreenCentredFormIsPlacedOnShow) {
    auto* f = app.CreateForm<ui::Form>();
    f->SetBounds(0, 0, 546, 412);
    f->SetPosition(ui::FormPosition::ScreenCenter);
    f->Show();
    // The expected values assume a 1024x768 screen: Left is (1024 - 546) / 2 = 239 and Top is (768
    // - 412) / 2 = 178.
    EXPECT_EQ(f->Left(), (1024 - 546) / 2);
    EXPECT_EQ(f->Top(), (768 - 412) / 2);
}

TEST_F(FormLifecycle, PanelLosesAChildFormThatIsFreed) {
    main->Btfollow->Click();
    // Free outside an event destroys at once; OnDestroy clears the global and the panel drops the
    // child.
    CardForm1->Free();
    EXPECT_EQ(CardForm1, nullptr);
    EXPECT_TRUE(main->Panel1->Controls().empty());
}

// ---- close ----

struct CloseCase {
    // allow is the OnCloseQuery answer and action the value OnClose writes; visible_after and
    // freed are the expected outcome.
    const char* name;
    bool allow;
    ui::CloseAction action;
    bool visible_after;
    bool freed;
};

void PrintTo(const CloseCase& c, std::ostream* os) { *os << c.name; }

class CloseActions : public UiTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(CloseActions, CloseQueryAndCloseActionDecide) {
    const CloseCase& c = GetParam();
    // Created first, this form becomes the main form, so closing f does not end the program.
    app.CreateForm<ui::Form>();  // the main form: its close would end the program
    auto* f = app.CreateForm<ui::Form>();
    bool destroyed = false;
    std::vector<std::string> order;
    f->OnCloseQuery = [&](ui::Object*, bool& can) {
        order.push_back("query");
        can = c.allow;
    };
    f->OnClose = [&](ui::Object*, ui::CloseAction& a) {
        order.push_back("close");
        EXPECT_EQ(a, ui::CloseAction::Hide);  // the default
        a = c.action;
    };
    f->OnDestroy = [&](ui::Object*) { destroyed = true; };
    f->Show();
    f->Close();
    // A refused query stops the close before OnClose runs, so only "query" is recorded.
    EXPECT_EQ(order.size(), c.allow ? 2u : 1u);
    EXPECT_EQ(destroyed, c.freed);
    if (!c.freed) {
        EXPECT_EQ(f->Visible(), c.visible_after);
        // The handler captures a local that dies before the application frees the form, so it is
        // removed first.
        f->OnDestroy = nullptr;  // the application frees it after this scope
    }
    EXPECT_FALSE(app.Terminated());
}

INSTANTIATE_TEST_SUITE_P(Table, CloseActions,
                         ::testing::Values(CloseCase{"refused", false, ui::CloseAction::Hide, true, false},
                                           CloseCase{"hide", true, ui::CloseAction::Hide, false, false},
                                           CloseCase{"free", true, ui::CloseAction::Free, false, true},
                                           CloseCase{"none", true, ui::CloseAction::None, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Closing the main form still runs its close query once, then terminates the loop.
TEST_F(UiTest, ClosingTheMainFormEndsTheLoopAfterItsCloseQuery) {
    auto* f = app.CreateForm<ui::Form>();
    int queries = 0;
    f->OnCloseQuery = [&](ui::Object*, bool&) { ++queries; };
    app.Run();
    EXPECT_TRUE(f->Visible());  // shown by Run
    f->Close();
    EXPECT_EQ(queries, 1);
    EXPECT_TRUE(app.Terminated());
}

TEST_F(UiTest, RefusedCloseOfTheMainFormKeepsTheLoopRunning) {
    auto* f = app.CreateForm<ui::Form>();
    f->OnCloseQuery = [](ui::Object*, bool& can) { can = false; };
    app.Run();
    f->Close();
    EXPECT_FALSE(app.Terminated());
}

// ---- modal ----

class TDialog : public ui::Form {
public:
    ui::Edit* Edit1;
    ui::Button* Ok;
    ui::Button* CancelButton;
    // OK carries modal result Ok and is the default button (Enter); CancelButton carries Cancel
    // and is the cancel button (Esc).
    TDialog() {
        SetName("Dialog");
        Edit1 = Make<ui::Edit>(this);
        Ok = Make<ui::Button>(this);
        Ok->SetCaption("OK");
        Ok->SetModalResult(ui::kMrOk);
        Ok->SetDefault(true);
        CancelButton = Make<ui::Button>(this);
        CancelButton->SetModalResult(ui::kMrCancel);
        CancelButton->SetCancel(true);
    }
};

TEST_F(UiTest, ShowModalReturnsTheResultTheHandlerLeaves) {
    auto* main = ShownForm(app);
    // This overload picks the handler by form type rather than by name.
    host.OnModal<TDialog>([&](TDialog& d) {
        EXPECT_TRUE(d.Visible());
        EXPECT_TRUE(d.Modal());
        EXPECT_EQ(app.ActiveForm(), &d);
        EXPECT_TRUE(d.Edit1->Focused());  // the first control that takes the focus
        host.TypeText("Tom");
        // Clicking a button that has a modal result ends the modal run with that result.
        d.Ok->Click();
    });
    auto* dlg = app.CreateForm<TDialog>();
    EXPECT_EQ(dlg->ShowModal(), ui::kMrOk);
    EXPECT_FALSE(dlg->Visible());
    EXPECT_EQ(dlg->Edit1->Text(), "Tom");
    // Once the modal run ends, the main form becomes active again.
    EXPECT_EQ(app.ActiveForm(), main);
    EXPECT_EQ(host.ModalRuns(), (std::vector<std::string>{"Dialog"}));
}

// Close during a modal run sets ModalResult to Cancel, unless OnClose leaves action None. The
// first close is refused that way, so the form stays open with no result, and the second close
// ends the run with Cancel.
TEST_F(UiTest, ModalCloseSetsCancelAndOnCloseCanKeepItOpen) {
    ShownForm(app);
    auto* dlg = app.CreateForm<TDialog>();
    int closes = 0;
    dlg->OnClose = [&](ui::Object*, ui::CloseAction& a) {
        // The first attempt is refused by the close action.
        if (++closes == 1) a = ui::CloseAction::None;
    };
    host.OnModal("Dialog", [&](ui::Form& f) {
        f.Close();
        EXPECT_TRUE(f.Visible());
        EXPECT_EQ(f.ModalResult(), ui::kMrNone);
        f.Close();
    });
    EXPECT_EQ(dlg->ShowModal(), ui::kMrCancel);
    EXPECT_EQ(closes, 2);
}

TEST_F(UiTest, EscAndEnterAnswerTheDialogsButtons) {
    ShownForm(app);
    auto* dlg = app.CreateForm<TDialog>();
    host.OnModal<TDialog>([&](TDialog&) { host.PressKey(ui::kKeyEscape); });
    EXPECT_EQ(dlg->ShowModal(), ui::kMrCancel);
    host.OnModal<TDialog>([&](TDialog&) { host.PressKey(ui::kKeyReturn); });
    EXPECT_EQ(dlg->ShowModal(), ui::kMrOk);
}

TEST_F(UiTest, ModalFormLeftOpenOrUnansweredFailsLoudly) {
    auto* main = ShownForm(app);
    auto* dlg = app.CreateForm<TDialog>();
    // With no handler registered, ShowModal throws UsageError and the form is hidden again.
    EXPECT_THROW(dlg->ShowModal(), ui::UsageError);  // no handler
    EXPECT_FALSE(dlg->Visible());

    // A handler that leaves the form open fails the test even from inside an event: the
    // failure is no error box.
    host.OnModal("Dialog", [](ui::Form& f) { f.Caption(); });
    auto* b = main->Make<ui::Button>(main);
    b->OnClick = [&](ui::Object*) { dlg->ShowModal(); };
    // UsageError passes out through the event instead of becoming an error box, and the dialog and
    // event state are still unwound.
    EXPECT_THROW(b->Click(), ui::UsageError);
    EXPECT_TRUE(host.Boxes().empty());
    EXPECT_FALSE(dlg->Visible());
    EXPECT_FALSE(dlg->Modal());
    EXPECT_FALSE(app.InEvent());
}

// A Free close action under ShowModal does not destroy the form. The caller's own Free destroys it
// exactly once, and a later ProcessMessages finds no second free pending.
TEST_F(UiTest, ModalFormThatAsksToBeFreedIsFreedOnceByItsCaller) {
    auto* main = ShownForm(app);
    int destroyed = 0;
    host.OnModal("Dialog", [](ui::Form& f) { f.Close(); });
    auto* b = main->Make<ui::Button>(main);
    b->OnClick = [&](ui::Object*) {
        auto* dlg = app.CreateForm<TDialog>();
        dlg->OnClose = [](ui::Object*, ui::CloseAction& a) { a = ui::CloseAction::Free; };
        dlg->OnDestroy = [&](ui::Object*) { ++destroyed; };
        dlg->ShowModal();
        EXPECT_EQ(destroyed, 0);  // not under its own modal run
        dlg->Free();
    };
    b->Click();
    EXPECT_EQ(destroyed, 1);
    app.ProcessMessages();
    EXPECT_EQ(destroyed, 1);
}

TEST_F(UiTest, ShowModalOfAVisibleFormIsRefused) {
    auto* f = ShownForm(app);
    // ShowModal is refused with InvalidOperation when the form is already visible.
    EXPECT_THROW(f->ShowModal(), ui::InvalidOperation);
}

// When the Application goes out of scope it frees its forms newest first, running each OnDestroy.
// The card screen's handler clears CardForm1, and Current() is null afterwards.
TEST(Application, FreesItsFormsAtTheEndNewestFirstThroughOnDestroy) {
    std::vector<std::string> order;
    {
        ui::Application app;
        app.CreateForm<TMainForm>()->Btfollow->Click();  // a screen still open at the end
        ASSERT_NE(CardForm1, nullptr);
        for (const char* name : {"a", "b", "c"}) {
            auto* f = app.CreateForm<ui::Form>();
            f->SetName(name);
            f->OnDestroy = [&order, f](ui::Object*) { order.push_back(f->Name()); };
        }
        // MainForm() is the first form created, the TMainForm.
        app.MainForm()->Show();
    }
    EXPECT_EQ(order, (std::vector<std::string>{"c", "b", "a"}));
    EXPECT_EQ(CardForm1, nullptr);  // its destroy handler cleared the reference
    EXPECT_EQ(ui::Application::Current(), nullptr);
}

// OnCreate set in the constructor still runs, because CreateForm fires it after construction; the
// first form created also becomes the main form.
TEST_F(UiTest, OnCreateRunsOnceTheFormIsBuilt) {
    struct TCreated : ui::Form {
        ui::Label* Label1;
        TCreated() {
            Label1 = Make<ui::Label>(this);
            OnCreate = [this](ui::Object*) { Label1->SetCaption("created"); };
        }
    };
    auto* f = app.CreateForm<TCreated>();
    EXPECT_EQ(f->Label1->Caption(), "created");
    EXPECT_EQ(app.MainForm(), f);
}

}  // namespace

// Freeing a form clears Weak references to it and to its controls; references to other forms keep
// their target.
TEST_F(UiTest, WeakReferencesClearWhenTheirFormAndItsControlsAreFreed) {
    ui::Form* first = ShownForm(app);
    ui::Form* second = ShownForm(app);
    const ui::Weak<ui::Form> weak_first(first), weak_second(second);
    const ui::Weak<ui::Label> weak_label(second->Make<ui::Label>(second));
    ASSERT_EQ(weak_label->Parent(), second);
    second->Free();
    EXPECT_EQ(weak_second.Get(), nullptr);
    EXPECT_EQ(weak_label.Get(), nullptr);
    EXPECT_EQ(weak_first.Get(), first);
}
