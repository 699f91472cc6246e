#pragma once
#include <windows.h>
#include <mmsystem.h>

#include <memory>
#include <string>

#include "media/MediaPlayer.h"
#include "media/win32/WaveRecorder.h"

namespace media::win32 {

// The media player's device over MCI. Every open device has a hidden message window of its own
// for MM_MCINOTIFY: a notification that arrives after the device was closed (Wine posts ABORTED
// for a play cut short by the close, and SUCCESSFUL for a video) finds no window and is lost, and
// one that names another device id is ignored.
//
// Recording goes through the wave input (WaveRecorder) in the PCM format the player's file
// names in its header (2 channels, 16 bits, 44100 Hz when it names none); Save writes it to a
// temporary file beside the player's file and puts that in the file's place, then the player
// goes on with the saved file as its element. A video is shown at its own size at the top-left
// of the display control, as the class library's player shows it without a display rectangle.
class MciPlayer : public PlayerImpl {
public:
    explicit MciPlayer(MediaPlayer& player);
    ~MciPlayer() override;

    void Open() override;
    void Close() override;
    void Play() override;
    void Stop() override;
    void StartRecording() override;
    void Save() override;
    PlayerMode Mode() const override;
    int Length() const override;
    int Position() const override;
    void DisplayChanged() override;

private:
    static LRESULT CALLBACK NotifyProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
    void Notified(WPARAM flags, MCIDEVICEID device);
    // Opens `element` (empty: a new buffer) as `type` (empty: as MCI decides).
    void OpenDevice(const std::wstring& type, const std::wstring& element);
    void CloseDevice();
    void ShowVideo();
    DWORD Status(DWORD item) const;

    MediaPlayer& player_;
    MCIDEVICEID device_ = 0;
    HWND window_ = nullptr;
    bool video_ = false;
    std::unique_ptr<WaveRecorder> recorder_;
};

}  // namespace media::win32
