#pragma once
#include <memory>
#include <string>

#include "base/Error.h"
#include "ui/Component.h"
#include "ui/Events.h"

namespace ui {
class WinControl;
}

namespace media {

enum class DeviceType { AutoSelect, WaveAudio, AviVideo };
enum class NotifyValue { Successful, Superseded, Aborted, Failure };
enum class PlayerMode { NotReady, Stopped, Playing, Recording, Seeking, Paused, Open };

// A failure of the multimedia device (opening a missing file, a device that cannot be used);
// the text is the device's own error message.
class MediaError : public base::Error {
public:
    using base::Error::Error;
};

class MediaPlayer;

// What a backend does for one player (MCI on Windows, a fake in the headless build); the media
// backend (media/Backend.h) makes it.
//
// Contract (the player keeps the bookkeeping, so an implementation only talks to its device):
// - Backend::CreatePlayer runs once, in the player's constructor; the implementation lives as long as
//   the player. It may keep the reference to the player (for FileName, DeviceType, Display and
//   ReportEnd); the player's name and properties are set after construction, so read them at
//   the time of each call.
// - Open is called only while the player is closed (MediaPlayer::Open closes an open device
//   first). It opens player.FileName() with player.DeviceType(), showing video in
//   player.Display() when there is one, or throws MediaError. Opening reports nothing.
// - Close, Play, Stop, StartRecording and Save are called only while the player is open; the
//   player refuses them on a closed device itself.
// - Play starts from the beginning. The end of every play is reported, exactly once, by
//   player.ReportEnd(value) on the user-interface thread (post it with ui::App().Post; never
//   call it from inside Play): Successful at the natural end, Aborted when a Stop or a second
//   Play cuts it short (the report of the first play comes before the end of the second),
//   Failure when the device gives up during the play.
// - Close drops the current play without a report, also one already posted but not yet run:
//   nothing is reported for a device the player no longer holds.
// - StartRecording records into the open file from its start (format from the file's header);
//   Stop ends it; Save writes the recording into player.FileName() as a PCM WAV file.
// - Errors are MediaError with the device's message.
class PlayerImpl {
public:
    virtual ~PlayerImpl() = default;
    virtual void Open() = 0;
    virtual void Close() = 0;
    virtual void Play() = 0;
    virtual void Stop() = 0;
    virtual void StartRecording() = 0;
    // Writes the recording into the player's file.
    virtual void Save() = 0;
    virtual PlayerMode Mode() const = 0;
    // Milliseconds.
    virtual int Length() const = 0;
    virtual int Position() const = 0;
    // The display control changed (video is drawn inside it).
    virtual void DisplayChanged() = 0;
};

// The media-player component: a non-visual component owned by a form. It opens a sound or video
// file (or a recording file), plays it and reports the end of every play that it started through
// OnNotify, on the user-interface thread; opening, closing and recording report nothing.
// A play that a second Play or a Stop cuts short is reported as Aborted; after Close nothing
// more is reported for the closed file.
class MediaPlayer : public ui::Component {
public:
    MediaPlayer();
    ~MediaPlayer() override;

    const std::string& FileName() const { return file_name_; }
    void SetFileName(std::string path) { file_name_ = std::move(path); }
    media::DeviceType DeviceType() const { return device_type_; }
    void SetDeviceType(media::DeviceType type) { device_type_ = type; }
    // The control a video is drawn in; null: no display.
    ui::WinControl* Display() const { return display_; }
    void SetDisplay(ui::WinControl* display);

    // Each throws MediaError when the device refuses. Open closes an open device first; Close
    // of a closed player does nothing; the others refuse a closed player.
    void Open();
    void Close();
    void Play();
    void Stop();
    void StartRecording();
    void Save();

    bool IsOpen() const { return open_; }
    // NotReady while closed.
    PlayerMode Mode() const;
    int Length() const;
    int Position() const;

    // How the last reported play ended (valid inside OnNotify).
    media::NotifyValue NotifyValue() const { return notify_value_; }
    ui::NotifyEvent OnNotify;

    // For the implementations: reports the end of a play (call on the user-interface thread,
    // e.g. from posted work); dispatched as an event.
    void ReportEnd(media::NotifyValue value);
    // For an implementation whose device went away on its own (the player then counts as closed).
    void SetOpenState(bool open) { open_ = open; }

private:
    PlayerImpl& Impl();
    void RequireOpen() const;

    std::string file_name_;
    media::DeviceType device_type_ = media::DeviceType::AutoSelect;
    ui::WinControl* display_ = nullptr;
    bool open_ = false;
    media::NotifyValue notify_value_ = media::NotifyValue::Successful;
    std::unique_ptr<PlayerImpl> impl_;
};

// The text of the refusal of a closed player.
extern const char* const kNotOpenText;

}  // namespace media
