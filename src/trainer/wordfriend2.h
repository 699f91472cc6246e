#pragma once
#include "media/MediaPlayer.h"
#include "ui/Controls.h"

// The sign-in dialog, the first screen of every run: it plays the intro video, then lets the
// learner sign in ("开始学习", or Enter in the name field), register ("新朋友请") or leave
// ("再  见 !"). Its result is LearnerName (empty: nobody) and ReturningLearner.
class Twordfriend : public ui::Form {
public:
    Twordfriend();

    ui::Panel* Panel1;  // frame of the video and of the sign-in controls
    media::MediaPlayer* MyPlayer1;
    ui::Label* Label1;
    ui::Edit* Edit1;
    ui::SpeedButton* SbOpen1;   // "开始学习"
    ui::SpeedButton* SBfriend;  // "新朋友请"
    ui::SpeedButton* SBclose;   // "再  见 !"
    ui::Label* Label2;          // the date line
    ui::Label* LabAdvert;

    void FormShow(ui::Object* sender);
    void MyPlayer1Notify(ui::Object* sender);
    void SbOpen1Click(ui::Object* sender);
    void SBfriendClick(ui::Object* sender);
    void SBcloseClick(ui::Object* sender);
    void Edit1KeyDown(ui::Object* sender, ui::KeyCode& key, ui::ShiftState shift);
    void Edit1KeyPress(ui::Object* sender, char& key);
    void FormResize(ui::Object* sender);
    void FormClose(ui::Object* sender, ui::CloseAction& action);

private:
    // What the end of the video does: the buttons, the name field and the date line.
    void Unlock();
    // LearnerName := the typed name; false (after saying why) when it cannot be used.
    bool TakeName();

    bool video_open_ = false;
    // "开始学习" or "新朋友请" closed the dialog with a learner.
    bool signed_in_ = false;
};

// The messages of the sign-in.
extern const char* const kUnknownLearnerText;
extern const char* const kNameTakenText;
