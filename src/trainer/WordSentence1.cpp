/*
 * The lookup screen builds its controls in code, copies the study list at each show and loads the
 * sentence corpus once. Browse clicks, Enter and the "输入查看" button each become a request to a
 * WSelect worker. Each request carries the trimmed query, the current EnglishQuery and a weak
 * reference to the form, so updates that arrive after the form is freed reach no control. The
 * screen state lives in globals that outlast the form, which frees itself on close and clears its
 * global pointer.
 */
#include "trainer/WordSentence1.h"

#include "base/Error.h"
#include "base/FileStream.h"
#include "base/Text.h"
#include "trainer/LookupText.h"
#include "trainer/StudyState.h"
#include "trainer/WSelect1.h"
#include "trainer/wordUnit1.h"

// The first is shown when lookup::ClassifyQuery rejects the typed text; the second is the sentence
// box's starting text.
const char* const kMixedQueryText = "没有中英文混合的词语。请使用纯中文或纯英文词语！";
const char* const kSentenceHintText = "在上框输入你需要的内容。按回车。";

base::StringList StudyWords;
int StudyWordIndex = 0;
bool QueryValid = false;
bool EnglishQuery = false;

void ResetWordSentenceState() {
    StudyWords.Clear();
    StudyWordIndex = 0;
    QueryValid = false;
    EnglishQuery = false;
    ResetLookupState();
}

namespace {
const ui::Color kBoxColor = ui::Rgb(255, 250, 217);
}

TWordSentenceForrm::TWordSentenceForrm() {
    SetName("WordSentenceForrm");
    SetCaption("词句对照");
    SetBorderStyle(ui::FormBorderStyle::None);
    SetWindowState(ui::WindowState::Maximized);
    SetBounds(0, 0, 700, 480);
    SetColor(ui::kTeal);
    SetFont(ui::Font("宋体", 15));

    Panel4 = Make<ui::Panel>(this);
    Panel4->SetAlign(ui::AlignMode::Top);
    Panel4->SetHeight(43);
    Panel4->SetBevelOuter(ui::BevelCut::None);
    Label1 = Make<ui::Label>(Panel4);
    Label1->SetBounds(12, 13, 57, 19);
    Label1->SetFont(ui::Font("宋体", 19, ui::kBlack));
    Label1->SetCaption("输入：");
    Edit1 = Make<ui::Edit>(Panel4);
    // The 85 is the 72-pixel left offset plus a 13-pixel right margin; Panel4Resize keeps the same
    // formula.
    Edit1->SetBounds(72, 10, Panel4->Width() - 85, 24);
    Edit1->SetColor(kBoxColor);
    Edit1->SetFont(ui::Font("Times New Roman", 16));
    Edit1->SetAutoSelect(false);
    Edit1->SetText("");

    Panel3 = Make<ui::Panel>(this);
    Panel3->SetAlign(ui::AlignMode::Bottom);
    Panel3->SetHeight(33);
    Panel3->SetBevelOuter(ui::BevelCut::None);
    // Buttons share top, height, flat style and font; the lefts follow as 10, 10+200+2 = 212 and
    // 212+200+2 = 414.
    auto button = [this](const char* caption, int left, int width) {
        auto* b = Make<ui::SpeedButton>(Panel3);
        b->SetBounds(left, 5, width, 24);
        b->SetFlat(true);
        b->SetFont(ui::Font("宋体", 13, ui::kBlack));
        b->SetCaption(caption);
        return b;
    };
    SpeedButton2 = button("按学习词语内容浏览上一词语", 10, 200);
    SpeedButton3 = button("按学习词语内容浏览下一词语", 212, 200);
    BiInput1 = button("输入查看", 414, 92);
    // At the right edge of the band, whatever its width.
    BtcloseForm1 = button("返回", 0, 75);
    BtcloseForm1->SetAlign(ui::AlignMode::Right);

    WebBrowser1 = Make<media::HtmlView>(this);
    WebBrowser1->SetAlign(ui::AlignMode::Left);
    WebBrowser1->SetWidth(241);
    Splitter3 = Make<ui::Splitter>(this);
    Splitter3->SetAlign(ui::AlignMode::Left);
    Splitter3->SetWidth(6);
    Splitter3->SetBeveled(true);
    // Left 241, the browser's width, places the splitter right after the browser in the
    // left-aligned row.
    Splitter3->SetLeft(241);
    RichEdit2 = Make<ui::RichEdit>(this);
    RichEdit2->SetAlign(ui::AlignMode::Client);
    RichEdit2->SetColor(kBoxColor);
    RichEdit2->SetFont(ui::Font("宋体", 15));
    RichEdit2->SetScrollBars(ui::ScrollStyle::Both);
    RichEdit2->SetText(kSentenceHintText);

    OnShow = ui::Bind(this, &TWordSentenceForrm::FormShow);
    OnCloseQuery = ui::Bind(this, &TWordSentenceForrm::FormCloseQuery);
    OnClose = ui::Bind(this, &TWordSentenceForrm::FormClose);
    OnDestroy = ui::Bind(this, &TWordSentenceForrm::FormDestroy);
    SpeedButton2->OnClick = ui::Bind(this, &TWordSentenceForrm::SpeedButton2Click);
    SpeedButton3->OnClick = ui::Bind(this, &TWordSentenceForrm::SpeedButton3Click);
    BiInput1->OnClick = ui::Bind(this, &TWordSentenceForrm::BiInput1Click);
    BtcloseForm1->OnClick = ui::Bind(this, &TWordSentenceForrm::BtcloseForm1Click);
    Edit1->OnKeyPress = ui::Bind(this, &TWordSentenceForrm::Edit1KeyPress);
    Panel4->OnResize = ui::Bind(this, &TWordSentenceForrm::Panel4Resize);
}


