/*
 * Runs a multiple-choice test on two question panels used in turn: panel A (Panel3, answer labels
 * and marks 1 to 4) and panel B (Panel4, 5 to 8). FormShow resets the marks, and StartTest fills
 * two hidden combo boxes: SelectweodBox with the questions from the list StudyMode selects, and
 * WeodBoxbox with the new and mastered lists as distractors. NextQuestion takes a random question
 * out of the pool, shows its meaning among up to three distractor meanings in random order, sounds
 * the headword and keeps the right caption in AnswerA or AnswerB. Judge compares a clicked caption
 * with that answer. A right choice clears the answer and updates the study lists by StudyMode, and
 * once both answers are empty the other panel gets the next question.
 */
#include "trainer/SelectTest1.h"

#include <algorithm>

#include "base/DateTime.h"
#include "base/Files.h"
#include "trainer/WordEntry.h"
#include "trainer/MyWriteForm.h"
#include "trainer/StudyState.h"
#include "trainer/Wordmemory1.h"
#include "trainer/wordUnit1.h"

// Shown by NextQuestion when the pool has no entry left.
const char* const kSelectTestOverText = "本次测试的单词已全部测完。\r\n\r\n请另选学习内容或再测一次。";

namespace {

const ui::Color kFormColor = 0xFFECEC;
const ui::Color kAnswerColor = 0xF7F7F7;
const ui::Color kBtnHighlight = ui::kSystemColor | 20;
// Mark pictures, which SetMark loads from AppDir onto the mark buttons.
const char* const kNeutralMark = "help01.bmp";
const char* const kRightMark = "check1.BMP";
const char* const kWrongMark = "wrong1.BMP";
// Prefixed both to the choice captions and to the stored answer, so that Judge's plain caption
// comparison matches; both sides must change together.
const char* const kThreeBlanks = "   ";

// Word label and answer labels of one question panel; the marks of the same rows sit in Panel5.
const int kPanelHeight = 160;
// Answer rows stand at 62, 86, 110 and 134, each 20 high, so the last one ends at 154, inside the
// 160-high panel.
const int kWordHeight = 56;
const int kAnswerTop = 62, kAnswerStep = 24, kAnswerHeight = 20;

}  // namespace

