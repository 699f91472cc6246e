#include "media/WaveVolume.h"

#include <windows.h>
#include <mmsystem.h>

namespace media {

namespace {

// Wine answers device 0 with MMSYSERR_INVALHANDLE and keeps a volume per open handle only; one
// handle kept for the run then carries the volume from one call to the next.
HWAVEOUT FallbackHandle() {
    static HWAVEOUT handle = [] {
        WAVEFORMATEX format{};
        format.wFormatTag = WAVE_FORMAT_PCM;
        format.nChannels = 2;
        format.nSamplesPerSec = 44100;
        format.wBitsPerSample = 16;
        format.nBlockAlign = 4;
        format.nAvgBytesPerSec = 44100 * 4;
        HWAVEOUT h = nullptr;
        if (waveOutOpen(&h, WAVE_MAPPER, &format, 0, 0, CALLBACK_NULL) != MMSYSERR_NOERROR) h = nullptr;
        return h;
    }();
    return handle;
}

HWAVEOUT DeviceZero() { return reinterpret_cast<HWAVEOUT>(static_cast<UINT_PTR>(0)); }

}  // namespace

bool WaveVolume::Get(std::uint32_t& volume) {
    DWORD value = 0;
    if (waveOutGetVolume(DeviceZero(), &value) != MMSYSERR_NOERROR) {
        HWAVEOUT h = FallbackHandle();
        if (h == nullptr || waveOutGetVolume(h, &value) != MMSYSERR_NOERROR) return false;
    }
    volume = value;
    return true;
}

bool WaveVolume::Set(std::uint32_t volume) {
    if (waveOutSetVolume(DeviceZero(), volume) == MMSYSERR_NOERROR) return true;
    HWAVEOUT h = FallbackHandle();
    return h != nullptr && waveOutSetVolume(h, volume) == MMSYSERR_NOERROR;
}

}  // namespace media
