/*
 * Tests keyboard handling: the order of KeyDown and KeyPress, KeyPreview, focus moves and
 * activation, accelerators taken from '&' in captions, typing into Edit and Memo with GBK
 * double-byte characters, and the click rules of radio buttons and check boxes. The KeyRouting
 * fixture builds a borderless main form with a client panel holding a maximized screen form that
 * has an edit box. Each key handler appends to log, so tests compare the order in which handlers
 * ran. host.PressKey and host.TypeText drive all input.
 */
#include "UiTest.h"
#include "ui/Accelerator.h"

namespace {

using Keyboard = UiTest;

// A main window with a client panel holding a screen that has an edit box.
class KeyRouting : public UiTest {
protected:
    void SetUp() override {
        main = app.CreateForm<ui::Form>();
        main->SetBorderStyle(ui::FormBorderStyle::None);
        panel = main->Make<ui::Panel>(main);
        panel->SetAlign(ui::AlignMode::Client);
        // Every key that reaches the main form is logged; Esc closes it, and because it is the
        // main form that terminates the application.
        main->OnKeyDown = [this](ui::Object*, ui::KeyCode& key, ui::ShiftState) {
            log.push_back("main down " + std::to_string(key));
            if (key == ui::kKeyEscape) main->Close();
        };
        // Run comes before the screen is created, so focus starts on the main form itself.
        app.Run();
        screen = app.CreateForm<ui::Form>();
        screen->SetParent(panel);
        screen->SetBorderStyle(ui::FormBorderStyle::None);
        screen->SetWindowState(ui::WindowState::Maximized);
        edit = screen->Make<ui::Edit>(screen);
        edit->OnKeyDown = [this](ui::Object*, ui::KeyCode& key, ui::ShiftState) {
            log.push_back("edit down " + std::to_string(key));
            // Zeroing the key in KeyDown stops the KeyPress that would follow it.
            if (key == ui::kKeyReturn && swallow_enter_down) key = 0;
        };
        edit->OnKeyPress = [this](ui::Object*, char& key) {
            log.push_back("edit press " + std::to_string(int(key)));
            // A zeroed KeyPress key types no character.
            if (key == '\r') key = 0;  // no beep
        };
        screen->Show();
    }
    ui::Form* main = nullptr;
    ui::Panel* panel = nullptr;
    ui::Form* screen = nullptr;
    ui::Edit* edit = nullptr;
    bool swallow_enter_down = false;
};

TEST_F(KeyRouting, EscToTheMainWindowItselfClosesIt) {
    EXPECT_EQ(app.FocusedControl(), main);
    host.PressKey(ui::kKeyEscape);
    EXPECT_EQ(log, (std::vector<std::string>{"main down 27"}));
    EXPECT_TRUE(app.Terminated());
}

TEST_F(KeyRouting, EscInAControlOfTheScreenDoesNotReachTheMainWindowWithoutPreview) {
    edit->SetFocus();
    host.PressKey(ui::kKeyEscape);
    // Without KeyPreview, only the focused edit sees the key, KeyDown before KeyPress; the main
    // form's Esc handler never runs.
    EXPECT_EQ(log, (std::vector<std::string>{"edit down 27", "edit press 27"}));
    EXPECT_FALSE(app.Terminated());
}

TEST_F(KeyRouting, KeyPreviewShowsTheFormTheKeyFirstAndItMaySwallowIt) {
    main->SetKeyPreview(true);
    edit->SetFocus();
    host.PressKey(ui::kKeyReturn);
    // With KeyPreview the form's KeyDown runs first, then the focused edit's handlers.
    EXPECT_EQ(log, (std::vector<std::string>{"main down 13", "edit down 13", "edit press 13"}));
    log.clear();
    host.PressKey(ui::kKeyEscape);  // the preview closes the main window; the key still travels on
    EXPECT_EQ(log, (std::vector<std::string>{"main down 27", "edit down 27", "edit press 27"}));
    EXPECT_TRUE(app.Terminated());

    log.clear();
    // A preview that zeroes the key keeps it from the edit entirely.
    main->OnKeyDown = [this](ui::Object*, ui::KeyCode& key, ui::ShiftState) {
        log.push_back("main swallows");
        key = 0;
    };
    host.PressKey(ui::kKeyReturn);
    EXPECT_EQ(log, (std::vector<std::string>{"main swallows"}));
}

TEST_F(KeyRouting, ZeroedKeyDownTypesNoCharacter) {
    edit->SetFocus();
    swallow_enter_down = true;
    host.PressKey(ui::kKeyReturn);
    EXPECT_EQ(log, (std::vector<std::string>{"edit down 13"}));
}

// Hiding the screen that holds the focus hands the focus back to the main form, so Esc again
// reaches its handler.
TEST_F(KeyRouting, HidingTheFocusedScreenGivesTheFocusBackToTheMainWindow) {
    edit->SetFocus();
    screen->Hide();
    EXPECT_EQ(app.FocusedControl(), main);
    host.PressKey(ui::kKeyEscape);
    EXPECT_TRUE(app.Terminated());
}

// Focusing the edit activates its screen once, even though OnActivate calls SetFocus again.
// OnEnter runs once, and moving focus to main runs OnExit.
TEST_F(KeyRouting, FocusMovingIntoAScreenActivatesIt) {
    int activations = 0;
    screen->OnActivate = [&](ui::Object*) {
        ++activations;
        edit->SetFocus();  // as a screen's own activate handler does
    };
    std::vector<std::string> order;
    edit->OnEnter = [&](ui::Object*) { order.push_back("enter"); };
    edit->OnExit = [&](ui::Object*) { order.push_back("exit"); };
    edit->SetFocus();
    EXPECT_EQ(activations, 1);
    EXPECT_TRUE(edit->Focused());
    EXPECT_EQ(main->ActiveControl(), edit);
    main->SetFocus();
    EXPECT_EQ(order, (std::vector<std::string>{"enter", "exit"}));
}

TEST_F(Keyboard, FocusCannotGoToAHiddenControlAndTheFailureEndsTheEvent) {
    auto* f = ShownForm(app);
    auto* edit = f->Make<ui::Edit>(f);
    edit->SetVisible(false);
    // Focusing a hidden control throws InvalidOperation; inside a click, that ends the event and
    // the message is shown as an error.
    EXPECT_THROW(edit->SetFocus(), ui::InvalidOperation);
    auto* b = f->Make<ui::SpeedButton>(f);
    b->OnClick = [&](ui::Object*) {
        edit->SetFocus();
        log.push_back("not reached");
    };
    b->Click();
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(host.Errors(), (std::vector<std::string>{"Cannot focus a disabled or invisible window"}));
}

// ---- accelerators ----

class Accelerators : public UiTest {
protected:
    void SetUp() override {
        main = app.CreateForm<ui::Form>();
        panel = main->Make<ui::Panel>(main);
        follow = main->Make<ui::SpeedButton>(main);
        // The '&' before S makes Alt+S the button's accelerator.
        follow->SetCaption("跟读速记(&S)");
        follow->SetFlat(true);
        follow->OnClick = [this](ui::Object*) { log.push_back("follow"); };
        app.Run();
    }
    ui::Form* main = nullptr;
    ui::Panel* panel = nullptr;
    ui::SpeedButton* follow = nullptr;
};

TEST_F(Accelerators, AltLetterClicksTheButtonWithThatAccelerator) {
    host.PressKey('S', ui::kAlt);
    EXPECT_EQ(log, (std::vector<std::string>{"follow"}));
    host.PressKey('D', ui::kAlt);  // nobody has &D
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(Accelerators, HiddenOrDisabledButtonsDoNotAnswer) {
    follow->SetEnabled(false);
    host.PressKey('S', ui::kAlt);
    follow->SetEnabled(true);
    panel->SetVisible(false);
    // The button is enabled again but now sits on a hidden panel, which also keeps it from
    // answering.
    follow->SetParent(panel);  // on a hidden panel
    host.PressKey('S', ui::kAlt);
    EXPECT_TRUE(log.empty());
}

TEST_F(Accelerators, ButtonsOfAScreenInAPanelAnswerToo) {
    auto* screen = app.CreateForm<ui::Form>();
    screen->SetParent(panel);
    auto* close = screen->Make<ui::Button>(screen);
    close->SetCaption("&close");
    close->OnClick = [this](ui::Object*) { log.push_back("close"); };
    screen->Show();
    // Buttons of a screen form inside the panel are searched too; "&close" answers Alt+C.
    host.PressKey('C', ui::kAlt);
    EXPECT_EQ(log, (std::vector<std::string>{"close"}));
}

// A plain letter acts as an accelerator while the focused control takes no characters; once an
// edit has the focus, the letter is typed as "s" instead.
TEST_F(Accelerators, PlainLetterActsWhenTheFocusTakesNoCharacters) {
    host.PressKey('S');  // the form itself has the focus
    EXPECT_EQ(log, (std::vector<std::string>{"follow"}));
    auto* edit = main->Make<ui::Edit>(main);
    edit->SetFocus();
    host.PressKey('S');
    EXPECT_EQ(log.size(), 1u);
    EXPECT_EQ(edit->Text(), "s");
}

TEST(AcceleratorText, CaptionsAndTheirAccelerator) {
    struct Case {
        const char* caption;
        char accel;
        const char* shown;
    };
    // && stands for a literal '&'. A trailing '&' or one before a non-ASCII character gives no
    // accelerator. A lower-case letter is reported in upper case ('w' gives 'W'). Stripping
    // removes only the marker.
    for (Case c : {Case{"跟读速记(&S)", 'S', "跟读速记(S)"}, Case{"输入测试(&w)", 'W', "输入测试(w)"},
                   Case{"&&x", 0, "&x"}, Case{"a&&b&c", 'C', "a&bc"}, Case{"end&", 0, "end&"},
                   Case{"no accel", 0, "no accel"}, Case{"&跟", 0, "跟"}}) {
        EXPECT_EQ(ui::AcceleratorOf(c.caption), c.accel) << c.caption;
        EXPECT_EQ(ui::StripAccelerator(c.caption), c.shown) << c.caption;
    }
    // The comparison ignores case.
    EXPECT_TRUE(ui::IsAccelerator('s', "跟读速记(&S)"));
    EXPECT_FALSE(ui::IsAccelerator('d', "跟读速记(&S)"));
}

// ---- typing into edits ----

TEST_F(Keyboard, TypingEditsTheTextAtTheCaretGbkAware) {
    auto* f = ShownForm(app);
    auto* edit = f->Make<ui::Edit>(f);
    int changes = 0;
    edit->OnChange = [&](ui::Object*) { ++changes; };
    edit->SetFocus();
    host.TypeText("Hi 你好");
    EXPECT_EQ(edit->Text(), "Hi 你好");
    EXPECT_EQ(changes, 7);  // one per byte typed: H, i, blank and four GBK bytes
    host.PressKey(ui::kKeyBack);
    EXPECT_EQ(edit->Text(), "Hi 你");  // the whole double-byte character
    edit->SetText("word");
    EXPECT_EQ(edit->SelStart(), 0);  // setting the text puts the caret at the start
    host.TypeText("a");
    EXPECT_EQ(edit->Text(), "aword");
    // Typing replaces the selection, so the whole text becomes "b".
    edit->SelectAll();
    host.TypeText("b");
    EXPECT_EQ(edit->Text(), "b");
}

TEST_F(Keyboard, ReadOnlyAndMaxLengthLimitTyping) {
    auto* f = ShownForm(app);
    auto* edit = f->Make<ui::Edit>(f);
    edit->SetFocus();
    // ReadOnly drops every typed byte; MaxLength 2 keeps the first two of "abc".
    edit->SetReadOnly(true);
    host.TypeText("abc");
    EXPECT_EQ(edit->Text(), "");
    edit->SetReadOnly(false);
    edit->SetMaxLength(2);
    host.TypeText("abc");
    EXPECT_EQ(edit->Text(), "ab");
}

TEST_F(Keyboard, FocusByTheFormSelectsAllWithAutoSelect) {
    auto* f = app.CreateForm<ui::Form>();
    auto* edit = f->Make<ui::Edit>(f);
    edit->SetText("a");
    // AutoSelect selects all text when the form gives the focus, so one typed character replaces
    // "a".
    f->Show();  // the first control that takes the focus gets it
    EXPECT_TRUE(edit->Focused());
    EXPECT_EQ(edit->SelLength(), 1);
    host.TypeText("x");
    EXPECT_EQ(edit->Text(), "x");
}

TEST_F(Keyboard, MemoTakesEnterAsANewLine) {
    auto* f = ShownForm(app);
    auto* ok = f->Make<ui::Button>(f);
    ok->SetDefault(true);
    ok->OnClick = [&](ui::Object*) { log.push_back("default"); };
    auto* memo = f->Make<ui::Memo>(f);
    memo->SetFocus();
    host.TypeText("ab");
    host.PressKey(ui::kKeyReturn);
    host.TypeText("c");
    // In a memo, Enter inserts "\r\n", which Lines splits into two lines, and the default button
    // does not fire.
    EXPECT_EQ(memo->Text(), "ab\r\nc");
    EXPECT_EQ(memo->Lines(), base::StringList({"ab", "c"}));
    EXPECT_TRUE(log.empty());
    auto* edit = f->Make<ui::Edit>(f);
    edit->SetFocus();
    host.PressKey(ui::kKeyReturn);  // an edit leaves Enter to the default button
    EXPECT_EQ(log, (std::vector<std::string>{"default"}));
}

// ---- radio buttons ----

TEST_F(Keyboard, RadioButtonsAreExclusiveWithinTheirParent) {
    auto* f = ShownForm(app);
    auto* group = f->Make<ui::GroupBox>(f);
    ui::RadioButton* r[3];
    for (int i = 0; i < 3; ++i) {
        r[i] = f->Make<ui::RadioButton>(group);
        r[i]->OnClick = [this, i](ui::Object*) { log.push_back("click " + std::to_string(i + 1)); };
    }
    auto* elsewhere = f->Make<ui::RadioButton>(f);
    elsewhere->SetChecked(true);
    // SetChecked(true) also runs OnClick, which is where "click 1" in the log comes from.
    r[0]->SetChecked(true);
    r[2]->Click();
    EXPECT_FALSE(r[0]->Checked());
    EXPECT_FALSE(r[1]->Checked());
    EXPECT_TRUE(r[2]->Checked());
    // Exclusivity only applies among radio buttons sharing a parent.
    EXPECT_TRUE(elsewhere->Checked());  // another parent, another group
    r[2]->Click();                      // already checked: no change, no click
    r[2]->SetChecked(false);            // unchecking runs no click either
    EXPECT_EQ(log, (std::vector<std::string>{"click 1", "click 3"}));
}

// OnClick runs on each real change of state: a second SetChecked(true) changes nothing, and Click
// toggles the box off.
TEST_F(Keyboard, CheckBoxRunsOnClickOnEveryChangeOfState) {
    auto* f = ShownForm(app);
    auto* box = f->Make<ui::CheckBox>(f);
    box->OnClick = [&](ui::Object*) { log.push_back(box->Checked() ? "on" : "off"); };
    box->SetChecked(true);
    box->SetChecked(true);
    box->Click();
    EXPECT_EQ(log, (std::vector<std::string>{"on", "off"}));
}

}  // namespace
