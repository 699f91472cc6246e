#include "trainer/Wordmemory1.h"

#include <algorithm>
#include <cstdint>

#include "base/Error.h"
#include "base/Files.h"
#include "base/Text.h"
#include "trainer/WordEntry.h"
#include "media/WaveVolume.h"
#include "trainer/ColorCycle.h"
#include "trainer/HeReadForm.h"
#include "trainer/MyWriteForm.h"
#include "trainer/RecordForm.h"
#include "trainer/SelectTest1.h"
#include "trainer/StudyState.h"
#include "trainer/UninstallLaunch.h"
#include "trainer/WordSentence1.h"
#include "trainer/Wordstoreroom.h"
#include "trainer/wordUnit1.h"
#include "trainer/wordfriend2.h"
#include "trainer/yinbiaoForm.h"

const char* const kNothingToBrowseText = "没有您需要复习或学习的内容\r\n\r\n       请看看您有没有选择词库";
const char* const kBrowseTimeUpText = "十五分钟浏览完毕\r\n   请休息几分钟！";
const char* const kBrowseEmptyText = "您选的学习内容为空。\r\n\r\n请另选学习内容。";
const char* const kSaveFailedQuitText = "您的单词表没能保存。不保存就退出吗？";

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
    Panel3->SetWidth(150);  // room for the slider frame and a knob at the loud end
    Panel3->SetBevelOuter(ui::BevelCut::None);
    Panel3->SetParentColor(true);
    Shape1 = Make<ui::Shape>(Panel3);
    Shape1->SetBounds(17, 8, 116, 10 * 40 + 6);
    Shape1->SetPenColor(ui::kTeal);
    Shape1->SetBrushStyle(ui::BrushStyle::Clear);
    int row = 0;
    // Each shows a picture of what its screen does, normal and disabled, carried by the program.
    auto button = [this, &row](const char* caption, const char* glyph) {
        auto* b = Make<ui::SpeedButton>(Panel3);
        b->SetBounds(23, 14 + row++ * 40, 104, 34);
        b->SetFlat(true);
        b->SetNumGlyphs(2);
        b->Glyph().LoadFromResourceName(glyph);
        b->SetFont(ui::Font("宋体", 13, ui::kGreen));
        b->SetShowHint(true);
        b->SetCaption(caption);
        return b;
    };
    Btfollow = button("跟读速记(&S)", "GLYPH_DRILL");
    Btfollow->SetHint("开始这次学习");
    btrecordword = button("录音跟读(&D)", "GLYPH_RECORD");
    lookword = button("浏览跟读(&F)", "GLYPH_BROWSE");
    closelookword = button("词句查看(&T)", "GLYPH_LOOKUP");
    SpeedButton9 = button("输入测试(&w)", "GLYPH_TYPING");
    BtSelectTest1 = button("选择测试(&C)", "GLYPH_CHOICE");
    SpeedButton12 = button("词库设置(&K)", "GLYPH_BANKS");
    SpeedButton13 = button("学习内容(&G)", "GLYPH_CONTENT");
    SpeedButton1 = button("音标学习(&P)", "GLYPH_PHONETICS");
    SpeedButton11 = button("声音还原(&V)", "GLYPH_SOUNDRESET");
    auto slider_image = [this](int left, int top) {
        auto* image = Make<ui::Image>(Panel3);
        image->SetBounds(left, top, 16, 16);
        image->SetTransparent(true);
        image->SetAutoSize(true);
        image->SetDragMode(ui::DragMode::Automatic);
        return image;
    };
    Image1 = slider_image(21, 440);
    // The knobs ride on the frame's two tracks (16 and 44 px below its top).
    Image2 = slider_image(41, 447);
    Image3 = slider_image(71, 475);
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
    Speech = std::make_unique<SpeechBinding>(*Timer3);
    MediaPlayer1->OnNotify = ui::Bind(this, &TWordmemory::MediaPlayer1Notify);
    Image1->SetName("Image1");
    Image2->SetName("Image2");
    Image3->SetName("Image3");
    Image1->OnDragOver = ui::Bind(this, &TWordmemory::Image1DragOver);
    Image1->OnDragDrop = ui::Bind(this, &TWordmemory::Image1DragDrop);
    Image2->OnDragOver = ui::Bind(this, &TWordmemory::Image1DragOver);
    Image2->OnEndDrag = ui::Bind(this, &TWordmemory::Image2EndDrag);
    Image3->OnDragOver = ui::Bind(this, &TWordmemory::Image1DragOver);
    Image3->OnEndDrag = ui::Bind(this, &TWordmemory::Image3EndDrag);
    OnCreate = ui::Bind(this, &TWordmemory::FormCreate);
    OnShow = ui::Bind(this, &TWordmemory::FormShow);
    OnKeyDown = ui::Bind(this, &TWordmemory::FormKeyDown);
    OnResize = ui::Bind(this, &TWordmemory::FormResize);
    OnCloseQuery = ui::Bind(this, &TWordmemory::FormCloseQuery);
    // The uninstall command: a small button at the top left of Panel6.
    AddUninstallCommand(*this);
}

