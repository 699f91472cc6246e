/*
 * Runs the typing test on a maximized borderless form laid out in code. Btnext2Click loads the
 * entry at the shared WordIndex from the list StudyMode selects, shows the meaning and, if
 * CheckBox2 is ticked, the phonetic, and sounds the headword. Enter in Edit1 or the confirm button
 * calls BtNextword2Click, which compares the trimmed input with TargetWord. A right answer updates
 * the lists and counters and sets WriteTestWaitsSound, which blocks further judging until
 * Btnext2Click clears it. A wrong one queues the entry for review and starts Timer1, whose ticks
 * reveal the word and then call Btnext2Click.
 */
#include "trainer/MyWriteForm.h"

#include "base/Text.h"
#include "trainer/WordEntry.h"
#include "trainer/StudyState.h"
#include "trainer/Wordmemory1.h"
#include "trainer/wordUnit1.h"

const char* const kWriteTimeUpText = "本次学习完毕   请休息几分钟！";
const char* const kWriteTimeUpCaption = "消息";
const char* const kEmptySelectionText = "您选的学习内容已空。\r\n\r\n请另选学习内容。";

namespace {

// Used for both the form and the borderless Edit1, so the typing box shows no frame against the
// screen.
const ui::Color kScreenColor = ui::Rgb(255, 218, 181);

}  // namespace

TMyWriteForm1::TMyWriteForm1() {
    SetName("MyWriteForm1");
    SetCaption("输入测试");
    SetBorderStyle(ui::FormBorderStyle::None);
    SetWindowState(ui::WindowState::Maximized);
    SetBounds(0, 0, 588, 400);
    SetColor(kScreenColor);

    // Top-aligned bands stack by their Top values: Label1 from 0 to 65, Panel1 65 to 128 (65 +
    // 63), Label8 128 to 136, Label2 136 to 193 and Panel7 193 to 221, with Label3 filling the
    // rest.
    auto band = [this](int height) {
        auto* l = Make<ui::Label>(this);
        l->SetAutoSize(false);
        l->SetAlign(ui::AlignMode::Top);
        l->SetHeight(height);
        l->SetCaption("");
        return l;
    };
    Label1 = band(65);
    Label1->SetTransparent(true);

    Panel1 = Make<ui::Panel>(this);
    Panel1->SetAlign(ui::AlignMode::Top);
    Panel1->SetTop(65);
    Panel1->SetHeight(63);
    Panel1->SetBevelOuter(ui::BevelCut::None);
    Panel1->SetParentColor(true);
    Edit1 = Make<ui::Edit>(Panel1);
    Edit1->SetBounds(16, 2, 540, 58);
    Edit1->SetBorderStyle(ui::BorderStyle::None);
    Edit1->SetColor(kScreenColor);
    Edit1->SetFont(ui::Font("Times New Roman", 48, ui::kRed));
    Edit1->SetText("");  // no sample word: it would show under the box of a step that stops

    Label8 = band(8);
    Label8->SetTop(128);
    Label8->SetTransparent(false);
    Label8->SetColor(ui::Rgb(0, 128, 128));

    Label2 = band(57);
    Label2->SetTop(136);
    Label2->SetTransparent(true);
    Label2->SetFont(ui::Font("DFPhonetic", 48, ui::Rgb(0, 128, 255)));
    Label2->SetCaption("");

    Panel7 = Make<ui::Panel>(this);
    Panel7->SetAlign(ui::AlignMode::Top);
    Panel7->SetTop(193);
    Panel7->SetHeight(28);
    Panel7->SetBevelOuter(ui::BevelCut::None);
    Panel7->SetColor(ui::Rgb(0, 128, 128));
    // Strip buttons are 100 wide at lefts 160 and 264, which leaves a 4-pixel gap between them.
    auto button = [this](const char* caption, int left) {
        auto* b = Make<ui::SpeedButton>(Panel7);
        b->SetBounds(left, 0, 100, 28);
        b->SetFlat(true);
        b->SetFont(ui::Font("宋体", 15, ui::kWhite));
        b->SetCaption(caption);
        return b;
    };
    BtNextword2 = button("写好确认", 160);
    Btnext2 = button("重新输入", 264);
    CheckBox2 = Make<ui::CheckBox>(Panel7);
    CheckBox2->SetBounds(480, 6, 100, 17);
    CheckBox2->SetFont(ui::Font("宋体", 15, ui::kWindowText));
    CheckBox2->SetCaption("显示音标");

    Label3 = Make<ui::Label>(this);
    Label3->SetAutoSize(false);
    Label3->SetAlign(ui::AlignMode::Client);
    Label3->SetTransparent(true);
    Label3->SetWordWrap(true);
    Label3->SetFont(ui::Font("宋体", 35, ui::Rgb(128, 0, 64)));
    Label3->SetCaption("");

    Formclose1 = Make<ui::SpeedButton>(this);
    // Placed 60 pixels from the right edge, the offset FormResize keeps; BringToFront keeps it
    // above the top band Label1, which covers the same area.
    Formclose1->SetBounds(Width() - 60, 2, 56, 20);
    Formclose1->SetFlat(true);
    Formclose1->SetFont(ui::Font("宋体", 12, ui::kBlue, ui::kBold));
    Formclose1->SetCaption("Close");
    Formclose1->BringToFront();

    Timer1 = Make<ui::Timer>();
    Timer1->SetEnabled(false);
    // Each 500 ms tick of the reveal shows one more letter of TargetWord.
    Timer1->SetInterval(500);

    Btnext2->OnClick = ui::Bind(this, &TMyWriteForm1::Btnext2Click);
    BtNextword2->OnClick = ui::Bind(this, &TMyWriteForm1::BtNextword2Click);
    Timer1->OnTimer = ui::Bind(this, &TMyWriteForm1::Timer1Timer);
    CheckBox2->OnClick = ui::Bind(this, &TMyWriteForm1::CheckBox2Click);
    Edit1->OnKeyDown = ui::Bind(this, &TMyWriteForm1::Edit1KeyDown);
    Edit1->OnKeyPress = ui::Bind(this, &TMyWriteForm1::Edit1KeyPress);
    // Moving the mouse over the main controls puts the focus back in Edit1, so typing always lands
    // there.
    for (ui::Control* c : std::initializer_list<ui::Control*>{Label1, Label2, Label3, Panel7, Edit1})
        c->OnMouseMove = ui::Bind(this, &TMyWriteForm1::Label1MouseMove);
    Formclose1->OnClick = ui::Bind(this, &TMyWriteForm1::Formclose1Click);
    OnActivate = ui::Bind(this, &TMyWriteForm1::FormActivate);
    OnResize = ui::Bind(this, &TMyWriteForm1::FormResize);
    OnClose = ui::Bind(this, &TMyWriteForm1::FormClose);
    OnDestroy = ui::Bind(this, &TMyWriteForm1::FormDestroy);
}

