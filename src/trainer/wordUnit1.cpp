/*
 * Builds the study-content popup and holds the learner's three word lists (not yet learned,
 * mastered, to review) in its combo boxes for the whole run. The load reads the learner's 1.bm,
 * 2.bm and 3.bm into those lists, derives the counters from their sizes and writes them to the
 * main window's labels. The save writes back only the lists the last load read, so a save before
 * any load writes nothing. Study screens grow the mastered and review lists through the two
 * appends, which keep the counters and labels in step. The confirm button turns the checked radio
 * button into StudyMode, which ListOf maps back to a list.
 */
#include "trainer/wordUnit1.h"

#include <utility>
#include <vector>

#include "base/Text.h"
#include "trainer/ListFile.h"
#include "trainer/StudyState.h"
#include "trainer/Wordmemory1.h"

TWordForm1::TWordForm1() {
    SetName("WordForm1");
    SetCaption("学习内容设置");
    SetBorderStyle(ui::FormBorderStyle::None);
    SetPosition(ui::FormPosition::ScreenCenter);
    SetClientWidth(560);
    SetClientHeight(300);

    Panel1 = Make<ui::Panel>(this);
    Panel1->SetAlign(ui::AlignMode::Client);
    Panel1->SetColor(ui::Rgb(247, 247, 255));
    Panel1->SetBevelWidth(3);
    Panel1->SetFont(ui::Font("宋体", 13));

    Label1 = Make<ui::Label>(Panel1);
    Label1->SetAutoSize(false);
    Label1->SetBounds(8, 10, 544, 18);
    Label1->SetAlignment(ui::HAlign::Center);
    Label1->SetFont(ui::Font("宋体", 15, ui::kWindowText, ui::kBold));
    Label1->SetCaption("单词共00个单词，已掌握00个，需复习000个    ");

    Bevel1 = Make<ui::Bevel>(Panel1);
    Bevel1->SetBounds(8, 34, 544, 2);
    Bevel1->SetKind(ui::BevelShape::TopLine);

    // Each caption sits 4 px below its combo box's top, so the text lines up with the box, and
    // each box drops down 38 entries at once.
    auto list_row = [this](ui::Label*& caption, ui::ComboBox*& list, const char* text, int top) {
        caption = Make<ui::Label>(Panel1);
        caption->SetBounds(20, top + 4, 84, 13);
        caption->SetCaption(text);
        list = Make<ui::ComboBox>(Panel1);
        list->SetBounds(110, top, 420, 21);
        list->SetDropDownCount(38);
    };
    list_row(Label9, TcNewLearnlist, "未学的单词: ", 52);
    list_row(Label10, Tcalreadymastery1, "已掌握单词: ", 88);
    list_row(Label11, TcreviewCount1, "需复习单词: ", 124);

    GroupBox1 = Make<ui::GroupBox>(Panel1);
    GroupBox1->SetBounds(20, 164, 510, 60);
    GroupBox1->SetCaption("内容选项");
    auto choice = [this](const char* text, int left) {
        auto* r = Make<ui::RadioButton>(GroupBox1);
        r->SetBounds(left, 26, 120, 17);
        r->SetCaption(text);
        return r;
    };
    RadioButton1 = choice("学习新词", 30);
    RadioButton2 = choice("巩固学习", 190);
    RadioButton3 = choice("复习单词", 350);
    RadioButton1->SetChecked(true);

    auto button = [this](const char* text, int left) {
        auto* b = Make<ui::SpeedButton>(Panel1);
        b->SetBounds(left, 246, 110, 30);
        b->SetFlat(true);
        b->SetCaption(text);
        return b;
    };
    Btlookwordlist = button("确认选项", 140);
    SpeedButton1 = button("关闭返回", 300);

    Btlookwordlist->OnClick = ui::Bind(this, &TWordForm1::BtlookwordlistClick);
    SpeedButton1->OnClick = ui::Bind(this, &TWordForm1::SpeedButton1Click);
    OnShow = ui::Bind(this, &TWordForm1::FormShow);
}

// When ListHolds finds the entry, nothing is added and neither the counter nor its label changes,
// so an entry offered twice is counted once.
bool TWordForm1::AppendMastered(const std::string& entry) {
    base::StringList& mastered = Tcalreadymastery1->Items();
    if (ListHolds(mastered, entry)) return false;
    mastered.Add(entry);
    ++MasteredCount;
    Wordmemory->LBalreadymastery->SetCaption(CounterCaption("已掌握单词", MasteredCount));
    return true;
}

