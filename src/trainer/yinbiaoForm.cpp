/*
 * Builds and runs the phonetic-symbol lesson screen. On show, three lesson files under yb48 supply
 * the captions of 48 symbol buttons and, for each symbol, a rule line and a letter-combination
 * line. A symbol click plays that symbol's wav and writes its page to 3.htm for the page view. The
 * record button records into Temp.wav while a 10 ms timer counts; the timer's closing tick then
 * saves the recording and plays it back. recording_ ties the recording to the player: a symbol
 * click clears it, so the closing tick leaves the player to the symbol's sound.
 */
#include "trainer/yinbiaoForm.h"

#include <exception>

#include "base/Error.h"
#include "base/Text.h"
#include "trainer/StudyState.h"
#include "ui/Application.h"
#include "ui/Dialogs.h"

// Counts the timer ticks of the running recording; the record button and the closing tick both set
// it back to zero.
int RecordTicks = 0;

namespace {

const ui::Color kScreenColor = 0xFFEEEE;
// The number of symbol buttons and of lesson lines read; it is also the highest number
// SymbolCategory names.
constexpr int kSymbols = 48;
// Ticks of 10 ms counted before the closing tick of a recording.
constexpr int kRecordTicks = 81;

// 3.htm is written anew for every page shown, and Temp.wav for every recording.
std::string PagePath() { return AppDir + "3.htm"; }
std::string RecordingPath() { return AppDir + "Temp.wav"; }

// Line `number` (from 1) of a lesson file's lines; a file too short for it is an error, as the
// class library's line lists raise one for an index past their end.
const std::string& LessonLine(const base::StringList& lines, int number) {
    if (number < 1 || number > lines.Count())
        throw base::Error("List index out of bounds (" + base::IntToStr(number - 1) + ")");
    return lines[number - 1];
}

}  // namespace

std::string SymbolCategory(int number) {
    // Odd numbers up to 22 are 清辅音 and even ones 浊辅音, so 5 gives 清辅音 and 6 gives 浊辅音; 27 gives
    // 半元音(或浊辅音), 40 gives 短元音, and 49 gives the empty string.
    if (number >= 1 && number <= 22) return number % 2 == 1 ? "清辅音" : "浊辅音";
    if (number <= 26) return "浊辅音";
    if (number <= 28) return "半元音(或浊辅音)";
    if (number <= 33) return "长元音";
    if (number <= 40) return "短元音";
    if (number <= kSymbols) return "双元音";
    return "";
}

