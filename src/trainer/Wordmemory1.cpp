#include "trainer/Wordmemory1.h"

#include "trainer/ColorCycle.h"
#include "trainer/StudyState.h"
#include "trainer/wordUnit1.h"
#include "trainer/wordfriend2.h"

TWordmemory::TWordmemory() {
    SetName("Wordmemory");
    SetCaption("Tarvelo");
    SetBorderStyle(ui::FormBorderStyle::None);
    SetWindowState(ui::WindowState::Maximized);
    SetKeyPreview(false);
    SetBounds(0, 0, 1024, 768);
    // The design colour is "no colour"; the dispatch buttons set black or $FFEEEE.
    SetColor(ui::kColorNone);

    // Top. Every panel shows the window's colour around the study screen.
    Panel6 = Make<ui::Panel>(this);
    Panel6->SetAlign(ui::AlignMode::Top);
    Panel6->SetHeight(90);
    Panel6->SetBevelOuter(ui::BevelCut::None);
    Panel6->SetParentColor(true);
    Label5 = Make<ui::Label>(Panel6);
    Label5->SetAutoSize(false);
    Label5->SetAlign(ui::AlignMode::Top);
    Label5->SetHeight(8);
    Label5->SetAlignment(ui::HAlign::Center);
    Label5->SetCaption("");
    Label4 = Make<ui::Label>(Panel6);
    Label4->SetAutoSize(false);
    Label4->SetAlign(ui::AlignMode::Client);
    Label4->SetAlignment(ui::HAlign::Center);
    Label4->SetWordWrap(true);
    Label4->SetTransparent(false);
    Label4->SetFont(ui::Font("华文楷体", 40, ui::kMaroon, ui::kBold));
    Label4->SetCaption("一份努力     一份收获");
    Formclose1 = Make<ui::SpeedButton>(Panel6);
    Formclose1->SetBounds(Width() - 28, 2, 23, 22);
    Formclose1->SetFlat(true);
    Formclose1->SetFont(ui::Font("宋体", 14, ui::kGreen, ui::kBold));
    Formclose1->SetCaption("×");
    MediaPlayer1 = Make<media::MediaPlayer>();
    MediaPlayer1->SetName("MediaPlayer1");
    Splitter1 = Make<ui::Splitter>(this);
    Splitter1->SetAlign(ui::AlignMode::Top);
    Splitter1->SetHeight(2);
    Splitter1->SetColor(ui::kTeal);

    // Bottom.
    Panel4 = Make<ui::Panel>(this);
    Panel4->SetAlign(ui::AlignMode::Bottom);
    Panel4->SetHeight(26);
    Panel4->SetBevelOuter(ui::BevelCut::None);
    Panel4->SetParentColor(true);
    auto counter = [this](const char* text, int index) {
        auto* l = Make<ui::Label>(Panel4);
        l->SetAutoSize(false);
        l->SetBounds(8 + index * 160, 6, 150, 16);
        l->SetFont(ui::Font("宋体", 13, ui::kGreen));
        l->SetCaption(text);
        return l;
    };
    LBalreadymastery = counter("已掌握单词000个", 0);
    LBnewword = counter("新学单词量000个", 1);
    LbreviewCount = counter("需复习单词000个", 2);
    LBzhongCount = counter("单词总数量000个", 3);
    Lbtimecount = counter("学习时间15分钟", 4);
    Splitter3 = Make<ui::Splitter>(this);
    Splitter3->SetAlign(ui::AlignMode::Bottom);
    Splitter3->SetHeight(1);
    Splitter3->SetColor(ui::kTeal);

    // Left.
    Panel3 = Make<ui::Panel>(this);
    Panel3->SetAlign(ui::AlignMode::Left);
    Panel3->SetWidth(128);
    Panel3->SetBevelOuter(ui::BevelCut::None);
    Panel3->SetParentColor(true);
    Shape1 = Make<ui::Shape>(Panel3);
    Shape1->SetBounds(6, 8, 116, 10 * 40 + 6);
    Shape1->SetPenColor(ui::kTeal);
    Shape1->SetBrushStyle(ui::BrushStyle::Clear);
    int row = 0;
    auto button = [this, &row](const char* caption) {
        auto* b = Make<ui::SpeedButton>(Panel3);
        b->SetBounds(12, 14 + row++ * 40, 104, 34);
        b->SetFlat(true);
        b->SetNumGlyphs(2);
        b->SetFont(ui::Font("宋体", 13, ui::kGreen));
        b->SetShowHint(true);
        b->SetCaption(caption);
        return b;
    };
    Btfollow = button("跟读速记(&S)");
    Btfollow->SetHint("开始这次学习");
    btrecordword = button("录音跟读(&D)");
    lookword = button("浏览跟读(&F)");
    closelookword = button("词句查看(&T)");
    SpeedButton9 = button("输入测试(&w)");
    BtSelectTest1 = button("选择测试(&C)");
    SpeedButton12 = button("词库设置(&K)");
    SpeedButton13 = button("学习内容(&G)");
    SpeedButton1 = button("音标学习(&P)");
    SpeedButton11 = button("声音还原(&V)");
    auto slider_image = [this](int left, int top) {
        auto* image = Make<ui::Image>(Panel3);
        image->SetBounds(left, top, 16, 16);
        image->SetTransparent(true);
        image->SetAutoSize(true);
        image->SetDragMode(ui::DragMode::Automatic);
        return image;
    };
    Image1 = slider_image(21, 440);
    Image2 = slider_image(41, 434);
    Image3 = slider_image(71, 454);
    Splitter2 = Make<ui::Splitter>(this);
    Splitter2->SetAlign(ui::AlignMode::Left);
    Splitter2->SetWidth(2);
    Splitter2->SetColor(ui::kTeal);

    // The client area.
    Panel1 = Make<ui::Panel>(this);
    Panel1->SetAlign(ui::AlignMode::Client);
    Panel1->SetBevelOuter(ui::BevelCut::Lowered);
    Panel1->SetParentColor(true);
    Label1 = Make<ui::Label>(Panel1);
    Label1->SetAutoSize(false);
    Label1->SetAlign(ui::AlignMode::Client);
    Label1->SetTransparent(true);
    Label1->SetWordWrap(true);
    Label1->SetLayout(ui::VAlign::Center);
    Label1->SetFont(ui::Font("宋体", 29, ui::kGreen));
    Label1->SetCaption("请选择您需要的学习方式。");

    Timer1 = Make<ui::Timer>();
    Timer1->SetEnabled(false);
    Timer1->SetInterval(1500);
    Timer2 = Make<ui::Timer>();
    Timer2->SetEnabled(false);
    Timer2->SetInterval(10);
    // On from the start: its first tick finds the engine silent and stops it.
    Timer3 = Make<ui::Timer>();
    Timer3->SetInterval(1000);

    Formclose1->OnClick = ui::Bind(this, &TWordmemory::Formclose1Click);
    Btfollow->OnClick = ui::Bind(this, &TWordmemory::BtfollowClick);
    btrecordword->OnClick = ui::Bind(this, &TWordmemory::btrecordwordClick);
    lookword->OnClick = ui::Bind(this, &TWordmemory::lookwordClick);
    closelookword->OnClick = ui::Bind(this, &TWordmemory::closelookwordClick);
    SpeedButton9->OnClick = ui::Bind(this, &TWordmemory::SpeedButton9Click);
    BtSelectTest1->OnClick = ui::Bind(this, &TWordmemory::BtSelectTest1Click);
    SpeedButton12->OnClick = ui::Bind(this, &TWordmemory::SpeedButton12Click);
    SpeedButton13->OnClick = ui::Bind(this, &TWordmemory::SpeedButton13Click);
    SpeedButton1->OnClick = ui::Bind(this, &TWordmemory::SpeedButton1Click);
    SpeedButton11->OnClick = ui::Bind(this, &TWordmemory::SpeedButton11Click);
    Timer1->OnTimer = ui::Bind(this, &TWordmemory::Timer1Timer);
    Timer2->OnTimer = ui::Bind(this, &TWordmemory::Timer2Timer);
    Timer3->OnTimer = ui::Bind(this, &TWordmemory::Timer3Timer);
    MediaPlayer1->OnNotify = ui::Bind(this, &TWordmemory::MediaPlayer1Notify);
    OnCreate = ui::Bind(this, &TWordmemory::FormCreate);
    OnShow = ui::Bind(this, &TWordmemory::FormShow);
    OnKeyDown = ui::Bind(this, &TWordmemory::FormKeyDown);
    OnResize = ui::Bind(this, &TWordmemory::FormResize);
    OnCloseQuery = ui::Bind(this, &TWordmemory::FormCloseQuery);
}

