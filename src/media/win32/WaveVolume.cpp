#include "media/win32/Devices.h"

#include <windows.h>
#include <mmsystem.h>

namespace media::win32 {

namespace {

HWAVEOUT DeviceZero() { return reinterpret_cast<HWAVEOUT>(static_cast<UINT_PTR>(0)); }

// Wine answers device 0 with MMSYSERR_INVALHANDLE. Its mixer's master volume does what the
// device's volume does on Windows: it scales every wave output of the process (the word sounds,
// the chime, the speech server's voice), also the ones opened later.
class MixerVolume {
public:
    MixerVolume() {
        if (mixerOpen(&mixer_, 0, 0, 0, MIXER_OBJECTF_MIXER) != MMSYSERR_NOERROR) {
            mixer_ = nullptr;
            return;
        }
        MIXERLINEW line{};
        line.cbStruct = sizeof line;
        line.dwComponentType = MIXERLINE_COMPONENTTYPE_DST_SPEAKERS;
        MIXERCONTROLW control{};
        MIXERLINECONTROLSW controls{};
        controls.cbStruct = sizeof controls;
        controls.dwControlType = MIXERCONTROL_CONTROLTYPE_VOLUME;
        controls.cControls = 1;
        controls.cbmxctrl = sizeof control;
        controls.pamxctrl = &control;
        if (mixerGetLineInfoW(Object(), &line, MIXER_GETLINEINFOF_COMPONENTTYPE | MIXER_OBJECTF_HMIXER) != MMSYSERR_NOERROR)
            return;
        controls.dwLineID = line.dwLineID;
        if (mixerGetLineControlsW(Object(), &controls, MIXER_GETLINECONTROLSF_ONEBYTYPE | MIXER_OBJECTF_HMIXER) !=
            MMSYSERR_NOERROR)
            return;
        control_ = control.dwControlID;
        channels_ = line.cChannels >= 2 ? 2 : 1;
        min_ = control.Bounds.dwMinimum;
        max_ = control.Bounds.dwMaximum > min_ ? control.Bounds.dwMaximum : min_ + 0xFFFF;
        ready_ = true;
    }
    ~MixerVolume() {
        if (mixer_ != nullptr) mixerClose(mixer_);
    }
    MixerVolume(const MixerVolume&) = delete;
    MixerVolume& operator=(const MixerVolume&) = delete;

    bool Get(std::uint32_t& volume) const {
        if (!ready_) return false;
        // Wine fills the first channel only: the second keeps a mark and then follows the first.
        MIXERCONTROLDETAILS_UNSIGNED value[2] = {{0xFFFFFFFFu}, {0xFFFFFFFFu}};
        MIXERCONTROLDETAILS details = Details(value);
        if (mixerGetControlDetailsW(Object(), &details, MIXER_GETCONTROLDETAILSF_VALUE | MIXER_OBJECTF_HMIXER) !=
            MMSYSERR_NOERROR)
            return false;
        const std::uint32_t left = ToWave(value[0].dwValue);
        const std::uint32_t right = channels_ == 2 && value[1].dwValue != 0xFFFFFFFFu ? ToWave(value[1].dwValue) : left;
        volume = left | right << 16;
        return true;
    }

    bool Set(std::uint32_t volume) const {
        if (!ready_) return false;
        MIXERCONTROLDETAILS_UNSIGNED value[2] = {{FromWave(volume & 0xFFFFu)}, {FromWave(volume >> 16)}};
        MIXERCONTROLDETAILS details = Details(value);
        return mixerSetControlDetails(Object(), &details, MIXER_SETCONTROLDETAILSF_VALUE | MIXER_OBJECTF_HMIXER) ==
               MMSYSERR_NOERROR;
    }

private:
    HMIXEROBJ Object() const { return reinterpret_cast<HMIXEROBJ>(mixer_); }
    MIXERCONTROLDETAILS Details(MIXERCONTROLDETAILS_UNSIGNED* value) const {
        MIXERCONTROLDETAILS details{};
        details.cbStruct = sizeof details;
        details.dwControlID = control_;
        details.cChannels = channels_;
        details.cbDetails = sizeof *value;
        details.paDetails = value;
        return details;
    }
    // The wave volume's 0..0xFFFF on the control's bounds and back.
    DWORD FromWave(std::uint32_t v) const {
        return min_ + static_cast<DWORD>((static_cast<std::uint64_t>(v) * (max_ - min_) + 0x7FFF) / 0xFFFF);
    }
    std::uint32_t ToWave(DWORD v) const {
        if (v <= min_) return 0;
        if (v >= max_) return 0xFFFF;
        return static_cast<std::uint32_t>((static_cast<std::uint64_t>(v - min_) * 0xFFFF + (max_ - min_) / 2) / (max_ - min_));
    }

    HMIXER mixer_ = nullptr;
    DWORD control_ = 0, channels_ = 1, min_ = 0, max_ = 0xFFFF;
    bool ready_ = false;
};

// Windows keeps the volume from one run to the next; Wine's mixer starts every process at the
// loud end, so the last volume set is kept for the user and applied when the mixer is first used.
const wchar_t kKey[] = L"Software\\Tarvelo\\Sound";
const wchar_t kValue[] = L"WaveVolume";

bool Stored(std::uint32_t& volume) {
    DWORD value = 0, size = sizeof value;
    if (RegGetValueW(HKEY_CURRENT_USER, kKey, kValue, RRF_RT_REG_DWORD, nullptr, &value, &size) != ERROR_SUCCESS) return false;
    volume = value;
    return true;
}

void Store(std::uint32_t volume) {
    HKEY key = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, kKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr) != ERROR_SUCCESS) return;
    const DWORD value = volume;
    RegSetValueExW(key, kValue, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
    RegCloseKey(key);
}

const MixerVolume& Mixer() {
    static const MixerVolume mixer;
    static const bool restored = [] {
        std::uint32_t volume = 0;
        if (Stored(volume)) mixer.Set(volume);
        return true;
    }();
    (void)restored;
    return mixer;
}

}  // namespace

bool GetDeviceVolume(std::uint32_t& volume) {
    DWORD value = 0;
    if (waveOutGetVolume(DeviceZero(), &value) == MMSYSERR_NOERROR) {
        volume = value;
        return true;
    }
    return Mixer().Get(volume);
}

bool SetDeviceVolume(std::uint32_t volume) {
    if (waveOutSetVolume(DeviceZero(), volume) == MMSYSERR_NOERROR) return true;
    if (!Mixer().Set(volume)) return false;
    Store(volume);
    return true;
}

}  // namespace media::win32