// The page shown at show time, before any symbol is clicked.
std::string SymbolOverviewPage() {
    return std::string(
               R"(<HTML><HEAD> <meta http-equiv="Content-Type" content="text/html" charset="gb2312"><TITLE>Tarvelo</TITLE>)"
               R"(<STYLE type=text/css> td{font-family: "宋体" font-size: 14px} b{font-size: 18px}</style></HEAD>)"
               R"(<body bgcolor="#FFFADA">)") +
           R"(&nbsp;&nbsp;长元音：&nbsp;&nbsp;<font face="DFPhonetic" ><b>i:,E:,a:,C:,u:</b></font></br>)"
           R"(&nbsp;&nbsp;短元音：&nbsp;&nbsp;<font face="DFPhonetic" color="Maroon"><b>e,A,E,Q,C,u:</b></font></br>)"
           R"(&nbsp;&nbsp;清辅音：&nbsp;&nbsp;<font face="DFPhonetic" color="#008000"><b>p,t,k,f,W,s,F,h,tF,ts,tr</b></font></br>)"
           R"(&nbsp;&nbsp;双元音: &nbsp;&nbsp;<font face="DFPhonetic" ><b>ei,ai,Ci,Eu,au,iE,ZE,uE</b></font></br>)"
           R"(&nbsp;&nbsp;浊辅音: &nbsp;&nbsp;<font face="DFPhonetic" color="Maroon"><b>dz,b,d,g,v,T,z,V,r</b></font></br>)"
           R"(&nbsp;&nbsp;半元音: &nbsp;&nbsp;<font face="DFPhonetic" color="#008000"><b>dV,dr,m,n,N,l,j,w</b></font></br>)"
           R"(</BODY></HTML>)";
}

// The category comes from `number`, so the number must be the line the symbol was read from.
std::string SymbolPage(const std::string& symbol, int number, const std::string& rule, const std::string& combos) {
    // The lines go in as they stand: they may carry markup of their own.
    return std::string(
               R"(<HTML><HEAD> <meta http-equiv="Content-Type" content="text/html" charset="gb2312"><TITLE>Tarvelo</TITLE>)"
               R"(<STYLE type=text/css> td{font-family: "宋体"; font-size: 16px}</style></HEAD>)"
               R"(<body bgcolor="#FFFADA"><table border=0 width=98%>)") +
           R"(<tr><td><font face="DFPhonetic"  color="Maroon"><B>)" + symbol + "&nbsp;&nbsp;" + SymbolCategory(number) +
           "</B></font></td></tr>" + R"(<tr><td>&nbsp;&nbsp;&nbsp;&nbsp;<font face="DFPhonetic" >)" + rule +
           "</font></td></tr>" + R"(<tr><td><B><font color="Black">)" + "字母组合    " + combos +
           "</B></font></td></tr>" + "</table></BODY></HTML>";
}

TyinbiaoForm1::TyinbiaoForm1() {
    SetName("yinbiaoForm1");
    SetCaption("音标学习");
    SetBorderStyle(ui::FormBorderStyle::None);
    SetWindowState(ui::WindowState::Maximized);
    SetBounds(0, 0, 880, 640);
    SetColor(kScreenColor);

    // The panel keeps its size; CenterPanel moves it on each resize.
    yinbaioPanel1 = Make<ui::Panel>(this);
    yinbaioPanel1->SetBounds(150, 116, 580, 408);
    yinbaioPanel1->SetColor(ui::Rgb(255, 202, 149));
    yinbaioPanel1->SetBevelOuter(ui::BevelCut::None);
    yinbaioPanel1->SetBevelInner(ui::BevelCut::Lowered);

    YBWebBrowser1 = Make<media::HtmlView>(yinbaioPanel1);
    // The page view takes the bottom 155 pixels of the panel, below the grid of symbol buttons.
    YBWebBrowser1->SetHeight(155);
    YBWebBrowser1->SetAlign(ui::AlignMode::Bottom);

    SpeedButton1 = Make<ui::SpeedButton>(yinbaioPanel1);
    SpeedButton1->SetBounds(421, 201, 50, 50);
    SpeedButton1->SetFlat(true);
    SpeedButton1->SetCaption("");
    SpeedButton1->Glyph().LoadFromResourceName("GLYPH_MICROPHONE");

    closefrom1 = Make<ui::SpeedButton>(yinbaioPanel1);
    closefrom1->SetBounds(473, 201, 50, 50);
    closefrom1->SetFlat(true);
    closefrom1->SetFont(ui::Font("Times New Roman", 14, ui::kWindowText, ui::kBold | ui::kItalic));
    closefrom1->SetCaption("bye-bye");

    MediaPlayer1 = Make<media::MediaPlayer>();
    MediaPlayer1->SetName("MediaPlayer1");
    yinbiaoTimer1 = Make<ui::Timer>();
    yinbiaoTimer1->SetEnabled(false);
    // The timer stays off until a recording starts; each tick is 10 ms.
    yinbiaoTimer1->SetInterval(10);

    SpeedButton1->OnClick = ui::Bind(this, &TyinbiaoForm1::SpeedButton1Click);
    closefrom1->OnClick = ui::Bind(this, &TyinbiaoForm1::closefrom1Click);
    yinbiaoTimer1->OnTimer = ui::Bind(this, &TyinbiaoForm1::yinbiaoTimer1Timer);
    OnShow = ui::Bind(this, &TyinbiaoForm1::FormShow);
    OnClose = ui::Bind(this, &TyinbiaoForm1::FormClose);
    OnDestroy = ui::Bind(this, &TyinbiaoForm1::FormDestroy);
    OnResize = ui::Bind(this, &TyinbiaoForm1::CenterPanel);
}

void TyinbiaoForm1::CenterPanel(ui::Object* /*sender*/) {
    // For a client area of 1024x768 and the 580x408 panel, the panel goes to left 222, top 180.
    yinbaioPanel1->SetBounds((ClientWidth() - yinbaioPanel1->Width()) / 2, (ClientHeight() - yinbaioPanel1->Height()) / 2,
                             yinbaioPanel1->Width(), yinbaioPanel1->Height());
}

void TyinbiaoForm1::FormShow(ui::Object* /*sender*/) {
    LetterCombos.LoadFromFile(AppDir + "yb48\\字母组合.txt");
    SoundRules.LoadFromFile(AppDir + "yb48\\发音规则.txt");
    base::StringList symbols;
    symbols.LoadFromFile(AppDir + "yb48\\yinbiao.txt");

    // Ten buttons to a row: button i = 47 lands in column 7, row 4, at (392, 201).
    for (int i = 0; i < kSymbols; ++i) {
        auto* button = Make<ui::SpeedButton>(yinbaioPanel1);
        button->SetFlat(true);
        // The size is set after construction, at 30.
        ui::Font font("DFPhonetic", 0, ui::Rgb(0, 128, 0));
        font.SetSize(30);
        button->SetFont(font);
        button->SetBounds(28 + 52 * (i % 10), 1 + 50 * (i / 10), 50, 50);
        // A short lesson file ends the show here; the buttons made so far stay.
        button->SetCaption(LessonLine(symbols, i + 1));
        // The tag is the symbol's line number, 1 to 48, which MyClick uses to pick the wav and the
        // lesson lines.
        button->SetTag(i + 1);
        button->OnClick = ui::Bind(this, &TyinbiaoForm1::MyClick);
    }
    ShowPage(SymbolOverviewPage());
}

void TyinbiaoForm1::ShowPage(const std::string& html) {
    base::StringList page;
    page.Add(html);
    // The whole page is saved as one line, and the view reads it back from the file.
    page.SaveToFile(PagePath());
    YBWebBrowser1->Navigate(PagePath());
}

void TyinbiaoForm1::MyClick(ui::Object* sender) {
    auto* button = dynamic_cast<ui::SpeedButton*>(sender);
    // Only a speed button carries a symbol number; any other sender is ignored.
    if (button == nullptr) return;
    const int k = button->Tag();
    // The symbol's sound takes the player over, also from a running recording, which is then
    // dropped: its end neither saves nor plays anything.
    recording_ = false;
    // Tag 7, for example, plays yb48\yb48_7.wav.
    MediaPlayer1->SetFileName(AppDir + "yb48\\yb48_" + base::IntToStr(k) + ".wav");
    MediaPlayer1->Open();
    MediaPlayer1->Play();
    // A missing rule or combination line throws here, after the sound has started, so the previous
    // page stays shown.
    ShowPage(SymbolPage(button->Caption(), k, LessonLine(SoundRules, k), LessonLine(LetterCombos, k)));
}

void TyinbiaoForm1::SpeedButton1Click(ui::Object* /*sender*/) {
    try {
        // The player is closed, and pending messages run, before Temp.wav is written anew.
        MediaPlayer1->Close();
        ui::App().ProcessMessages();
        // The header is written for 2 channels, 16 bits and 44100 samples per second, through
        // TRecordForm1's routine.
        CreateWav(2, 16, 44100, RecordingPath());
        MediaPlayer1->SetDeviceType(media::DeviceType::AutoSelect);
        MediaPlayer1->SetFileName(RecordingPath());
        MediaPlayer1->Open();
        MediaPlayer1->StartRecording();
        // The count restarts at zero, so a press during a recording gives the new recording the
        // full time.
        RecordTicks = 0;
        yinbiaoTimer1->SetEnabled(true);
        // Set only once recording has started, so a failure above leaves it false.
        recording_ = true;
    } catch (const std::exception&) {
        // No recording runs, also when this press cut an earlier one short.
        recording_ = false;
        yinbiaoTimer1->SetEnabled(false);
        ui::ShowMessage(kMediaInitFailedText);
    }
}

void TyinbiaoForm1::yinbiaoTimer1Timer(ui::Object* /*sender*/) {
    // Ticks 1 to 81 only count, and the 82nd closes, so a recording lasts about 820 ms at the
    // nominal 10 ms.
    if (RecordTicks < kRecordTicks) {
        ++RecordTicks;
        return;
    }
    // Off first: a box shown below runs a modal loop, where this timer must not tick again.
    yinbiaoTimer1->SetEnabled(false);
    RecordTicks = 0;
    if (!recording_) return;  // a symbol's sound has the player now
    recording_ = false;
    try {
        // The recording is stopped, then saved under Temp.wav before the player is closed.
        MediaPlayer1->Stop();
        MediaPlayer1->SetFileName(RecordingPath());
        MediaPlayer1->Save();
        MediaPlayer1->Close();
    } catch (const std::exception&) {
        ui::ShowMessage(kSaveSoundFailedText);
    }
    // Playback of Temp.wav is attempted whether or not the save step raised.
    MediaPlayer1->SetFileName(RecordingPath());
    MediaPlayer1->Open();
    MediaPlayer1->Play();
}

void TyinbiaoForm1::closefrom1Click(ui::Object* /*sender*/) { Close(); }

// Free makes the form be freed once it has closed.
void TyinbiaoForm1::FormClose(ui::Object* /*sender*/, ui::CloseAction& action) { action = ui::CloseAction::Free; }

// Clears the global form pointer, so it no longer refers to the freed form.
void TyinbiaoForm1::FormDestroy(ui::Object* /*sender*/) { yinbiaoForm1 = nullptr; }