void TWordSentenceForrm::FormShow(ui::Object* /*sender*/) {
    // ListOf(StudyMode) picks the list of the current study mode; with no word form or no list,
    // the copy is empty and both browse buttons are disabled below.
    ui::ComboBox* list = WordForm1 != nullptr ? WordForm1->ListOf(StudyMode) : nullptr;
    StudyWords = list != nullptr ? list->Items() : base::StringList();
    // The paths are set again at every show; each worker copies them when it is created.
    WordDataDir = AppDir + "Worddata\\";
    PageDir = AppDir;
    if (!SentenceLines) {
        // A read error ends the show here; the next show tries again.
        auto lines = std::make_shared<base::StringList>();
        // SentenceLines is assigned only after LoadFromFile returns, so it is never a partly
        // filled list.
        lines->LoadFromFile(WordDataDir + "sentence34085.txt");
        SentenceLines = std::move(lines);
    }
    // Before the first entry: the show's "next" looks the first entry up.
    StudyWordIndex = -1;
    // Cleared at every show, whether or not a worker from an earlier opening still runs.
    SearchBusy = false;
    if (StudyWords.Count() >= 1) {
        SpeedButton3Click(SpeedButton3);
    } else {
        SpeedButton2->SetEnabled(false);
        SpeedButton3->SetEnabled(false);
    }
}

void TWordSentenceForrm::SpeedButton3Click(ui::Object* /*sender*/) {
    // Count() - 1 is the upper stop: with 3 entries the index stays at 2, and the last entry is
    // looked up again.
    if (StudyWordIndex < StudyWords.Count() - 1) ++StudyWordIndex;
    LookUpStudyWord();
}

void TWordSentenceForrm::SpeedButton2Click(ui::Object* /*sender*/) {
    // The first entry is the lower stop.
    if (StudyWordIndex > 0) --StudyWordIndex;
    LookUpStudyWord();
}

void TWordSentenceForrm::LookUpStudyWord() {
    EnglishQuery = true;
    // The index is in range here: the show moves it to 0 before any browse when the list has
    // entries, and disables both buttons otherwise.
    const std::string& line = StudyWords[StudyWordIndex];
    const size_t bracket = line.find('[');
    // For "apple[x]n." the headword is "apple"; a line without "[" gives an empty query.
    const std::string headword = bracket == std::string::npos ? std::string() : line.substr(0, bracket);
    Edit1->SetText(" " + headword);
    Request(base::Trim(Edit1->Text()));
}

// The English flag is adopted only when the text is accepted; rejected text brings the message and
// starts no request.
void TWordSentenceForrm::BiInput1Click(ui::Object* /*sender*/) {
    QueryValid = true;
    const std::string t = base::Trim(Edit1->Text());
    bool english = true;
    if (lookup::ClassifyQuery(t, english))
        EnglishQuery = english;
    else
        QueryValid = false;
    if (QueryValid)
        Request(t);
    else
        ui::ShowMessage(kMixedQueryText);
}

void TWordSentenceForrm::Edit1KeyPress(ui::Object* /*sender*/, char& key) {
    if (key == 27) Edit1->Clear();
    // Escape (27) clears the box; Enter (13) clicks the button only when the trimmed text is
    // non-empty.
    if (key == 13 && !base::Trim(Edit1->Text()).empty()) BiInput1->Click();
}

void TWordSentenceForrm::BtcloseForm1Click(ui::Object* /*sender*/) { Close(); }

void TWordSentenceForrm::FormCloseQuery(ui::Object* /*sender*/, bool& /*canClose*/) {
    // The browser is not told: the next opening starts with an empty one. The page is best
    // effort: a file that cannot be written (read-only, a folder, a full disk) never keeps the
    // screen open.
    try {
        // Only base::Error is swallowed, so the close goes on whatever the write does.
        base::WriteFileBytes(PageDir + "1.htm", lookup::PlaceholderPage() + "\r\n");
    } catch (const base::Error&) {
    }
}

// Free makes the form destroy itself after closing, which runs FormDestroy.
void TWordSentenceForrm::FormClose(ui::Object* /*sender*/, ui::CloseAction& action) { action = ui::CloseAction::Free; }

// With the global pointer cleared, the next ShowScreen creates a fresh form.
void TWordSentenceForrm::FormDestroy(ui::Object* /*sender*/) { WordSentenceForrm = nullptr; }

void TWordSentenceForrm::Panel4Resize(ui::Object* /*sender*/) { Edit1->SetWidth(Panel4->Width() - 85); }

void TWordSentenceForrm::Request(const std::string& query) {
    // EnglishQuery is read now, so a later change does not affect this request; the lambda yields
    // null once the form is freed.
    WSelect::Create(query, EnglishQuery, [screen = ui::Weak<TWordSentenceForrm>(this)]() -> LookupReporter* {
        return screen.Get();
    });
}

void TWordSentenceForrm::PutSentences(const std::string& text) {
    RichEdit2->SelectAll();
    RichEdit2->SetSelText(std::string());
    // Clearing first leaves an empty selection; its attributes are set before the insertion, so
    // the inserted text takes them.
    ui::TextAttributes format = RichEdit2->SelAttributes();
    format.SetStyle(0);
    format.SetColor(ui::kBlack);
    format.SetName("宋体");
    format.SetSize(13);
    RichEdit2->SetSelText(text);
    RichEdit2->SetSelStart(0);
    RichEdit2->SetSelLength(0);
}
