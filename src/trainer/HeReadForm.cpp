/*
 * Builds the follow-reading card and runs its drill. The constructor creates the top-aligned bands
 * and the button strip, then binds every handler. Btnext1Click is the show-word step. The
 * advancing buttons (猜对了, 已掌握, 继续) end by calling it, after they have moved WordIndex or changed
 * the lists. Enter decides which strip buttons each card state shows. The drill's position and
 * mode live in shared globals (WordIndex, StudyMode, CurrentEntry, WordSoundFile), and closing the
 * card stops the main window's timers and player.
 */
#include "trainer/HeReadForm.h"

#include "base/Text.h"
#include "trainer/WordEntry.h"
#include "trainer/StudyState.h"
#include "trainer/Wordmemory1.h"
#include "trainer/wordUnit1.h"
#include "ui/Dialogs.h"

std::string WordSoundFile;

const char* const kDrillTimeUpText = "本次学习完毕\r\n   请休息几分钟！";
const char* const kDrillEmptyText = "您选的学习内容已空。\r\n\r\n请另选学习内容。";

THeReadForm1::THeReadForm1() {
    SetName("HeReadForm1");
    SetBorderStyle(ui::FormBorderStyle::None);
    SetWindowState(ui::WindowState::Maximized);
    SetBounds(0, 0, 880, 640);
    SetColor(ui::kBlack);

    // Auto-size is off, so each band keeps the fixed height it is given.
    auto band = [this](int height) {
        auto* l = Make<ui::Label>(this);
        l->SetAutoSize(false);
        l->SetAlign(ui::AlignMode::Top);
        l->SetHeight(height);
        return l;
    };
    auto bar = [&band](int height, ui::Color color) {
        auto* l = band(height);
        l->SetTransparent(false);
        l->SetColor(color);
        l->SetCaption("");
        return l;
    };
    // The three bands start empty: the card is on the screen before its first entry (the browse's
    // first step follows a timer tick), and a sample word must never show there.
    Label1 = band(217);
    Label1->SetTransparent(true);
    Label1->SetWordWrap(true);
    Label1->SetLayout(ui::VAlign::Bottom);
    Label1->SetFont(ui::Font("Times New Roman", 96, ui::kRed));
    Label1->SetCaption("");
    Label8 = bar(8, ui::Rgb(55, 55, 55));
    Label2 = band(57);
    Label2->SetTransparent(true);
    Label2->SetFont(ui::Font("DFPhonetic", 48, ui::Rgb(0, 128, 255)));
    Label2->SetCaption("");
    Label9 = bar(8, ui::Rgb(54, 54, 54));
    Panel7 = Make<ui::Panel>(this);
    Panel7->SetAlign(ui::AlignMode::Top);
    Panel7->SetHeight(28);
    Panel7->SetBevelOuter(ui::BevelCut::None);
    Panel7->SetColor(ui::Rgb(54, 54, 54));
    Panel7->SetVisible(false);
    Label3 = Make<ui::Label>(this);
    Label3->SetAutoSize(false);
    Label3->SetAlign(ui::AlignMode::Client);
    Label3->SetTransparent(true);
    Label3->SetWordWrap(true);
    Label3->SetFont(ui::Font("宋体", 48, ui::Rgb(128, 0, 64)));
    Label3->SetCaption("");

    Formclose1 = Make<ui::SpeedButton>(this);
    // The button sits 28 from the right edge; FormResize restores that offset whenever the width
    // changes.
    Formclose1->SetBounds(Width() - 28, 2, 23, 22);
    Formclose1->SetFlat(true);
    Formclose1->SetFont(ui::Font("宋体", 14, ui::kGreen, ui::kBold));
    Formclose1->SetCaption("×");

    // Each button is 78 by 28 at the top of Panel7. The groups share positions (我知道 and 猜对了 are
    // both at 168), so only the visibility that Enter chooses keeps them from overlapping.
    auto button = [this](const char* caption, int left, bool visible) {
        auto* b = Make<ui::SpeedButton>(Panel7);
        b->SetBounds(left, 0, 78, 28);
        b->SetFlat(true);
        b->SetFont(ui::Font("宋体", 13, ui::kWhite));
        b->SetCaption(caption);
        b->SetVisible(visible);
        return b;
    };
    BtMyknow = button("我知道", 168, true);
    BtMyDimness = button("不清楚", 256, true);
    BtMyUnknown = button("生疏词", 352, true);
    BtNextword1 = button("猜对了", 168, true);
    Btnext1 = button("没猜准", 272, true);
    BtAlreadyMastery1 = button("已掌握", 368, true);
    BtrepeatNext1 = button("继续", 192, false);

    BtMyknow->OnClick = ui::Bind(this, &THeReadForm1::BtMyknowClick);
    BtMyDimness->OnClick = ui::Bind(this, &THeReadForm1::BtMyDimnessClick);
    BtMyUnknown->OnClick = ui::Bind(this, &THeReadForm1::BtMyUnknownClick);
    BtNextword1->OnClick = ui::Bind(this, &THeReadForm1::BtNextword1Click);
    Btnext1->OnClick = ui::Bind(this, &THeReadForm1::Btnext1Click);
    BtAlreadyMastery1->OnClick = ui::Bind(this, &THeReadForm1::BtAlreadyMastery1Click);
    BtrepeatNext1->OnClick = ui::Bind(this, &THeReadForm1::BtrepeatNext1Click);
    Formclose1->OnClick = ui::Bind(this, &THeReadForm1::Formclose1Click);
    OnShow = ui::Bind(this, &THeReadForm1::FormShow);
    OnCloseQuery = ui::Bind(this, &THeReadForm1::FormCloseQuery);
    OnClose = ui::Bind(this, &THeReadForm1::FormClose);
    OnDestroy = ui::Bind(this, &THeReadForm1::FormDestroy);
    OnResize = ui::Bind(this, &THeReadForm1::FormResize);
}