TWordmemory::~TWordmemory() {
    if (Wordmemory == this) Wordmemory = nullptr;
}

void TWordmemory::FormCreate(ui::Object* /*sender*/) {
    // The speech engine is created here (with the speech binding).
}

void TWordmemory::FormShow(ui::Object* /*sender*/) {
    Label4->SetCaption("一份努力     一份收获");
    ColorPhase1 = 100;
    ColorPhase2 = 25;
    ColorPhase3 = 175;
    WordIndex = 0;
    NewLearnedCount = 0;
    BrowseMode = false;
    WriteTestWaitsSound = false;
    AppDir = ProgramFolder();

    Twordfriend* signIn = ui::App().CreateForm<Twordfriend>();
    try {
        signIn->ShowModal();
    } catch (...) {
        signIn->Free();
        throw;
    }
    signIn->Free();

    if (!LearnerName.empty()) {
        WordForm1->MYSBt1Click(WordForm1);
        if (ReturningLearner) {
            WordForm1->RadioButton3->SetChecked(true);
            StudyMode = 3;
            lookword->Click();
        } else {
            SpeedButton12->Click();
        }
    } else {
        // Nobody signed in: the program ends; with nobody signed in the save writes nothing.
        Close();
    }
    PlaceSliders();
}

void TWordmemory::PlaceSliders() {
    // The volume knob's place and the slider pictures come with the sliders.
}

