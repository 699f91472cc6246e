#pragma once
#include <cstdint>
#include <string>

#include "media/MediaPlayer.h"
#include "ui/Controls.h"

// The record-and-compare drill: for one entry at a time it sounds a model (the word's recorded
// sound, or speech), measures the model in ticks of 50 ms, records the learner for ten ticks more
// into AppDir + "Temp.wav", and plays the recording back. It steps through the chosen list by
// WordIndex and changes neither the lists nor the counters.
class TRecordForm1 : public ui::Form {
public:
    TRecordForm1();

    // The bands, top to bottom.
    ui::Label* Label1;  // the headword
    ui::Label* Label8;  // strip
    ui::Label* Label2;  // the phonetic, in the phonetic font's code set
    ui::Label* Label5;  // strip
    ui::Label* Label3;  // part of speech and meaning
    ui::Image* Image1;  // the microphone, shown while the learner is recorded

    // The button strip along the bottom.
    ui::Panel* Panel7;
    ui::Label* Label4;               // phase and tick count
    ui::SpeedButton* BtRecordword2;  // "录放"
    ui::SpeedButton* BtwordNext1;    // "开始", then "继续"
    ui::SpeedButton* BtwordRecite1;  // "朗读"
    ui::CheckBox* CheckBox1;         // "自动录放"
    ui::SpeedButton* Formclose1;

    media::MediaPlayer* MYRecordPlayer1;  // the model sound
    media::MediaPlayer* MYRecordPlayer2;  // the learner's recording and its replay
    ui::Timer* Timer1;  // measures the model, 50 ms
    ui::Timer* Timer2;  // recording phase, 50 ms
    ui::Timer* Timer3;  // replay phase, 50 ms
    ui::Timer* Timer4;  // colour cycle, 1500 ms

    void BtwordNext1Click(ui::Object* sender);
    void BtwordRecite1Click(ui::Object* sender);
    void BtRecordword2Click(ui::Object* sender);
    void Timer1Timer(ui::Object* sender);
    void Timer2Timer(ui::Object* sender);
    void Timer3Timer(ui::Object* sender);
    void Timer4Timer(ui::Object* sender);
    void MYRecordPlayer1Notify(ui::Object* sender);

    void FormShow(ui::Object* sender);
    void FormHide(ui::Object* sender);
    void FormClose(ui::Object* sender, ui::CloseAction& action);
    void FormDestroy(ui::Object* sender);
    void FormResize(ui::Object* sender);
    void Formclose1Click(ui::Object* sender);

    // Creates (or truncates) `file` and writes exactly the 44-byte header of an empty PCM WAV
    // file in this format. File errors are raised to the caller. The phonetic lessons record
    // through the same routine.
    static void CreateWav(std::uint16_t channels, std::uint16_t bits, std::uint32_t samplesPerSec,
                          const std::string& file);

private:
    void EnableButtons(bool on);
    // The model from the sound file; false when the model player failed (the box is shown).
    bool PlayModel(const std::string& path);
};

// Ticks of 50 ms the last model sounded, and the tick counter of the recording and replay
// phases. Zero at program start, kept from one showing of the drill to the next.
extern int ModelTicks;
extern int PhaseTicks;

// The drill's messages; the two device messages serve the phonetic lessons too.
extern const char* const kRecordDoneText;
extern const char* const kMediaInitFailedText;
extern const char* const kSaveSoundFailedText;
