#pragma once
#include <string>

#include "ui/Controls.h"

// The follow-reading card: it fills the main window's client panel and presents the entries of
// the chosen list one at a time (headword, phonetic, meaning), sounds the word and takes the
// learner's judgement, which moves entries between the word lists. The automatic browse uses the
// same card, with the button strip hidden, as its display.
class THeReadForm1 : public ui::Form {
public:
    THeReadForm1();

    // The bands, top to bottom.
    ui::Label* Label1;  // the headword
    ui::Label* Label8;  // separator
    ui::Label* Label2;  // the phonetic, in the phonetic font's code set
    ui::Label* Label9;  // separator shown instead of the button strip during the browse
    ui::Panel* Panel7;  // the drill's button strip
    ui::Label* Label3;  // part of speech and meaning
    ui::SpeedButton* Formclose1;

    // The strip. Several share one place; the state decides which are visible.
    ui::SpeedButton* BtMyknow;           // "我知道"
    ui::SpeedButton* BtMyDimness;        // "不清楚"
    ui::SpeedButton* BtMyUnknown;        // "生疏词"
    ui::SpeedButton* BtNextword1;        // "猜对了"
    ui::SpeedButton* Btnext1;            // "没猜准": the show-word step
    ui::SpeedButton* BtAlreadyMastery1;  // "已掌握"
    ui::SpeedButton* BtrepeatNext1;      // "继续"

    // The show-word step: presents the entry at WordIndex of the chosen list.
    void Btnext1Click(ui::Object* sender);
    void BtMyknowClick(ui::Object* sender);
    void BtMyDimnessClick(ui::Object* sender);
    void BtMyUnknownClick(ui::Object* sender);
    void BtNextword1Click(ui::Object* sender);
    void BtAlreadyMastery1Click(ui::Object* sender);
    void BtrepeatNext1Click(ui::Object* sender);

    void FormShow(ui::Object* sender);
    void FormCloseQuery(ui::Object* sender, bool& canClose);
    void FormClose(ui::Object* sender, ui::CloseAction& action);
    void FormDestroy(ui::Object* sender);
    void FormResize(ui::Object* sender);
    void Formclose1Click(ui::Object* sender);

private:
    enum class CardState { Ask, Judge, Repeat };
    void Enter(CardState state);
    // The headword as the card shows it, without the blanks around it.
    std::string Headword() const;
    // Plays AppDir + "/br/" + letter + "/" + file on the main window's player.
    static void PlayWordSound(char letter, const std::string& file);
};

// The sound-index value of the word the card showed last; empty: the word has no recorded sound.
extern std::string WordSoundFile;

// The texts the card shows when it stops.
extern const char* const kDrillTimeUpText;
extern const char* const kDrillEmptyText;