void TWordmemory::FormCreate(ui::Object* /*sender*/) {
    // A failure goes to the error box; the window is created all the same, without speech when
    // the engine itself is missing.
    Speech->CreateEngine();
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
    // The result is not tested: without a wave-output volume the knob stands at the loud end.
    std::uint32_t volume = 0xFFFFFFFFu;
    media::WaveVolume::Get(volume);
    const int k = static_cast<int>(volume & 0xFFFFu) / 256;
    Image2->SetLeft(Image1->Left() + 20 + k * 80 / 255);
    Image2->Picture().LoadFromFile(AppDir + "volumebit.bmp");
    Image1->Picture().LoadFromFile(AppDir + "volumeframen.bmp");
    Image3->Picture().LoadFromFile(AppDir + "volumebit.bmp");
}

// ---- sliders ----

namespace {
// The knob track runs from offset 20 to offset 100 of the frame.
constexpr int kTrackStart = 20;
constexpr int kTrackEnd = 100;
}  // namespace

void TWordmemory::Image1DragOver(ui::Object* /*sender*/, ui::Object* /*source*/, int /*x*/, int /*y*/, bool& accept) {
    accept = true;
}

void TWordmemory::Image1DragDrop(ui::Object* /*sender*/, ui::Object* source, int x, int /*y*/) {
    x = std::min(std::max(x, kTrackStart), kTrackEnd);
    auto* knob = dynamic_cast<ui::Control*>(source);
    // A drop of the frame on itself moves nothing.
    if (knob != nullptr && knob->Name() != "Image1") knob->SetLeft(Image1->Left() + x);
}

void TWordmemory::Image2EndDrag(ui::Object* /*sender*/, ui::Object* /*target*/, int /*x*/, int /*y*/) {
    const std::uint32_t k = static_cast<std::uint32_t>((Image2->Left() - Image1->Left() - kTrackStart) * 255 / 80);
    media::WaveVolume::Set(k << 8 | k << 24);
}

void TWordmemory::Image3EndDrag(ui::Object* /*sender*/, ui::Object* /*target*/, int /*x*/, int /*y*/) {
    SetSpeakingRate((Image3->Left() - Image1->Left() - kTrackStart) * 3 + 50);
}

void TWordmemory::SetSpeakingRate(int rate) {
    // A running browse timer starts its interval afresh after the change. When the engine
    // refuses, the timer stays off.
    const bool browsing = Timer2->Enabled();
    if (browsing) Timer2->SetEnabled(false);
    Speech->SetSpeed(rate);
    if (browsing) Timer2->SetEnabled(true);
}

