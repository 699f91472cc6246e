/*
 * Runs a record-and-compare drill, one entry at a time. BtwordNext1Click steps WordIndex, and
 * BtwordRecite1Click shows the entry and sounds a model through MYRecordPlayer1 or speech. Timer1
 * counts 50 ms ticks into ModelTicks while SoundPlaying holds, and MYRecordPlayer1Notify clears
 * that flag. BtRecordword2Click then records into Temp.wav through MYRecordPlayer2, automatically
 * when CheckBox1 is ticked; Timer2 stops the recording after ModelTicks + 10 ticks and plays it
 * back, and Timer3 gives the buttons back after ModelTicks more ticks. The buttons stay disabled
 * from the model until then or until a device error, while Timer4 cycles the colours as long as
 * the form is shown.
 */
#include "trainer/RecordForm.h"

#include <exception>

#include "base/FileStream.h"
#include "base/Files.h"
#include "base/Text.h"
#include "trainer/WordEntry.h"
#include "media/Wave.h"
#include "trainer/ColorCycle.h"
#include "trainer/StudyState.h"
#include "trainer/Wordmemory1.h"
#include "trainer/wordUnit1.h"
#include "ui/Application.h"
#include "ui/Dialogs.h"

int ModelTicks = 0;
// PhaseTicks is set to 0 at the start of each phase, so Timer2 and Timer3 each count from zero. A
// 1 s model (20 ticks) gives 30 recording ticks and 20 replay ticks.
int PhaseTicks = 0;

// Same text as the typing test's time-up message, kept as the drill's own constant.
const char* const kRecordDoneText = "本次学习完毕   请休息几分钟！";
const char* const kMediaInitFailedText = "媒体设备初始化失败！";
const char* const kSaveSoundFailedText = "保存声音文件出错!";

namespace {

// BtwordNext1Click compares the button's caption with kNextCaption, so the caption changes only
// once, on the first click.
const char* const kNextCaption = "开始";
const char* const kNextAgainCaption = "继续";

// One file serves every word: each recording truncates and overwrites the one before it.
std::string RecordingFile() { return AppDir + "Temp.wav"; }

}  // namespace

