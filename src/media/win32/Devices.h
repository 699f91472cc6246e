#pragma once
#include <cstdint>
#include <memory>

namespace media {
class MediaPlayer;
class PlayerImpl;
class SpeechEngine;
}  // namespace media

// The Win32 devices behind the media backend.
namespace media::win32 {

// MCI.
std::unique_ptr<PlayerImpl> CreateMciPlayer(MediaPlayer& player);
// waveOutGetVolume / waveOutSetVolume on device 0, through the mixer where Wine refuses those.
bool GetDeviceVolume(std::uint32_t& volume);
bool SetDeviceVolume(std::uint32_t volume);
// The speech server, bound late through its automation interface.
std::unique_ptr<SpeechEngine> CreateDispatchEngine();

}  // namespace media::win32
