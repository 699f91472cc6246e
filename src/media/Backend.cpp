/*
 * Routes the free-standing media entry points, the wave volume and speech-engine creation, to
 * whatever Backend CurrentBackend() returns, so their callers need no platform code.
 */
#include "media/Backend.h"

#include "media/MediaPlayer.h"
#include "media/WaveVolume.h"
#include "media/speech/SpeechEngine.h"

namespace media {

bool WaveVolume::Get(std::uint32_t& volume) { return CurrentBackend().GetWaveVolume(volume); }

bool WaveVolume::Set(std::uint32_t volume) { return CurrentBackend().SetWaveVolume(volume); }

std::unique_ptr<SpeechEngine> CreateSpeechEngine() { return CurrentBackend().CreateSpeechEngine(); }

}  // namespace media