TRecordForm1::TRecordForm1() {
    SetName("RecordForm1");
    SetCaption("录音跟读");
    SetBorderStyle(ui::FormBorderStyle::None);
    SetWindowState(ui::WindowState::Maximized);
    SetBounds(0, 0, 880, 640);
    SetColor(ui::kBlack);

    auto band = [this](int height) {
        auto* l = Make<ui::Label>(this);
        l->SetAutoSize(false);
        l->SetAlign(ui::AlignMode::Top);
        l->SetHeight(height);
        l->SetTransparent(true);
        return l;
    };
    // A 6-pixel opaque bar built on band.
    auto strip = [&band](ui::Color color) {
        auto* l = band(6);
        l->SetTransparent(false);
        l->SetColor(color);
        l->SetCaption("");
        return l;
    };
    // Top bands stack in creation order: 155 + 6 + 57 + 6 puts the top of the meaning at 224.
    Label1 = band(155);
    Label1->SetWordWrap(true);
    Label1->SetLayout(ui::VAlign::Bottom);
    Label1->SetFont(ui::Font("Times New Roman", 67, ui::kRed));
    Label1->SetCaption("录音跟读");
    Label8 = strip(ui::Rgb(55, 55, 55));
    Label2 = band(57);
    Label2->SetFont(ui::Font("DFPhonetic", 48, ui::Rgb(0, 128, 255)));
    Label2->SetCaption("    welcome!");
    Label5 = strip(ui::Rgb(54, 54, 54));

    // The strip is aligned before the meaning, which takes what is left between them.
    Panel7 = Make<ui::Panel>(this);
    Panel7->SetAlign(ui::AlignMode::Bottom);
    Panel7->SetHeight(45);
    Panel7->SetBevelOuter(ui::BevelCut::None);
    Panel7->SetColor(ui::Rgb(192, 192, 192));

    Label3 = Make<ui::Label>(this);
    Label3->SetAutoSize(false);
    Label3->SetAlign(ui::AlignMode::Client);
    Label3->SetTransparent(true);
    Label3->SetWordWrap(true);
    Label3->SetFont(ui::Font("宋体", 35, ui::Rgb(128, 0, 64)));
    Label3->SetCaption("当您去掉自动录放前面的√时，电脑读完后您需点击录放按钮。");

    Image1 = Make<ui::Image>(this);
    // Fixed position. It stays hidden until the first recording tick shows it and is hidden again
    // when the recording stops.
    Image1->SetBounds(560, 240, 163, 131);
    Image1->SetTransparent(true);
    Image1->SetVisible(false);

    Label4 = Make<ui::Label>(Panel7);
    Label4->SetAutoSize(false);
    Label4->SetBounds(16, 14, 200, 18);
    Label4->SetFont(ui::Font("宋体", 15, ui::kBlack, ui::kBold));
    Label4->SetCaption("声音长度： ");
    // Buttons are 80 wide at lefts 240, 330 and 420, 10 pixels apart, and each glyph holds two
    // images.
    auto button = [this](const char* caption, int left, const char* glyph) {
        auto* b = Make<ui::SpeedButton>(Panel7);
        b->SetBounds(left, 6, 80, 33);
        b->SetFlat(true);
        b->SetNumGlyphs(2);
        b->Glyph().LoadFromResourceName(glyph);
        b->SetFont(ui::Font("宋体", 15, ui::kBlack));
        b->SetCaption(caption);
        return b;
    };
    BtRecordword2 = button("录放", 240, "GLYPH_RECPLAY");
    BtwordNext1 = button(kNextCaption, 330, "GLYPH_NEXTWORD");
    BtwordRecite1 = button("朗读", 420, "GLYPH_RECITE");
    // Stays off until the first BtwordNext1Click enables it.
    BtwordRecite1->SetEnabled(false);
    CheckBox1 = Make<ui::CheckBox>(Panel7);
    CheckBox1->SetBounds(520, 13, 96, 20);
    CheckBox1->SetFont(ui::Font("宋体", 15, ui::kBlack));
    CheckBox1->SetCaption("自动录放");
    // Ticked by default, so Timer1 starts the recording as soon as the model ends.
    CheckBox1->SetChecked(true);

    Formclose1 = Make<ui::SpeedButton>(this);
    Formclose1->SetBounds(Width() - 58, 2, 50, 22);
    Formclose1->SetFlat(true);
    Formclose1->SetFont(ui::Font("宋体", 12, ui::kGreen, ui::kBold));
    Formclose1->SetCaption("Close");

    // Separate players serve the model and the recording; only the model player's notify is
    // handled.
    MYRecordPlayer1 = Make<media::MediaPlayer>();
    MYRecordPlayer1->SetName("MYRecordPlayer1");
    MYRecordPlayer2 = Make<media::MediaPlayer>();
    MYRecordPlayer2->SetName("MYRecordPlayer2");
    auto timer = [this](int interval) {
        auto* t = Make<ui::Timer>();
        t->SetEnabled(false);
        t->SetInterval(interval);
        return t;
    };
    Timer1 = timer(50);
    Timer2 = timer(50);
    Timer3 = timer(50);
    Timer4 = timer(1500);

    BtRecordword2->OnClick = ui::Bind(this, &TRecordForm1::BtRecordword2Click);
    BtwordNext1->OnClick = ui::Bind(this, &TRecordForm1::BtwordNext1Click);
    BtwordRecite1->OnClick = ui::Bind(this, &TRecordForm1::BtwordRecite1Click);
    Formclose1->OnClick = ui::Bind(this, &TRecordForm1::Formclose1Click);
    MYRecordPlayer1->OnNotify = ui::Bind(this, &TRecordForm1::MYRecordPlayer1Notify);
    Timer1->OnTimer = ui::Bind(this, &TRecordForm1::Timer1Timer);
    Timer2->OnTimer = ui::Bind(this, &TRecordForm1::Timer2Timer);
    Timer3->OnTimer = ui::Bind(this, &TRecordForm1::Timer3Timer);
    Timer4->OnTimer = ui::Bind(this, &TRecordForm1::Timer4Timer);
    OnShow = ui::Bind(this, &TRecordForm1::FormShow);
    OnHide = ui::Bind(this, &TRecordForm1::FormHide);
    OnClose = ui::Bind(this, &TRecordForm1::FormClose);
    OnDestroy = ui::Bind(this, &TRecordForm1::FormDestroy);
    OnResize = ui::Bind(this, &TRecordForm1::FormResize);
}

void TRecordForm1::CreateWav(std::uint16_t channels, std::uint16_t bits, std::uint32_t samplesPerSec,
                             const std::string& file) {
    media::WaveFormat format;
    format.channels = channels;
    format.rate = samplesPerSec;
    format.bits = bits;
    // WaveHeader gets a data length of 0; the recorder then records into this file.
    const std::string header = media::WaveHeader(format, 0);  // an empty data chunk
    base::FileStream out(file, base::FileStream::Create);
    out.Write(header);
    out.Close();
}