TSelectTestForm1::TSelectTestForm1() {
    SetName("SelectTestForm1");
    SetCaption("选择测试窗口");
    SetBorderStyle(ui::FormBorderStyle::None);
    SetWindowState(ui::WindowState::Maximized);
    SetBounds(0, 0, 588, 460);
    SetColor(kFormColor);

    Panel6 = Make<ui::Panel>(this);
    Panel6->SetAlign(ui::AlignMode::Bottom);
    Panel6->SetHeight(24);
    Panel6->SetBevelOuter(ui::BevelCut::None);
    // Counter labels along the bottom strip, 150 wide, at lefts 48, 218 and 388.
    auto counter = [this](const char* text, int left) {
        auto* l = Make<ui::Label>(Panel6);
        l->SetBounds(left, 5, 150, 14);
        l->SetFont(ui::Font("宋体", 14));
        l->SetCaption(text);
        return l;
    };
    Label14 = counter("0", 48);
    Label15 = counter("正确选择：0个", 218);
    Label16 = counter("点击错误：0个", 388);

    Panel1 = Make<ui::Panel>(this);
    Panel1->SetAlign(ui::AlignMode::Left);
    Panel1->SetWidth(40);
    Panel1->SetBevelOuter(ui::BevelCut::None);
    Panel5 = Make<ui::Panel>(Panel1);
    Panel5->SetAlign(ui::AlignMode::Bottom);
    // Twice the question-panel height. Panel1 and Panel2 both end on Panel6, so this
    // bottom-aligned column of marks spans exactly the two bottom-aligned question panels.
    Panel5->SetHeight(2 * kPanelHeight);
    Panel5->SetBevelOuter(ui::BevelCut::None);

    Panel2 = Make<ui::Panel>(this);
    Panel2->SetAlign(ui::AlignMode::Client);
    Panel2->SetBevelOuter(ui::BevelCut::None);
    Label9 = Make<ui::Label>(Panel2);
    Label9->SetBounds(16, 16, 400, 24);
    Label9->SetFont(ui::Font("宋体", 24));
    Label9->SetCaption("测试内容来自您选择的学习内容");
    Label13 = Make<ui::Label>(Panel2);
    Label13->SetBounds(16, 52, 400, 14);
    Label13->SetFont(ui::Font("宋体", 14));
    Label13->SetCaption("请认真选择， 如果您选择错误将自动列为需要复习的内容");
    Formclose1 = Make<ui::SpeedButton>(Panel2);
    Formclose1->SetBounds(Panel2->Width() - 50, 4, 45, 20);
    Formclose1->SetFlat(true);
    Formclose1->SetFont(ui::Font("Times New Roman", 13, ui::kBlue, ui::kBold));
    Formclose1->SetCaption("close");

    // Made in this order, both at the bottom: Panel4 lowest, Panel3 on top of it.
    Panel4 = Make<ui::Panel>(Panel2);
    Panel4->SetAlign(ui::AlignMode::Bottom);
    Panel4->SetHeight(kPanelHeight);
    Panel4->SetBevelOuter(ui::BevelCut::None);
    Panel4->SetColor(ui::kWhite);
    Panel3 = Make<ui::Panel>(Panel2);
    Panel3->SetAlign(ui::AlignMode::Bottom);
    Panel3->SetHeight(kPanelHeight);
    Panel3->SetBevelOuter(ui::BevelCut::None);
    Panel3->SetColor(kBtnHighlight);

    auto word_label = [this](ui::Panel* panel) {
        auto* l = Make<ui::Label>(panel);
        l->SetAutoSize(false);
        l->SetAlign(ui::AlignMode::Top);
        l->SetHeight(kWordHeight);
        l->SetTransparent(false);
        l->SetColor(ui::kCream);
        l->SetLayout(ui::VAlign::Bottom);
        l->SetWordWrap(true);
        l->SetFont(ui::Font("Times New Roman", 35));
        return l;
    };
    MYwordLabelA = word_label(Panel3);
    MYwordLabelB = word_label(Panel4);
    MYwordLabelB->SetCaption("");
    // answer_labels_ and marks_ share the index i, which is the click number minus one used by
    // Judge and SetMark; i 0 to 3 fill panel A and 4 to 7 panel B.
    for (int i = 0; i < 8; ++i) {
        ui::Panel* panel = i < 4 ? Panel3 : Panel4;
        const int row = i % 4;
        auto* l = Make<ui::Label>(panel);
        l->SetAutoSize(false);
        l->SetBounds(8, kAnswerTop + row * kAnswerStep, 520, kAnswerHeight);
        l->SetTransparent(false);
        l->SetColor(kAnswerColor);
        l->SetLayout(ui::VAlign::Center);
        l->SetFont(ui::Font("Times New Roman", 16));
        l->SetCaption("");
        l->OnMouseEnter = ui::Bind(this, &TSelectTestForm1::MYwordLabel1MouseEnter);
        l->OnMouseLeave = ui::Bind(this, &TSelectTestForm1::MYwordLabel1MouseLeave);
        answer_labels_[static_cast<size_t>(i)] = l;

        auto* b = Make<ui::SpeedButton>(Panel5);
        // Each mark takes its row's y, plus 160 on panel B: i 6 (row 2) sits at 160 + 62 + 48 =
        // 270.
        b->SetBounds(10, (i < 4 ? 0 : kPanelHeight) + kAnswerTop + row * kAnswerStep, 20, kAnswerHeight);
        b->SetFlat(true);
        b->SetCaption("");
        marks_[static_cast<size_t>(i)] = b;
    }
    // Named aliases of the same controls, used for the click bindings and for forwarding clicks
    // from the marks.
    MYwordLabel1 = answer_labels_[0];
    MYwordLabel2 = answer_labels_[1];
    MYwordLabel3 = answer_labels_[2];
    MYwordLabel4 = answer_labels_[3];
    MYwordLabel5 = answer_labels_[4];
    MYwordLabel6 = answer_labels_[5];
    MYwordLabel7 = answer_labels_[6];
    MYwordLabel8 = answer_labels_[7];
    SBT1 = marks_[0];
    SBT2 = marks_[1];
    SBT3 = marks_[2];
    SBT4 = marks_[3];
    SBT5 = marks_[4];
    SBT6 = marks_[5];
    SBT7 = marks_[6];
    SBT8 = marks_[7];

    // Both hidden combo boxes only hold lines: SelectweodBox the questions left, WeodBoxbox the
    // distractor pool.
    SelectweodBox = Make<ui::ComboBox>(Panel2);
    SelectweodBox->SetVisible(false);
    WeodBoxbox = Make<ui::ComboBox>(Panel2);
    WeodBoxbox->SetVisible(false);

    MYwordLabel1->OnClick = ui::Bind(this, &TSelectTestForm1::MYwordLabel1Click);
    MYwordLabel2->OnClick = ui::Bind(this, &TSelectTestForm1::MYwordLabel2Click);
    MYwordLabel3->OnClick = ui::Bind(this, &TSelectTestForm1::MYwordLabel3Click);
    MYwordLabel4->OnClick = ui::Bind(this, &TSelectTestForm1::MYwordLabel4Click);
    MYwordLabel5->OnClick = ui::Bind(this, &TSelectTestForm1::MYwordLabel5Click);
    MYwordLabel6->OnClick = ui::Bind(this, &TSelectTestForm1::MYwordLabel6Click);
    MYwordLabel7->OnClick = ui::Bind(this, &TSelectTestForm1::MYwordLabel7Click);
    MYwordLabel8->OnClick = ui::Bind(this, &TSelectTestForm1::MYwordLabel8Click);
    SBT1->OnClick = ui::Bind(this, &TSelectTestForm1::SBT1Click);
    SBT2->OnClick = ui::Bind(this, &TSelectTestForm1::SBT2Click);
    SBT3->OnClick = ui::Bind(this, &TSelectTestForm1::SBT3Click);
    SBT4->OnClick = ui::Bind(this, &TSelectTestForm1::SBT4Click);
    SBT5->OnClick = ui::Bind(this, &TSelectTestForm1::SBT5Click);
    SBT6->OnClick = ui::Bind(this, &TSelectTestForm1::SBT6Click);
    SBT7->OnClick = ui::Bind(this, &TSelectTestForm1::SBT7Click);
    SBT8->OnClick = ui::Bind(this, &TSelectTestForm1::SBT8Click);
    Formclose1->OnClick = ui::Bind(this, &TSelectTestForm1::Formclose1Click);
    OnShow = ui::Bind(this, &TSelectTestForm1::FormShow);
    OnResize = ui::Bind(this, &TSelectTestForm1::FormResize);
    OnClose = ui::Bind(this, &TSelectTestForm1::FormClose);
    OnDestroy = ui::Bind(this, &TSelectTestForm1::FormDestroy);

    // One generator per test screen: seeding again from a coarse clock at every question could
    // give two questions the same draw.
    std::random_device device;
    random_.seed(device() ^ static_cast<unsigned>(base::Now() * 86400000.0));
}