// "声音还原(&V)": step 250 in both channels (not the 255 of a drag to the right end), rate 150,
// the speed knob in the middle of the track.
void TWordmemory::SpeedButton11Click(ui::Object* /*sender*/) {
    Image2->SetLeft(Image1->Left() + kTrackEnd);
    media::WaveVolume::Set(0xFA00FA00u);
    SetSpeakingRate(150);
    Image3->SetLeft(Image1->Left() + 60);
}

void TWordmemory::FormKeyDown(ui::Object* /*sender*/, ui::KeyCode& key, ui::ShiftState /*shift*/) {
    if (key == ui::kKeyEscape) Close();
}

void TWordmemory::FormResize(ui::Object* /*sender*/) { Formclose1->SetLeft(Width() - 28); }

void TWordmemory::FormCloseQuery(ui::Object* /*sender*/, bool& canClose) {
    try {
        WordForm1->MYSaveClick(WordForm1);
    } catch (const base::Error& e) {
        // A save that keeps failing (folder gone, disk full) must not keep the learner in the
        // program: the files stay as they were, and No keeps the window for another try.
        canClose = ui::MessageBox(e.what() + std::string("\r\n\r\n") + kSaveFailedQuitText, ui::App().Title(),
                                  ui::kMbYesNo | ui::kMbIconWarning | ui::kMbDefButton2) == ui::kIdYes;
    }
}

void TWordmemory::Formclose1Click(ui::Object* /*sender*/) { Close(); }

// ---- dispatch ----

void TWordmemory::StopRunningBrowse() {
    if (!Timer2->Enabled()) return;
    BrowseStarted = false;
    Timer2->SetEnabled(false);
    Timer1->SetEnabled(false);
}

template <class T>
T* TWordmemory::ShowScreen(ScreenRef<T>& screen) {
    if (screen == nullptr) {
        screen = ui::App().CreateForm<T>();
        screen->SetParent(Panel1);
    }
    screen->Show();
    return screen.Get();
}

void TWordmemory::CloseScreens(std::initializer_list<const ScreenSlot*> screens) {
    // Each is read just before its close: an earlier close may have freed a later screen.
    for (const ScreenSlot* screen : screens)
        if (ui::Form* form = screen->AsForm()) form->Close();
}

// The buttons below each close the other study screens, in their own order, and open theirs.
void TWordmemory::btrecordwordClick(ui::Object* /*sender*/) {
    if (Timer2->Enabled()) {
        StopRunningBrowse();
        MediaPlayer1->Close();
    }
    CloseScreens({&WordSentenceForrm, &MyWriteForm1, &HeReadForm1, &yinbiaoForm1, &SelectTestForm1});
    ShowScreen(RecordForm1);
    StartStudyPeriod();
}
// Opens the lookup screen; no study period.
void TWordmemory::closelookwordClick(ui::Object* /*sender*/) {
    CloseScreens({&SelectTestForm1, &MyWriteForm1, &RecordForm1, &yinbiaoForm1, &HeReadForm1});
    SetColor(0xFFEEEE);
    ShowScreen(WordSentenceForrm);
}
void TWordmemory::SpeedButton9Click(ui::Object* /*sender*/) {
    CloseScreens({&HeReadForm1, &RecordForm1, &SelectTestForm1, &yinbiaoForm1, &WordSentenceForrm});
    if (Timer2->Enabled()) {
        BrowseStarted = false;
        Timer2->SetEnabled(false);  // the colour cycle is left alone here
    }
    StartStudyPeriod();
    WordIndex = 0;
    ShowScreen(MyWriteForm1);
    SetColor(0xFFEEEE);
    MyWriteForm1->Edit1->SetFocus();
    MyWriteForm1->Btnext2->Click();
}
void TWordmemory::BtSelectTest1Click(ui::Object* /*sender*/) {
    CloseScreens({&HeReadForm1, &RecordForm1, &MyWriteForm1, &yinbiaoForm1, &WordSentenceForrm});
    StopRunningBrowse();
    SetColor(0xFFEEEE);
    ShowScreen(SelectTestForm1);
}
// Opens the word banks (also clicked by the start-up for a new learner).
void TWordmemory::SpeedButton12Click(ui::Object* /*sender*/) {
    StopRunningBrowse();
    CloseScreens({&SelectTestForm1, &MyWriteForm1, &RecordForm1, &yinbiaoForm1, &HeReadForm1, &WordSentenceForrm});
    ShowScreen(Wordstoreroom1);
}
void TWordmemory::SpeedButton1Click(ui::Object* /*sender*/) {
    if (Timer2->Enabled()) {
        StopRunningBrowse();
        MediaPlayer1->Close();
    }
    CloseScreens({&HeReadForm1, &RecordForm1, &MyWriteForm1, &SelectTestForm1, &WordSentenceForrm});
    SetColor(0xFFEEEE);
    ShowScreen(yinbiaoForm1);
}