void TRecordForm1::EnableButtons(bool on) {
    BtRecordword2->SetEnabled(on);
    BtwordNext1->SetEnabled(on);
    BtwordRecite1->SetEnabled(on);
}

void TRecordForm1::BtwordNext1Click(ui::Object* /*sender*/) {
    // Every Next also makes Recite usable, and WordIndex goes up by one before the entry is
    // loaded.
    BtwordRecite1->SetEnabled(true);
    if (BtwordNext1->Caption() == kNextCaption) BtwordNext1->SetCaption(kNextAgainCaption);
    ++WordIndex;
    BtwordRecite1Click(BtwordRecite1);
}

void TRecordForm1::BtwordRecite1Click(ui::Object* /*sender*/) {
    PhaseTicks = 0;
    if (ui::ComboBox* list = WordForm1->ListOf(StudyMode)) {
        const base::StringList& items = list->Items();
        // An index past the last item wraps to 0: with 5 items, WordIndex 5 becomes 0.
        if (WordIndex > items.Count() - 1) WordIndex = 0;
        CurrentEntry = base::Trim(items[WordIndex]);  // empty where the list has no item
    }
    Wordmemory->Lbtimecount->SetCaption("跟读速记时间余" + TakeStudyTime());
    // On this branch no model sounds and Timer1 is not started; the EnableButtons(false) at the
    // end runs in both branches.
    if (CurrentEntry.empty() || StudyPeriodOver()) {
        ui::ShowMessage(kRecordDoneText);
    } else {
        EntryParts parts = SplitEntry(CurrentEntry);
        Label1->SetCaption(" " + parts.headword);
        // ModelTicks restarts and SoundPlaying is set before the model starts, so Timer1 counts
        // this model from its first tick.
        ModelTicks = 0;
        SoundPlaying = true;
        Label2->SetCaption("  " + parts.phonetic);
        Label3->SetCaption(" " + parts.meaning);

        // Trimming the caption drops the leading space just added, which leaves the headword as
        // the index key.
        const std::string headword = base::Trim(Label1->Caption());
        const std::string name = SoundIndex ? SoundIndex->ReadString("Mywav", headword, "") : std::string();
        // A missing file, and a model player that fails, give the spoken headword as the model:
        // the poll then ends its measurement, where a sound that never started would hold it
        // for ever.
        if (name.empty() || !PlayModel(AppDir + "/br/" + CurrentEntry.substr(0, 1) + "/" + name))
            Wordmemory->SpeakText(headword);
        Timer1->SetEnabled(true);
    }
    EnableButtons(false);
}

bool TRecordForm1::PlayModel(const std::string& path) {
    try {
        ui::App().ProcessMessages();
        MYRecordPlayer1->Close();
        MYRecordPlayer1->SetDeviceType(media::DeviceType::AutoSelect);
        // A missing file returns false without a box; only an exception shows
        // kMediaInitFailedText.
        if (!base::FileExists(path)) return false;
        MYRecordPlayer1->SetFileName(path);
        ui::App().ProcessMessages();
        MYRecordPlayer1->Open();
        MYRecordPlayer1->Play();
        return true;
    } catch (const std::exception&) {
        // A device left half open must not end the spoken model's measurement by a report.
        MYRecordPlayer1->Close();
        ui::ShowMessage(kMediaInitFailedText);
        return false;
    }
}

void TRecordForm1::Timer1Timer(ui::Object* /*sender*/) {
    // While SoundPlaying holds, each 50 ms tick adds one to ModelTicks and shows it. Once the flag
    // is cleared, the timer stops and either starts the recording or gives the buttons back.
    if (SoundPlaying) {
        ++ModelTicks;
        Label4->SetCaption("播音长度： " + base::IntToStr(ModelTicks));
        return;
    }
    Timer1->SetEnabled(false);
    if (CheckBox1->Checked())
        BtRecordword2Click(BtRecordword2);
    else
        EnableButtons(true);
}

void TRecordForm1::BtRecordword2Click(ui::Object* /*sender*/) {
    try {
        // The order is close, write the empty header, open, then record, in 2 channels, 16 bits
        // and 44100 Hz.
        MYRecordPlayer2->Close();
        ui::App().ProcessMessages();
        CreateWav(2, 16, 44100, RecordingFile());
        MYRecordPlayer2->SetDeviceType(media::DeviceType::AutoSelect);
        MYRecordPlayer2->SetFileName(RecordingFile());
        MYRecordPlayer2->Open();
        MYRecordPlayer2->StartRecording();
        // The recording phase counts from 0 in Timer2.
        PhaseTicks = 0;
        Timer2->SetEnabled(true);
    } catch (const std::exception&) {
        ui::ShowMessage(kMediaInitFailedText);
        EnableButtons(true);
    }
}

