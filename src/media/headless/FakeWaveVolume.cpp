/*
 * A settable headless wave-output volume. One switch makes both Get and Set fail, and a counter
 * records the sets that succeeded.
 */
#include "media/headless/FakeWaveVolume.h"

namespace media::headless {

namespace {
std::uint32_t g_volume = 0xFFFFFFFFu;
bool g_fails = false;
int g_sets = 0;
}  // namespace

bool GetFakeVolume(std::uint32_t& volume) {
    // While failing, `volume` is left untouched, as the WaveVolume contract requires.
    if (g_fails) return false;
    volume = g_volume;
    return true;
}

bool SetFakeVolume(std::uint32_t volume) {
    if (g_fails) return false;
    g_volume = volume;
    // Only sets that succeeded are counted.
    ++g_sets;
    return true;
}

void ResetWaveVolume() {
    g_volume = 0xFFFFFFFFu;
    g_fails = false;
    g_sets = 0;
}
void SetWaveVolumeValue(std::uint32_t volume) { g_volume = volume; }
std::uint32_t WaveVolumeValue() { return g_volume; }
void SetWaveVolumeFails(bool fails) { g_fails = fails; }
int WaveVolumeSets() { return g_sets; }

}  // namespace media::headless
