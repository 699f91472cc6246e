/*
 * Connects the platform-neutral media Backend to the Win32 pieces: players over MCI, wave volume
 * on device 0 or through the mixer, the late-bound speech engine and the HTML view peer.
 * CurrentBackend hands out one function-local static instance, created on its first call.
 */
#include "media/Backend.h"
#include "media/MediaPlayer.h"
#include "media/html/win32/HtmlViewWin32.h"
#include "media/speech/SpeechEngine.h"
#include "media/win32/Devices.h"

namespace media {
namespace {

class Win32Backend : public Backend {
public:
    std::unique_ptr<PlayerImpl> CreatePlayer(MediaPlayer& player) override { return win32::CreateMciPlayer(player); }
    bool GetWaveVolume(std::uint32_t& volume) override { return win32::GetDeviceVolume(volume); }
    bool SetWaveVolume(std::uint32_t volume) override { return win32::SetDeviceVolume(volume); }
    std::unique_ptr<SpeechEngine> CreateSpeechEngine() override { return win32::CreateDispatchEngine(); }
    void RegisterPeers() override { RegisterHtmlViewPeer(); }
};

}  // namespace

Backend& CurrentBackend() {
    static Win32Backend backend;
    return backend;
}

}  // namespace media
