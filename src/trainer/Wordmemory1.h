#pragma once
#include <initializer_list>
#include <memory>
#include <string>

#include "media/MediaPlayer.h"
#include "trainer/SpeechBinding.h"
#include "trainer/ScreenRef.h"
#include "ui/Controls.h"

// The main window: the frame of the trainer. Its first show runs the start-up of a run (defaults,
// sign-in, the learner's lists, the first screen); its ten buttons choose the study screen that
// fills Panel1; it owns what the screens share (MediaPlayer1, the three timers, the counter and
// time labels, the colour cycle); closing it saves the learner's lists and ends the program.
class TWordmemory : public ui::Form {
public:
    TWordmemory();

    // Top: the motto line and the close button.
    ui::Panel* Panel6;
    ui::Label* Label5;
    ui::Label* Label4;
    ui::SpeedButton* Formclose1;
    media::MediaPlayer* MediaPlayer1;
    ui::Splitter* Splitter1;

    // Left: the ten buttons and the sliders.
    ui::Panel* Panel3;
    ui::Shape* Shape1;
    ui::SpeedButton* Btfollow;       // "跟读速记(&S)"
    ui::SpeedButton* btrecordword;   // "录音跟读(&D)"
    ui::SpeedButton* lookword;       // "浏览跟读(&F)"
    ui::SpeedButton* closelookword;  // "词句查看(&T)"
    ui::SpeedButton* SpeedButton9;   // "输入测试(&w)"
    ui::SpeedButton* BtSelectTest1;  // "选择测试(&C)"
    ui::SpeedButton* SpeedButton12;  // "词库设置(&K)"
    ui::SpeedButton* SpeedButton13;  // "学习内容(&G)"
    ui::SpeedButton* SpeedButton1;   // "音标学习(&P)"
    ui::SpeedButton* SpeedButton11;  // "声音还原(&V)"
    ui::Image* Image1;  // slider frame
    ui::Image* Image2;  // volume knob
    ui::Image* Image3;  // speed knob
    ui::Splitter* Splitter2;

    // Bottom: the counters and the remaining study time.
    ui::Panel* Panel4;
    ui::Label* LBalreadymastery;
    ui::Label* LBnewword;
    ui::Label* LbreviewCount;
    ui::Label* LBzhongCount;
    ui::Label* Lbtimecount;
    ui::Splitter* Splitter3;

    // The client area: the parent of every study screen.
    ui::Panel* Panel1;
    ui::Label* Label1;

    ui::Timer* Timer1;  // colour cycle, 1500 ms
    ui::Timer* Timer2;  // step of the automatic browse, 10 ms
    ui::Timer* Timer3;  // speech-end poll, 1000 ms

    void FormCreate(ui::Object* sender);
    void FormShow(ui::Object* sender);
    void FormKeyDown(ui::Object* sender, ui::KeyCode& key, ui::ShiftState shift);
    void FormResize(ui::Object* sender);
    void FormCloseQuery(ui::Object* sender, bool& canClose);
    void Formclose1Click(ui::Object* sender);

    // The dispatch. A button whose screen is not part of the trainer yet does nothing.
    void BtfollowClick(ui::Object* sender);
    void btrecordwordClick(ui::Object* sender);
    void lookwordClick(ui::Object* sender);
    void closelookwordClick(ui::Object* sender);
    void SpeedButton9Click(ui::Object* sender);
    void BtSelectTest1Click(ui::Object* sender);
    void SpeedButton12Click(ui::Object* sender);
    void SpeedButton13Click(ui::Object* sender);
    void SpeedButton1Click(ui::Object* sender);
    void SpeedButton11Click(ui::Object* sender);

    void Timer1Timer(ui::Object* sender);
    void Timer2Timer(ui::Object* sender);
    void Timer3Timer(ui::Object* sender);
    // The volume and speed sliders.
    void Image1DragOver(ui::Object* sender, ui::Object* source, int x, int y, bool& accept);
    void Image1DragDrop(ui::Object* sender, ui::Object* source, int x, int y);
    void Image2EndDrag(ui::Object* sender, ui::Object* target, int x, int y);
    void Image3EndDrag(ui::Object* sender, ui::Object* target, int x, int y);
    void MediaPlayer1Notify(ui::Object* sender);

    // The other screens speak through the main window (see SpeechBinding::SpeakText).
    void SpeakText(const std::string& text) { Speech->SpeakText(text); }
    // The program's voice and its speech-end poll (Timer3).
    std::unique_ptr<SpeechBinding> Speech;
    // Presentations of the entry at WordIndex in the browse's current pair (0 or 1 between steps).
    int BrowseRepeat = 0;

private:
    // The speaking rate, with a running browse timer switched off around the call.
    void SetSpeakingRate(int rate);
    // Creates a study screen in Panel1 when it does not exist, and shows it.
    template <class T>
    T* ShowScreen(ScreenRef<T>& screen);
    // The browse's word sound: the recorded file when it exists, else the word spoken.
    void BrowseSound(const std::string& key);
    // Shared steps of the dispatch.
    void StopRunningBrowse();
    // Closes those of the screens that exist, one after the other in the order given.
    static void CloseScreens(std::initializer_list<const ScreenSlot*> screens);
    // Start-up step 8: the volume and speed sliders.
    void PlaceSliders();
};

// The automatic browse's messages.
extern const char* const kNothingToBrowseText;
extern const char* const kBrowseTimeUpText;
extern const char* const kBrowseEmptyText;
// Asked after the save at close failed: Yes ends the program without the lists saved.
extern const char* const kSaveFailedQuitText;