void TRecordForm1::Timer2Timer(ui::Object* /*sender*/) {
    // Recording lasts ModelTicks + 10 ticks. The shown count, ModelTicks − PhaseTicks, goes below
    // zero for the last ten: with 20 model ticks it runs from 19 down to -10.
    if (PhaseTicks < ModelTicks + 10) {
        ++PhaseTicks;
        Label4->SetCaption("开始录音： " + base::IntToStr(ModelTicks - PhaseTicks));
        Label4->Font().SetColor(ui::kRed);
        // The buttons are turned off again on every tick of the recording.
        EnableButtons(false);
        if (!Image1->Visible()) Image1->SetVisible(true);
        return;
    }
    // Off first: a box shown below runs a modal loop, where this timer must not tick again.
    Timer2->SetEnabled(false);
    PhaseTicks = 0;
    try {
        MYRecordPlayer2->Stop();
        MYRecordPlayer2->SetFileName(RecordingFile());
        MYRecordPlayer2->Save();
        MYRecordPlayer2->Close();
    } catch (const std::exception&) {
        // A failed save shows its box, and the replay is still attempted.
        ui::ShowMessage(kSaveSoundFailedText);
    }
    Image1->SetVisible(false);
    // If the replay fails, Timer3 is not started, and the exception goes on to the caller after
    // the buttons come back.
    try {
        MYRecordPlayer2->Open();
        MYRecordPlayer2->Play();
    } catch (...) {
        // The error box follows; the drill is ready for the next word all the same.
        EnableButtons(true);
        throw;
    }
    Timer3->SetEnabled(true);
}

void TRecordForm1::Timer3Timer(ui::Object* /*sender*/) {
    // PhaseTicks arrives as 0 from Timer2, so the replay phase lasts ModelTicks ticks and counts
    // down from ModelTicks − 1 to 0.
    if (PhaseTicks < ModelTicks) {
        ++PhaseTicks;
        Label4->Font().SetColor(ui::kBlack);
        Label4->SetCaption("听你的声音： " + base::IntToStr(ModelTicks - PhaseTicks));
        return;
    }
    // The recording plays on to its end; the buttons come back before it has finished.
    Timer3->SetEnabled(false);
    EnableButtons(true);
    Label4->SetCaption("请继续： ");
}

void TRecordForm1::Timer4Timer(ui::Object* /*sender*/) { ColorCycleStep(*Label1, *Label2, *Label3); }

// Any notify of the model player, whatever it reports, ends the measurement.
void TRecordForm1::MYRecordPlayer1Notify(ui::Object* /*sender*/) { SoundPlaying = false; }

void TRecordForm1::FormShow(ui::Object* /*sender*/) {
    Wordmemory->MediaPlayer1->Close();
    // Set to -1 because BtwordNext1Click adds one before loading, so the first Next asks entry 0.
    WordIndex = -1;
    Timer4->SetEnabled(true);
    // The picture only decorates the recording: without it (or with a bad one) the drill works
    // all the same, and the show must reach the main window's start of the study period.
    try {
        Image1->Picture().LoadFromFile(AppDir + "microphone.bmp");
    } catch (const std::exception&) {
    }
}

void TRecordForm1::FormHide(ui::Object* /*sender*/) {
    // All four timers stop and the model player closes; the recording player is left as it is.
    Timer1->SetEnabled(false);
    Timer2->SetEnabled(false);
    Timer3->SetEnabled(false);
    Timer4->SetEnabled(false);
    MYRecordPlayer1->Close();
}

void TRecordForm1::FormClose(ui::Object* /*sender*/, ui::CloseAction& action) {
    MYRecordPlayer1->Close();
    // Free destroys the form, and FormDestroy then nulls the global reference.
    action = ui::CloseAction::Free;
}

void TRecordForm1::FormDestroy(ui::Object* /*sender*/) { RecordForm1 = nullptr; }

// Keeps the 58-pixel offset set in the constructor.
void TRecordForm1::FormResize(ui::Object* /*sender*/) { Formclose1->SetLeft(Width() - 58); }

void TRecordForm1::Formclose1Click(ui::Object* /*sender*/) { Close(); }