std::string THeReadForm1::Headword() const { return base::Trim(Label1->Caption()); }

// For example, letter 'a' and file "apple.wav" give AppDir + "/br/a/apple.wav".
void THeReadForm1::PlayWordSound(char letter, const std::string& file) {
    media::MediaPlayer* player = Wordmemory->MediaPlayer1;
    player->SetFileName(AppDir + "/br/" + letter + "/" + file);
    player->Open();
    player->Play();
}

// Ask shows the three self-rating buttons, Judge shows the three outcome buttons, and Repeat hides
// both groups and shows 继续. The meaning band is shown for Judge and Repeat; for Ask it is left as
// it is, which is hidden after the show-word step.
void THeReadForm1::Enter(CardState state) {
    const bool ask = state == CardState::Ask;
    const bool judge = state == CardState::Judge;
    BtMyknow->SetVisible(ask);
    BtMyDimness->SetVisible(ask);
    BtMyUnknown->SetVisible(ask);
    BtNextword1->SetVisible(judge);
    Btnext1->SetVisible(judge);
    BtAlreadyMastery1->SetVisible(judge);
    // "继续" hides itself before its step; only Repeat shows it.
    if (state == CardState::Repeat) BtrepeatNext1->SetVisible(true);
    if (!ask) Label3->SetVisible(true);
}

void THeReadForm1::Btnext1Click(ui::Object* /*sender*/) {
    // In learn-new mode the drill cycles over the first ten entries.
    if (StudyMode == 1 && WordIndex >= 10) WordIndex = 0;
    if (ui::ComboBox* list = WordForm1->ListOf(StudyMode)) {
        const base::StringList& items = list->Items();
        // Wraps to the start: with 12 items, WordIndex 12 is past index 11 and becomes 0. When the
        // mode has no list, CurrentEntry keeps the entry shown last.
        if (WordIndex > items.Count() - 1) WordIndex = 0;
        CurrentEntry = base::Trim(items[WordIndex]);
    }
    // The remaining time is updated before the stop test, so it also refreshes when the drill
    // stops.
    Wordmemory->Lbtimecount->SetCaption("跟读速记时间余" + TakeStudyTime());
    if (CurrentEntry.empty() || StudyPeriodOver()) {
        // The clock alone picks the message: time-up once StudyNow reaches StudyEndTime, and the
        // empty-list text for every other stop.
        if (StudyNow >= StudyEndTime)
            ui::MessageBox(kDrillTimeUpText, "消息", ui::kMbOkCancel);
        else
            ui::ShowMessage(kDrillEmptyText);
        return;
    }

    EntryParts parts = SplitEntry(CurrentEntry);
    // The captions carry leading blanks for display; Headword trims them, so the sound-index key
    // is the bare headword.
    Label1->SetCaption(" " + parts.headword);
    Label2->SetCaption("  " + parts.phonetic);
    // The meaning stays hidden until the learner rates the word, and Enter(Ask) leaves it hidden.
    Label3->SetVisible(false);
    Label3->SetCaption(" " + parts.meaning);

    const std::string key = Headword();
    // Without a sound index or a Mywav value for the word, the word is spoken by speech synthesis
    // instead.
    WordSoundFile = SoundIndex ? SoundIndex->ReadString("Mywav", key, "") : std::string();
    if (!WordSoundFile.empty())
        PlayWordSound(CurrentEntry[0], WordSoundFile);  // no test that the file exists
    else
        Wordmemory->SpeakText(key);
    Enter(CardState::Ask);
}