void TWordmemory::FormKeyDown(ui::Object* /*sender*/, ui::KeyCode& key, ui::ShiftState /*shift*/) {
    if (key == ui::kKeyEscape) Close();
}

void TWordmemory::FormResize(ui::Object* /*sender*/) { Formclose1->SetLeft(Width() - 28); }

void TWordmemory::FormCloseQuery(ui::Object* /*sender*/, bool& /*canClose*/) { WordForm1->MYSaveClick(WordForm1); }

void TWordmemory::Formclose1Click(ui::Object* /*sender*/) { Close(); }

// ---- dispatch ----

void TWordmemory::StopRunningBrowse() {
    if (!Timer2->Enabled()) return;
    BrowseStarted = false;
    Timer2->SetEnabled(false);
    Timer1->SetEnabled(false);
}

void TWordmemory::CloseScreen(ui::Form* screen) {
    if (screen != nullptr) screen->Close();
}

// The buttons below open screens that come with their own units; each unit brings its
// button's handler. Until then the button does nothing.
void TWordmemory::BtfollowClick(ui::Object* /*sender*/) {}
void TWordmemory::btrecordwordClick(ui::Object* /*sender*/) {}
// Starts the automatic browse (also clicked by the start-up for a returning learner).
void TWordmemory::lookwordClick(ui::Object* /*sender*/) {}
void TWordmemory::closelookwordClick(ui::Object* /*sender*/) {}
void TWordmemory::SpeedButton9Click(ui::Object* /*sender*/) {}
void TWordmemory::BtSelectTest1Click(ui::Object* /*sender*/) {}
// Opens the word banks (also clicked by the start-up for a new learner).
void TWordmemory::SpeedButton12Click(ui::Object* /*sender*/) {}
void TWordmemory::SpeedButton1Click(ui::Object* /*sender*/) {}
// Restores volume and speaking rate (with the sliders).
void TWordmemory::SpeedButton11Click(ui::Object* /*sender*/) {}

void TWordmemory::SpeedButton13Click(ui::Object* /*sender*/) {
    StopRunningBrowse();
    CloseScreen(SelectTestForm1.AsForm());
    CloseScreen(MyWriteForm1.AsForm());
    CloseScreen(RecordForm1.AsForm());
    CloseScreen(yinbiaoForm1.AsForm());
    CloseScreen(HeReadForm1.AsForm());
    CloseScreen(WordSentenceForrm.AsForm());
    // A window of its own, centred on the screen, not placed in Panel1.
    WordForm1->Show();
}

// ---- timers and the media player ----

void TWordmemory::Timer1Timer(ui::Object* /*sender*/) {
    // The word card paints its Label1..3 with these colours (ColorCycleStep) once it exists.
    NextCardColors();
}

void TWordmemory::Timer2Timer(ui::Object* /*sender*/) {
    // One step of the automatic browse (with the browse).
}

void TWordmemory::Timer3Timer(ui::Object* /*sender*/) {
    // The speech-end poll. Without a speech engine the engine counts as silent; the engine's
    // IsSpeaking answer joins here with the speech binding.
    SoundPlaying = false;
    if (BrowseStarted) Timer2->SetEnabled(true);
    Timer3->SetEnabled(false);
}

void TWordmemory::MediaPlayer1Notify(ui::Object* /*sender*/) {
    if (BrowseMode && BrowseStarted) Timer2->SetEnabled(true);
    // With the typing test: when WriteTestWaitsSound is set and MyWriteForm1 is open, the test's
    // Timer1 goes on here; while the test is not open the notification does nothing for it.
}