// One added entry raises both NewLearnedCount and ReviewCount, and both labels are rewritten; a
// duplicate changes neither.
bool TWordForm1::AppendReview(const std::string& entry) {
    base::StringList& review = TcreviewCount1->Items();
    if (ListHolds(review, entry)) return false;
    review.Add(entry);
    ++NewLearnedCount;
    ++ReviewCount;
    Wordmemory->LBnewword->SetCaption(CounterCaption("新学单词量", NewLearnedCount));
    Wordmemory->LbreviewCount->SetCaption(CounterCaption("需复习单词", ReviewCount));
    return true;
}

// Any mode outside 1 to 3 gives null, so a caller must test the result before using it.
ui::ComboBox* TWordForm1::ListOf(int mode) const {
    switch (mode) {
        case 1: return TcNewLearnlist;
        case 2: return Tcalreadymastery1;
        case 3: return TcreviewCount1;
        default: return nullptr;
    }
}

void TWordForm1::SelectFirstEntries() {
    // An empty list selects nothing and shows an empty field, not an entry it no longer holds.
    for (ui::ComboBox* list : {TcNewLearnlist, Tcalreadymastery1, TcreviewCount1})
        list->SetItemIndex(std::as_const(*list).Items().Empty() ? -1 : 0);
}

void TWordForm1::MYSBt1Click(ui::Object* /*sender*/) {
    const std::string stem = AppDir + LearnerName + "\\" + LearnerName;
    ui::ComboBox* lists[3] = {TcNewLearnlist, Tcalreadymastery1, TcreviewCount1};
    // The flags are cleared before any read. If the read of file i throws, its flag and every
    // later one stay false, and the save then leaves those files alone.
    for (bool& read : list_read_) read = false;
    for (int i = 0; i < 3; ++i) {
        // Read whole before it replaces the list: a failing file leaves its list as it was.
        base::StringList lines;
        lines.LoadFromFile(stem + base::IntToStr(i + 1) + ".bm");
        lists[i]->Items() = std::move(lines);
        list_read_[i] = true;
    }

    // The counters come from the list sizes after all three reads. For example, 120 not yet
    // learned, 30 mastered and 15 to review give BankWordCount 150 and a total label of 165.
    MasteredCount = std::as_const(*Tcalreadymastery1).Items().Count();
    NewWordCount = std::as_const(*TcNewLearnlist).Items().Count();
    ReviewCount = std::as_const(*TcreviewCount1).Items().Count();
    BankWordCount = NewWordCount + MasteredCount;

    Wordmemory->LBalreadymastery->SetCaption(CounterCaption("已掌握单词", MasteredCount));
    Wordmemory->LbreviewCount->SetCaption(CounterCaption("需复习单词", ReviewCount));
    Wordmemory->LBzhongCount->SetCaption(CounterCaption("单词总数量", BankWordCount + ReviewCount));
    Wordmemory->Label4->SetCaption(LearnerName + "     努力吧！ 成功就在眼前！");

    Label1->SetCaption("单词共" + base::IntToStr(BankWordCount) + "个单词，已经掌握" + base::IntToStr(MasteredCount) +
                       "个，需复习单词" + base::IntToStr(ReviewCount) + "个：  ");
    SelectFirstEntries();
    // Each load resets the choice to the not-yet-learned list, whatever the radio buttons show.
    StudyMode = 1;
    SoundIndex = std::make_unique<base::IniFile>(AppDir + "br.tif");
}

void TWordForm1::MYSaveClick(ui::Object* /*sender*/) {
    // With no name there is no learner folder for the stem, so nothing is written.
    if (LearnerName.empty()) return;
    const std::string stem = AppDir + LearnerName + "\\" + LearnerName;
    const ui::ComboBox* lists[3] = {TcNewLearnlist, Tcalreadymastery1, TcreviewCount1};
    // All three or none: an entry moved from one list to another is never lost or doubled on disk.
    std::vector<ListFileSave> files;
    for (int i = 0; i < 3; ++i)
        if (list_read_[i]) files.push_back({&lists[i]->Items(), stem + base::IntToStr(i + 1) + ".bm"});
    SaveListFiles(files);
}

void TWordForm1::FormShow(ui::Object* /*sender*/) { SelectFirstEntries(); }

void TWordForm1::BtlookwordlistClick(ui::Object* /*sender*/) {
    // The buttons are tested in order, so the last checked one wins. With none checked, StudyMode
    // keeps its value, and the window closes either way.
    if (RadioButton1->Checked()) StudyMode = 1;
    if (RadioButton2->Checked()) StudyMode = 2;
    if (RadioButton3->Checked()) StudyMode = 3;
    Close();
}

void TWordForm1::SpeedButton1Click(ui::Object* /*sender*/) { Close(); }