// Draws from 0 to count − 1, so count must be at least 1, which both callers ensure: NextQuestion
// checks the pool first, and DrawDistractors draws only after finding three usable lines.
int TSelectTestForm1::Uniform(int count) { return std::uniform_int_distribution<int>(0, count - 1)(random_); }

// ---- the test ----

void TSelectTestForm1::FormShow(ui::Object* /*sender*/) {
    ResetMarksA();
    ResetMarksB();
    StartTest();
    // The counters are zeroed after StartTest has shown the first question; their labels change on
    // the next judged click.
    WrongClicks = 0;
    RightChoices = 0;
}

void TSelectTestForm1::StartTest() {
    base::StringList& distractors = WeodBoxbox->Items();
    base::StringList& questions = SelectweodBox->Items();
    distractors.Clear();
    questions.Clear();
    // The pool is the new list followed by the mastered list, with duplicates kept.
    for (const std::string& line : WordForm1->TcNewLearnlist->Items().Items()) distractors.Add(line);
    for (const std::string& line : WordForm1->Tcalreadymastery1->Items().Items()) distractors.Add(line);
    if (ui::ComboBox* chosen = WordForm1->ListOf(StudyMode)) questions = chosen->Items();
    test_over_ = false;

    // The total is the count before the first question is taken out.
    Label14->SetCaption("测试单词共：" + std::to_string(questions.Count()) + "个");
    if (questions.Count() > 0) {
        NextQuestionA();
    } else {
        // With no question, the learner is told and the form closes; its Free close action
        // destroys it.
        ui::ShowMessage(kEmptySelectionText);
        Close();
    }
    // Only panel A has an answer now, so clicks on panel B return at Judge's first check.
    AnswerB.clear();
}