void TMyWriteForm1::Btnext2Click(ui::Object* /*sender*/) {
    // Both are stopped first, so neither a pending reveal tick nor a waiting move-on calls this
    // method again for the word it is about to replace.
    Timer1->SetEnabled(false);
    WriteTestWaitsSound = false;

    // Wraps one position before the last entry; modes 2 and 3 run past the end instead.
    if (StudyMode == 1 && WordIndex >= WordForm1->TcNewLearnlist->Items().Count() - 1) WordIndex = 0;
    // When ListOf returns null, CurrentEntry keeps the entry it held before.
    if (ui::ComboBox* list = WordForm1->ListOf(StudyMode)) CurrentEntry = base::Trim(list->Items()[WordIndex]);

    Wordmemory->Lbtimecount->SetCaption("跟读速记时间余" + TakeStudyTime());
    // Cleared before the stop check, so after a stop CheckBox2 shows nothing, while TargetWord and
    // the captions still hold the last word.
    TargetPhonetic.clear();
    if (CurrentEntry.empty() || StudyPeriodOver()) {
        // Which box shows depends on StudyPeriodOver(true); in both cases nothing is sounded and
        // the method returns.
        if (StudyPeriodOver(true))
            ui::MessageBox(kWriteTimeUpText, kWriteTimeUpCaption, ui::kMbOkCancel);
        else
            ui::ShowMessage(kEmptySelectionText);
        return;
    }

    const EntryParts parts = SplitEntry(CurrentEntry);
    TargetWord = parts.headword;
    Edit1->SetText("");
    TargetPhonetic = parts.phonetic;
    // Only here is the phonetic prefixed with two spaces; CheckBox2Click shows it bare.
    Label2->SetCaption(CheckBox2->Checked() ? "  " + TargetPhonetic : std::string());
    Label3->SetCaption(" " + parts.meaning);

    // The sound name is looked up by headword in the Mywav section, and with no index or no name
    // the headword is spoken instead. The folder is the entry's first byte, so an entry starting
    // "apple" plays from AppDir + "/br/a/".
    const std::string sound = SoundIndex ? SoundIndex->ReadString("Mywav", TargetWord, "") : std::string();
    if (!sound.empty()) {
        Wordmemory->MediaPlayer1->SetFileName(AppDir + "/br/" + CurrentEntry.substr(0, 1) + "/" + sound);
        Wordmemory->MediaPlayer1->Open();
        Wordmemory->MediaPlayer1->Play();
    } else {
        Wordmemory->SpeakText(TargetWord);
    }
}

