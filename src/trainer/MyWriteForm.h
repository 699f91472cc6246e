#pragma once
#include <string>

#include "ui/Controls.h"

// The typing test: for each entry of the chosen list it sounds the word and shows the meaning
// (the phonetic on request), never the headword; the learner types the word. A right answer plays
// the right-answer sound and moves on when it has ended (through the main window's player); a
// wrong one puts the entry on the review list and reveals the word letter by letter.
class TMyWriteForm1 : public ui::Form {
public:
    TMyWriteForm1();

    ui::Label* Label1;  // top margin
    ui::Panel* Panel1;
    ui::Edit* Edit1;    // the learner's typing; the reveal
    ui::Label* Label8;  // bar
    ui::Label* Label2;  // phonetic
    ui::Panel* Panel7;  // button strip
    ui::SpeedButton* BtNextword2;  // "写好确认"
    ui::SpeedButton* Btnext2;      // "重新输入": the show-word step
    ui::CheckBox* CheckBox2;       // "显示音标"
    ui::Label* Label3;  // part of speech and meaning
    ui::SpeedButton* Formclose1;
    ui::Timer* Timer1;  // the reveal, and the move on after a right answer

    // The headword to type: the entry before its first "[", not trimmed.
    std::string TargetWord;
    std::string TargetPhonetic;
    // Letters of TargetWord the reveal shows at its next tick.
    int RevealCount = 0;

    void Btnext2Click(ui::Object* sender);
    void BtNextword2Click(ui::Object* sender);
    void Timer1Timer(ui::Object* sender);
    void CheckBox2Click(ui::Object* sender);
    void Edit1KeyDown(ui::Object* sender, ui::KeyCode& key, ui::ShiftState shift);
    void Edit1KeyPress(ui::Object* sender, char& key);
    void Label1MouseMove(ui::Object* sender, ui::ShiftState shift, int x, int y);
    void FormActivate(ui::Object* sender);
    void FormResize(ui::Object* sender);
    void Formclose1Click(ui::Object* sender);
    void FormClose(ui::Object* sender, ui::CloseAction& action);
    void FormDestroy(ui::Object* sender);

private:
    bool ActiveControlIsEdit() const;
};

// The typing test's messages; the empty-selection one is the multiple-choice test's too.
extern const char* const kWriteTimeUpText;
extern const char* const kWriteTimeUpCaption;
extern const char* const kEmptySelectionText;