void TWordmemory::BtfollowClick(ui::Object* /*sender*/) {
    BrowseStarted = false;
    Timer2->SetEnabled(false);
    if (WordIndex == -1) WordIndex = 0;
    CloseScreens({&SelectTestForm1, &WordSentenceForrm, &MyWriteForm1, &RecordForm1, &yinbiaoForm1});
    BrowseMode = false;
    SetColor(ui::kBlack);
    ShowScreen(HeReadForm1);
    Timer1->SetEnabled(true);
    StartStudyPeriod();
    HeReadForm1->Label9->SetVisible(false);
    HeReadForm1->Panel7->SetVisible(true);
    // The step runs as a click of the strip's "没猜准", hidden or not.
    HeReadForm1->Btnext1Click(HeReadForm1->Btnext1);
    MasteredCount = WordForm1->Tcalreadymastery1->Items().Count();
    LBalreadymastery->SetCaption(CounterCaption("已掌握单词", MasteredCount));
}


// Starts the automatic browse on the card (also clicked by the start-up for a returning learner).
void TWordmemory::lookwordClick(ui::Object* /*sender*/) {
    if (WordIndex == -1) WordIndex = 0;
    // The typing test is closed by its own close button.
    if (MyWriteForm1 != nullptr) MyWriteForm1->Formclose1Click(MyWriteForm1->Formclose1);
    CloseScreens({&RecordForm1, &SelectTestForm1, &yinbiaoForm1, &WordSentenceForrm});
    SetColor(ui::kBlack);
    if (BrowseStarted) return;  // running or paused: neither restarted nor resumed

    if (WordForm1->TcreviewCount1->Items().Count() == 0) {
        if (WordForm1->TcNewLearnlist->Items().Count() > 0) {
            WordForm1->RadioButton1->SetChecked(true);
            StudyMode = 1;
        } else if (WordForm1->Tcalreadymastery1->Items().Count() > 0) {
            WordForm1->RadioButton2->SetChecked(true);
            StudyMode = 2;
        } else {
            StudyMode = 0;
            ui::ShowMessage(kNothingToBrowseText);
        }
    }
    if (StudyMode == 0) return;

    ShowScreen(HeReadForm1);
    HeReadForm1->Label9->SetVisible(true);
    HeReadForm1->Label3->SetVisible(true);
    StartStudyPeriod();
    HeReadForm1->Panel7->SetVisible(false);
    Timer2->SetEnabled(false);
    Timer2->SetInterval(1);
    Timer2->SetEnabled(true);
    BrowseMode = true;
}

void TWordmemory::SpeedButton13Click(ui::Object* /*sender*/) {
    StopRunningBrowse();
    CloseScreens({&SelectTestForm1, &MyWriteForm1, &RecordForm1, &yinbiaoForm1, &HeReadForm1, &WordSentenceForrm});
    // A window of its own, centred on the screen, not placed in Panel1.
    WordForm1->Show();
}

// ---- timers and the media player ----