void TSelectTestForm1::NextQuestionA() { NextQuestion(0); }
void TSelectTestForm1::NextQuestionB() { NextQuestion(1); }

std::vector<std::string> TSelectTestForm1::DrawDistractors(const std::string& asked) {
    const base::StringList& pool = WeodBoxbox->Items();
    // Whether three different lines other than the asked one exist: one pass that stops at the
    // third, so a question costs at most one look at each line.
    std::vector<std::string> usable;
    for (const std::string& line : pool.Items()) {
        // The asked line itself never counts, even when it also stands in the pool.
        if (line != asked && std::find(usable.begin(), usable.end(), line) == usable.end()) usable.push_back(line);
        if (usable.size() == 3) break;
    }
    if (usable.size() < 3) return usable;  // fewer choices rather than a draw that never ends

    // Positions drawn over the whole pool, so a line that stands twice is twice as likely.
    std::vector<std::string> drawn;
    // Ends because at least three distinct lines other than the asked one exist; a draw that hits
    // the asked line or one already taken is discarded and repeated.
    while (drawn.size() < 3) {
        const std::string& line = pool[Uniform(pool.Count())];
        if (line != asked && std::find(drawn.begin(), drawn.end(), line) == drawn.end()) drawn.push_back(line);
    }
    return drawn;
}

void TSelectTestForm1::NextQuestion(int panel) {
    ui::Label* word = panel == 0 ? MYwordLabelA : MYwordLabelB;
    std::string& answer = panel == 0 ? AnswerA : AnswerB;
    ui::Label* const* labels = &answer_labels_[static_cast<size_t>(panel * 4)];
    base::StringList& questions = SelectweodBox->Items();

    // An empty line is no question (no word, no meaning): it is dropped, so the test ends only
    // when no entry is left to ask.
    auto& lines = questions.Items();
    // Empty lines are removed on every call, so a pool of only empty lines counts as exhausted.
    lines.erase(std::remove(lines.begin(), lines.end(), std::string()), lines.end());
    if (questions.Count() == 0) {
        // Out of questions: the panel is emptied and the learner told that the test is over.
        for (int i = 0; i < 4; ++i) labels[i]->SetCaption("");
        word->SetCaption("");
        answer.clear();
        ResetMarks(panel);
        test_over_ = true;
        ui::ShowMessage(kSelectTestOverText);
        return;
    }

    // The question is chosen uniformly among the lines left and then deleted, so an entry is asked
    // again only if it stands twice in the pool.
    PickedIndex = Uniform(questions.Count());
    const std::string asked = questions[PickedIndex];
    CurrentEntry = asked;
    questions.Delete(PickedIndex);

    std::vector<std::string> candidates{asked};
    for (std::string& line : DrawDistractors(asked)) candidates.push_back(std::move(line));
    // Shuffled so the right meaning can land on any of the four rows; with only two distractors,
    // three rows fill and the fourth stays empty.
    std::shuffle(candidates.begin(), candidates.end(), random_);
    for (size_t i = 0; i < 4; ++i)
        labels[i]->SetCaption(i < candidates.size() ? kThreeBlanks + SplitEntry(candidates[i]).meaning
                                                    : std::string());

    const EntryParts parts = SplitEntry(asked);
    word->SetCaption(parts.headword);
    // Built with the same prefix as the choices, so the right row's caption equals it.
    answer = kThreeBlanks + parts.meaning;
    TestWord = parts.headword;
    PronounceTestWord();
    // The marks reset after the new captions, so the panel starts with four neutral marks.
    ResetMarks(panel);
}