void TMyWriteForm1::BtNextword2Click(ui::Object* /*sender*/) {
    // The answer is taken; until the next word is dictated there is nothing to judge. A second
    // Enter meanwhile would act on the entry that took the answered one's place, unseen.
    if (WriteTestWaitsSound) return;
    // The input is trimmed; TargetWord is compared as stored.
    if (base::Trim(Edit1->Text()) == TargetWord) {
        Wordmemory->MediaPlayer1->SetFileName(AppDir + "br/g/good0001.wav");
        Wordmemory->MediaPlayer1->Open();
        Wordmemory->MediaPlayer1->Play();
        // Mode 2 leaves the lists alone. Mode 1 takes the entry out of the new list at WordIndex,
        // and mode 3 takes it out of the review list and also lowers ReviewCount.
        if (StudyMode != 2) WordForm1->AppendMastered(CurrentEntry);
        if (StudyMode == 1) WordForm1->TcNewLearnlist->Items().Delete(WordIndex);
        if (StudyMode == 3) {
            WordForm1->TcreviewCount1->Items().Delete(WordIndex);
            --ReviewCount;
            Wordmemory->LbreviewCount->SetCaption(CounterCaption("需复习单词", ReviewCount));
        }
        ++WordIndex;
        // Goes on when the main window's player reports the end of the sound.
        WriteTestWaitsSound = true;
        return;
    }

    // RevealCount 1 makes the first tick show one letter, and clearing the flag sends Timer1Timer
    // into its reveal branch. The word is spoken only when AppendReview returns true.
    RevealCount = 1;
    WriteTestWaitsSound = false;
    Timer1->SetEnabled(true);
    if (WordForm1->AppendReview(CurrentEntry)) Wordmemory->SpeakText(TargetWord);
}

void TMyWriteForm1::Timer1Timer(ui::Object* /*sender*/) {
    if (!WriteTestWaitsSound) {
        // For "cat" the ticks show "c", "ca" and "cat". At RevealCount 4, substr still gives
        // "cat", the timer stops, and Btnext2Click loads the next entry and empties Edit1.
        Edit1->SetText(TargetWord.substr(0, static_cast<size_t>(RevealCount)));
        if (RevealCount > static_cast<int>(TargetWord.size())) {
            Timer1->SetEnabled(false);
            Btnext2Click(Btnext2);
        }
        ++RevealCount;
    }
    // Btnext2Click clears the flag, so after the reveal branch has moved on, this branch does not
    // move on a second time.
    if (WriteTestWaitsSound) {
        Timer1->SetEnabled(false);
        Btnext2Click(Btnext2);
    }
}

void TMyWriteForm1::CheckBox2Click(ui::Object* /*sender*/) {
    Label2->SetCaption(CheckBox2->Checked() ? TargetPhonetic : std::string());
}

bool TMyWriteForm1::ActiveControlIsEdit() const {
    return dynamic_cast<ui::CustomEdit*>(ActiveControl()) != nullptr;
}

void TMyWriteForm1::Edit1KeyDown(ui::Object* /*sender*/, ui::KeyCode& key, ui::ShiftState /*shift*/) {
    if (key != ui::kKeyReturn) return;
    // The key is zeroed only when an edit has focus, which keeps Enter from its default handling;
    // the answer is judged either way.
    if (ActiveControlIsEdit()) key = 0;
    BtNextword2Click(BtNextword2);
}

void TMyWriteForm1::Edit1KeyPress(ui::Object* /*sender*/, char& key) {
    // Enter also arrives as the character '\r', which is suppressed here by the same rule.
    if (key == '\r' && ActiveControlIsEdit()) key = 0;
}

void TMyWriteForm1::Label1MouseMove(ui::Object* /*sender*/, ui::ShiftState /*shift*/, int /*x*/, int /*y*/) {
    Edit1->SetFocus();
}

void TMyWriteForm1::FormActivate(ui::Object* /*sender*/) { Edit1->SetFocus(); }

void TMyWriteForm1::FormResize(ui::Object* /*sender*/) {
    // Same offsets as the constructor: in the 588-wide design, the checkbox's left of 480 is 588 −
    // 108.
    Formclose1->SetLeft(Width() - 60);
    CheckBox2->SetLeft(Width() - 108);
}

void TMyWriteForm1::Formclose1Click(ui::Object* /*sender*/) { Close(); }

void TMyWriteForm1::FormClose(ui::Object* /*sender*/, ui::CloseAction& action) {
    // A right-answer sound still playing must not reach a closed test.
    WriteTestWaitsSound = false;
    // Free destroys the form, and FormDestroy then nulls the global reference, so other code sees
    // no typing test.
    action = ui::CloseAction::Free;
}

void TMyWriteForm1::FormDestroy(ui::Object* /*sender*/) { MyWriteForm1 = nullptr; }