void THeReadForm1::BtMyknowClick(ui::Object* /*sender*/) {
    Label3->SetVisible(true);
    Enter(CardState::Judge);
    Wordmemory->SpeakText(Headword());  // always speech, also for a word with a recorded sound
}

void THeReadForm1::BtMyDimnessClick(ui::Object* /*sender*/) {
    Enter(CardState::Repeat);
    // The folder letter comes from the sound file's name here, not from the entry.
    if (!WordSoundFile.empty())
        PlayWordSound(WordSoundFile[0], WordSoundFile);
    else
        Wordmemory->SpeakText(Headword());
}

void THeReadForm1::BtMyUnknownClick(ui::Object* /*sender*/) {
    // The word is spoken only when AppendReview reports success; the card moves to Repeat either
    // way.
    if (WordForm1->AppendReview(CurrentEntry)) Wordmemory->SpeakText(Headword());
    Enter(CardState::Repeat);
}

void THeReadForm1::BtNextword1Click(ui::Object* /*sender*/) {
    ++WordIndex;
    Btnext1Click(Btnext1);
}

void THeReadForm1::BtAlreadyMastery1Click(ui::Object* /*sender*/) {
    // Mode 1 moves the entry from the new-learn list to the mastered list. Mode 2 only counts it.
    // Mode 3 lowers the review count and removes the entry from the review list. Other modes just
    // advance.
    switch (StudyMode) {
        case 1: {
            WordForm1->TcNewLearnlist->Items().Delete(WordIndex);
            WordForm1->AppendMastered(CurrentEntry);
            break;
        }
        case 2:
            ++MasteredCount;
            Wordmemory->LBalreadymastery->SetCaption(CounterCaption("已掌握单词", MasteredCount));
            break;
        case 3:
            --ReviewCount;
            Wordmemory->LbreviewCount->SetCaption(CounterCaption("需复习单词", ReviewCount));
            WordForm1->TcreviewCount1->Items().Delete(WordIndex);
            break;
        default: break;
    }
    // Raised also after a removal, so the entry that moved up is passed over on this pass.
    ++WordIndex;
    Btnext1Click(Btnext1);
}

void THeReadForm1::BtrepeatNext1Click(ui::Object* /*sender*/) {
    BtrepeatNext1->SetVisible(false);
    Btnext1Click(Btnext1);
}

void THeReadForm1::FormShow(ui::Object* /*sender*/) {
    Wordmemory->Label4->SetCaption(LearnerName + "：请大声跟读! 提高你的记忆效率!");
}

void THeReadForm1::FormCloseQuery(ui::Object* /*sender*/, bool& canClose) { canClose = true; }

void THeReadForm1::FormClose(ui::Object* /*sender*/, ui::CloseAction& action) {
    // Closing the card also ends a running browse or drill.
    BrowseMode = false;
    Wordmemory->MediaPlayer1->Close();
    Wordmemory->Timer1->SetEnabled(false);
    Wordmemory->Timer2->SetEnabled(false);
    BrowseStarted = false;
    // Free is requested here; FormDestroy then sets the global HeReadForm1 to null, so the global
    // does not point at a destroyed form.
    action = ui::CloseAction::Free;
}

void THeReadForm1::FormDestroy(ui::Object* /*sender*/) { HeReadForm1 = nullptr; }

void THeReadForm1::FormResize(ui::Object* /*sender*/) { Formclose1->SetLeft(Width() - 28); }

void THeReadForm1::Formclose1Click(ui::Object* /*sender*/) { Close(); }