void TSelectTestForm1::PronounceTestWord() {
    const std::string file = SoundIndex ? SoundIndex->ReadString("Mywav", TestWord, "") : std::string();
    const std::string letter = CurrentEntry.substr(0, 1);
    const std::string path = AppDir + "/br/" + letter + "/" + file;
    // A file plays only when the index names one and it exists in the folder of the entry's first
    // byte; otherwise the headword is spoken.
    if (!file.empty() && base::FileExists(path)) {
        Wordmemory->MediaPlayer1->SetFileName(path);
        Wordmemory->MediaPlayer1->Open();
        Wordmemory->MediaPlayer1->Play();
    } else {
        Wordmemory->SpeakText(TestWord);
    }
}

// ---- judging ----

void TSelectTestForm1::Judge(int number) {
    const bool upper = number <= 4;
    std::string& answer = upper ? AnswerA : AnswerB;
    // An empty answer means this panel was already answered or is not the active one, so the click
    // does nothing.
    if (answer.empty()) return;
    ui::Label* label = answer_labels_[static_cast<size_t>(number - 1)];
    // A row left empty (fewer than four choices) offers nothing to choose.
    if (label->Caption().empty()) return;

    // Equality is by caption, so a distractor whose meaning text equals the right one is judged
    // right as well.
    if (label->Caption() == answer) {
        SetMark(number, kRightMark);
        answer.clear();
        ++RightChoices;
        Label15->SetCaption("正确选择：" + std::to_string(RightChoices) + "个");
        RecordRightAnswer();
    } else {
        const int first = upper ? 1 : 5;
        // A wrong click marks only the clicked row and resets the other three of its panel. The
        // answer stays, so the learner can choose again, with each miss counted and the entry
        // queued for review.
        for (int n = first; n < first + 4; ++n) SetMark(n, n == number ? kWrongMark : kNeutralMark);
        ++WrongClicks;
        Label16->SetCaption("点击错误：" + std::to_string(WrongClicks) + "个");
        RecordWrongAnswer();
    }
    // After a right choice on panel A, both answers are empty and panel B gets the next question,
    // and the other way round. The panels alternate, and the answered one keeps its captions.
    if (AnswerA.empty() && AnswerB.empty()) upper ? NextQuestionB() : NextQuestionA();
}

void TSelectTestForm1::RecordRightAnswer() {
    base::StringList& fresh = WordForm1->TcNewLearnlist->Items();
    base::StringList& review = WordForm1->TcreviewCount1->Items();
    // Removes only the first line equal to the entry; any duplicate stays.
    auto remove_first = [](base::StringList& list, const std::string& entry) {
        auto& items = list.Items();
        auto it = std::find(items.begin(), items.end(), entry);
        if (it != items.end()) items.erase(it);
    };
    // Mode 1 moves the entry from the new list to the mastered one, mode 2 only counts it, and
    // mode 3 takes it off the review list and lowers ReviewCount. Other modes change nothing but
    // WordIndex.
    switch (StudyMode) {
        case 1:
            remove_first(fresh, CurrentEntry);
            WordForm1->AppendMastered(CurrentEntry);
            break;
        case 2:
            ++MasteredCount;
            Wordmemory->LBalreadymastery->SetCaption(CounterCaption("已掌握单词", MasteredCount));
            break;
        case 3:
            --ReviewCount;
            remove_first(review, CurrentEntry);
            Wordmemory->LbreviewCount->SetCaption(CounterCaption("需复习单词", ReviewCount));
            break;
        default: break;
    }
    ++WordIndex;
}

void TSelectTestForm1::RecordWrongAnswer() {
    WordForm1->AppendReview(CurrentEntry);
}

