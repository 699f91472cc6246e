#pragma once
#include <cstdint>
#include <memory>

namespace media {

class MediaPlayer;
class PlayerImpl;
class SpeechEngine;

// What the media layer needs from the platform: the player's device, the wave-output volume, the
// speech engine and the peers of the media controls. Exactly one backend library is linked into
// a program (tv_media_win32 or tv_media_headless); it defines CurrentBackend().
class Backend {
public:
    virtual ~Backend() = default;

    // The device of one player (the contract is PlayerImpl's).
    virtual std::unique_ptr<PlayerImpl> CreatePlayer(MediaPlayer& player) = 0;
    // Device 0's volume, packed as WaveVolume describes; false when the device refuses.
    virtual bool GetWaveVolume(std::uint32_t& volume) = 0;
    virtual bool SetWaveVolume(std::uint32_t volume) = 0;
    // SpeechError when there is no engine on this machine.
    virtual std::unique_ptr<SpeechEngine> CreateSpeechEngine() = 0;
    // Gives the ui backend its peers for the media controls (the page view). Called by those
    // controls before their first peer is made; the backend does it once.
    virtual void RegisterPeers() = 0;
};

Backend& CurrentBackend();

}  // namespace media
