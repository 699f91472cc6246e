#pragma once
#include <cstdint>

#include "media/WaveVolume.h"

// The headless wave-output volume: a value the test sets and reads, and a switch that makes the
// device refuse, as a machine without wave output does.
namespace media::headless {

// The device's side, for the headless media backend.
bool GetFakeVolume(std::uint32_t& volume);
bool SetFakeVolume(std::uint32_t volume);

// Back to the start: volume 0xFFFFFFFF (both channels loudest), the device answering.
void ResetWaveVolume();
void SetWaveVolumeValue(std::uint32_t volume);
std::uint32_t WaveVolumeValue();
void SetWaveVolumeFails(bool fails);
// How many times the program set the volume since the last reset.
int WaveVolumeSets();

}  // namespace media::headless