void TSelectTestForm1::SetMark(int number, const char* picture) {
    // number runs from 1 to 8 and maps to marks_ 0 to 7.
    marks_[static_cast<size_t>(number - 1)]->Glyph().LoadFromFile(AppDir + picture);
}

void TSelectTestForm1::ResetMarks(int panel) {
    // Panel 0 resets marks 1 to 4, panel 1 marks 5 to 8.
    for (int n = panel * 4 + 1; n <= panel * 4 + 4; ++n) SetMark(n, kNeutralMark);
}

void TSelectTestForm1::ResetMarksA() { ResetMarks(0); }
void TSelectTestForm1::ResetMarksB() { ResetMarks(1); }

void TSelectTestForm1::MYwordLabel1Click(ui::Object* /*sender*/) { Judge(1); }
void TSelectTestForm1::MYwordLabel2Click(ui::Object* /*sender*/) { Judge(2); }
void TSelectTestForm1::MYwordLabel3Click(ui::Object* /*sender*/) { Judge(3); }
void TSelectTestForm1::MYwordLabel4Click(ui::Object* /*sender*/) { Judge(4); }
void TSelectTestForm1::MYwordLabel5Click(ui::Object* /*sender*/) { Judge(5); }
void TSelectTestForm1::MYwordLabel6Click(ui::Object* /*sender*/) { Judge(6); }
void TSelectTestForm1::MYwordLabel7Click(ui::Object* /*sender*/) { Judge(7); }
void TSelectTestForm1::MYwordLabel8Click(ui::Object* /*sender*/) { Judge(8); }
// A click on a mark judges its row, as if the label had been clicked.
void TSelectTestForm1::SBT1Click(ui::Object* /*sender*/) { MYwordLabel1Click(MYwordLabel1); }
void TSelectTestForm1::SBT2Click(ui::Object* /*sender*/) { MYwordLabel2Click(MYwordLabel2); }
void TSelectTestForm1::SBT3Click(ui::Object* /*sender*/) { MYwordLabel3Click(MYwordLabel3); }
void TSelectTestForm1::SBT4Click(ui::Object* /*sender*/) { MYwordLabel4Click(MYwordLabel4); }
void TSelectTestForm1::SBT5Click(ui::Object* /*sender*/) { MYwordLabel5Click(MYwordLabel5); }
void TSelectTestForm1::SBT6Click(ui::Object* /*sender*/) { MYwordLabel6Click(MYwordLabel6); }
void TSelectTestForm1::SBT7Click(ui::Object* /*sender*/) { MYwordLabel7Click(MYwordLabel7); }
void TSelectTestForm1::SBT8Click(ui::Object* /*sender*/) { MYwordLabel8Click(MYwordLabel8); }

// ---- look and lifecycle ----

void TSelectTestForm1::MYwordLabel1MouseEnter(ui::Object* sender) {
    // Bound only to the eight answer labels, so the sender is always a label.
    auto* label = static_cast<ui::Label*>(sender);
    label->SetColor(ui::kGreen);
    // Keeps the font's name and height; leaving restores the answer colour, the window-text colour
    // and no style.
    label->SetFont(ui::Font(label->Font().Name(), label->Font().Height(), ui::kRed, ui::kBold | ui::kUnderline));
}

void TSelectTestForm1::MYwordLabel1MouseLeave(ui::Object* sender) {
    auto* label = static_cast<ui::Label*>(sender);
    label->SetColor(kAnswerColor);
    label->SetFont(ui::Font(label->Font().Name(), label->Font().Height(), ui::kWindowText, 0));
}

// Keeps the 50-pixel offset from Panel2's right edge set in the constructor.
void TSelectTestForm1::FormResize(ui::Object* /*sender*/) { Formclose1->SetLeft(Panel2->Width() - 50); }

void TSelectTestForm1::Formclose1Click(ui::Object* /*sender*/) { Close(); }

// Free destroys the form, and FormDestroy then nulls the global reference.
void TSelectTestForm1::FormClose(ui::Object* /*sender*/, ui::CloseAction& action) { action = ui::CloseAction::Free; }

void TSelectTestForm1::FormDestroy(ui::Object* /*sender*/) { SelectTestForm1 = nullptr; }