void TWordmemory::Timer1Timer(ui::Object* /*sender*/) {
    if (HeReadForm1 != nullptr)
        ColorCycleStep(*HeReadForm1->Label1, *HeReadForm1->Label2, *HeReadForm1->Label3);
    else
        NextCardColors();
}

// One presentation of the automatic browse: each entry twice, the next one 1200 ms after the
// end of the sound (the player's notification or the speech-end poll re-arms the timer).
void TWordmemory::Timer2Timer(ui::Object* /*sender*/) {
    if (!BrowseStarted) {
        BrowseStarted = true;
        // A browse stopped between the two presentations of an entry must not cut the first
        // entry of the next one short.
        BrowseRepeat = 0;
        Timer2->SetInterval(1200);
        Timer1->SetEnabled(true);
    }
    Lbtimecount->SetCaption("浏览跟读时间余" + TakeStudyTime());
    ui::ComboBox* list = WordForm1->ListOf(StudyMode);
    CurrentEntry = list != nullptr ? base::Trim(list->Items()[WordIndex]) : std::string();

    if (StudyPeriodOver(true) && !CurrentEntry.empty()) {
        // Paused: BrowseStarted and BrowseMode stay true, the colours go on cycling.
        Timer2->SetEnabled(false);
        ui::MessageBox(kBrowseTimeUpText, "消息", ui::kMbOkCancel);
        return;
    }
    if (CurrentEntry.empty()) {
        Timer2->SetEnabled(false);
        BrowseMode = false;
        BrowseStarted = false;
        Timer1->SetEnabled(false);
        ui::ShowMessage(kBrowseEmptyText);
        return;
    }
    if (HeReadForm1 == nullptr) return;  // the card's close stops the browse first

    EntryParts parts = SplitEntry(CurrentEntry);
    HeReadForm1->Label1->SetCaption(" " + parts.headword);
    HeReadForm1->Label2->SetCaption("  " + parts.phonetic);
    HeReadForm1->Label3->SetCaption(" " + parts.meaning);
    CurrentEntry = HeReadForm1->Label1->Caption() + " ";

    // Presented and counted before the sound, so that a failing sound never makes the timer
    // run the same step again.
    if (++BrowseRepeat == 2) {
        ++WordIndex;
        BrowseRepeat = 0;
    }
    LBalreadymastery->SetCaption("浏览单词： " + base::IntToStr(WordIndex) + "个");
    Timer2->SetEnabled(false);
    BrowseSound(base::Trim(HeReadForm1->Label1->Caption()));
}

void TWordmemory::BrowseSound(const std::string& key) {
    const std::string file = SoundIndex ? SoundIndex->ReadString("Mywav", key, "") : std::string();
    const std::string path = AppDir + "/br/" + (file.empty() ? std::string() : file.substr(0, 1)) + "/" + file;
    if (!file.empty() && base::FileExists(path)) {
        try {
            MediaPlayer1->SetFileName(path);
            MediaPlayer1->Open();
            MediaPlayer1->Play();
            return;
        } catch (const media::MediaError&) {
            // A sound file the device cannot play: the word is spoken instead.
            MediaPlayer1->Close();
        }
    }
    try {
        SpeakText(CurrentEntry);
    } catch (const media::SpeechError& e) {
        // The learner hears of it once; the browse goes on silently to the next presentation.
        ui::App().ShowException(e);
        if (BrowseStarted) Timer2->SetEnabled(true);
    }
}

void TWordmemory::Timer3Timer(ui::Object* /*sender*/) {
    // The speech-end poll.
    if (!Speech->PollSilent()) return;
    SoundPlaying = false;
    if (BrowseStarted) Timer2->SetEnabled(true);
}

void TWordmemory::MediaPlayer1Notify(ui::Object* /*sender*/) {
    if (BrowseMode && BrowseStarted) Timer2->SetEnabled(true);
    // The typing test goes on after its right-answer sound; a closed test is not reached.
    if (WriteTestWaitsSound && MyWriteForm1 != nullptr) MyWriteForm1->Timer1->SetEnabled(true);
}
