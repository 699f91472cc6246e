#pragma once
#include <cstdint>
#include <string>

#include "base/StringList.h"
#include "media/MediaPlayer.h"
#include "media/html/HtmlView.h"
#include "trainer/RecordForm.h"
#include "ui/Controls.h"

// The phonetic-symbol lessons: 48 symbol buttons built from yb48\yinbiao.txt; a click plays the
// symbol's sound and shows its page (symbol, category, pronunciation rule, letter combinations)
// in the page view; the record button records the learner for a fixed short time into Temp.wav
// and plays it back. It reads no word list and changes no study state.
class TyinbiaoForm1 : public ui::Form {
public:
    TyinbiaoForm1();

    ui::Panel* yinbaioPanel1;  // holds every visible control, centred in the screen
    media::HtmlView* YBWebBrowser1;
    ui::SpeedButton* SpeedButton1;  // record and play back
    ui::SpeedButton* closefrom1;    // "bye-bye"
    media::MediaPlayer* MediaPlayer1;
    ui::Timer* yinbiaoTimer1;  // length of a recording, 10 ms

    // The lines of yb48\字母组合.txt and yb48\发音规则.txt, loaded at show.
    base::StringList LetterCombos;
    base::StringList SoundRules;

    void FormShow(ui::Object* sender);
    // The click of every symbol button; the sender's tag is the symbol's number.
    void MyClick(ui::Object* sender);
    void SpeedButton1Click(ui::Object* sender);
    void yinbiaoTimer1Timer(ui::Object* sender);
    void closefrom1Click(ui::Object* sender);
    void FormClose(ui::Object* sender, ui::CloseAction& action);
    void FormDestroy(ui::Object* sender);

    // The drill's routine: the same header, the same errors.
    static void CreateWav(std::uint16_t channels, std::uint16_t bits, std::uint32_t samplesPerSec,
                          const std::string& file) {
        TRecordForm1::CreateWav(channels, bits, samplesPerSec, file);
    }

private:
    // Keeps the lesson panel in the middle of the screen as the screen's size changes.
    void CenterPanel(ui::Object* sender);
    // Writes the page as the one line of 3.htm and shows it.
    void ShowPage(const std::string& html);

    // A recording runs and is still the player's: a symbol click takes the player over.
    bool recording_ = false;
};

// The tick counter of the running recording; zero at program start.
extern int RecordTicks;

// The lesson pages, as written to 3.htm (without the line break).
std::string SymbolOverviewPage();
std::string SymbolPage(const std::string& symbol, int number, const std::string& rule, const std::string& combos);
// The category a symbol's page names, for symbol numbers 1 to 48.
std::string SymbolCategory(int number);
