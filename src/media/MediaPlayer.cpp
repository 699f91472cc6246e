/*
 * Forwards each player request to the device object that the current media backend creates, while
 * keeping the open flag itself. Requests on a closed player are refused with MediaError before
 * they reach the device, and queries on a closed player answer NotReady or 0 without asking it.
 * Open calls Close first and sets the flag only after the device has opened, so a throwing Open
 * leaves the player closed. Play-end reports from the device reach OnNotify through ReportEnd.
 */
#include "media/MediaPlayer.h"

#include "media/Backend.h"
#include "ui/Application.h"

namespace media {

const char* const kNotOpenText = "No MCI device open.";

MediaPlayer::MediaPlayer() : impl_(CurrentBackend().CreatePlayer(*this)) {}

// Exceptions from the device are swallowed here, because a destructor that throws would end the
// program.
MediaPlayer::~MediaPlayer() {
    // A player freed with its form while it plays: the device goes quietly.
    if (open_ && impl_) {
        try {
            impl_->Close();
        } catch (...) {
        }
    }
    open_ = false;
    impl_.reset();
}

PlayerImpl& MediaPlayer::Impl() {
    // Builds the device again when impl_ is empty, so every caller gets a live one.
    if (!impl_) impl_ = CurrentBackend().CreatePlayer(*this);
    return *impl_;
}

void MediaPlayer::RequireOpen() const {
    if (!open_) throw MediaError(kNotOpenText);
}

void MediaPlayer::SetDisplay(ui::WinControl* display) {
    // Setting the same control again does not disturb the device.
    if (display == display_) return;
    display_ = display;
    Impl().DisplayChanged();
}

void MediaPlayer::Open() {
    Close();
    Impl().Open();
    open_ = true;
}

void MediaPlayer::Close() {
    if (!open_) return;
    // The flag is cleared before the device call, so a Close that throws still leaves the player
    // counted as closed.
    open_ = false;
    Impl().Close();
}

void MediaPlayer::Play() {
    RequireOpen();
    Impl().Play();
}

void MediaPlayer::Stop() {
    RequireOpen();
    Impl().Stop();
}

void MediaPlayer::StartRecording() {
    RequireOpen();
    Impl().StartRecording();
}

void MediaPlayer::Save() {
    RequireOpen();
    Impl().Save();
}

PlayerMode MediaPlayer::Mode() const { return open_ && impl_ ? impl_->Mode() : PlayerMode::NotReady; }

int MediaPlayer::Length() const { return open_ && impl_ ? impl_->Length() : 0; }

int MediaPlayer::Position() const { return open_ && impl_ ? impl_->Position() : 0; }

void MediaPlayer::ReportEnd(media::NotifyValue value) {
    // notify_value_ is set just before the handler runs, so NotifyValue() read inside OnNotify
    // gives this play's result.
    auto report = [this, value] {
        notify_value_ = value;
        if (OnNotify) OnNotify(this);
    };
    // Without a running application, the report runs at once on the caller's thread.
    if (ui::Application* app = ui::Application::Current())
        app->Dispatch(report);
    else
        report();
}

}  // namespace media
