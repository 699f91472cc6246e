/*
 * Drives one MCI device per MciPlayer. Open picks the device type from the player's setting or the
 * file extension. OpenDevice opens the file as an element in millisecond time format and creates a
 * message-only window whose user data points back at the player. Play sends MCI_PLAY with that
 * window as the callback, so MM_MCINOTIFY returns through NotifyProc and Notified to
 * MediaPlayer::ReportEnd. Recording bypasses MCI: the first StartRecording creates a WaveRecorder
 * in the file header's format, and while it exists Length and Position report its duration. Save
 * closes the device, writes the WAV through a temporary file and reopens the device on the result.
 */
#include "media/win32/MciPlayer.h"

#include <digitalv.h>

#include <cstdint>

#include "base/Error.h"
#include "base/FileStream.h"
#include "base/Path.h"
#include "base/Text.h"
#include "base/WideText.h"
#include "media/Wave.h"
#include "ui/WinControl.h"
#include "ui/win32/Native.h"

namespace media {
namespace win32 {

std::unique_ptr<PlayerImpl> CreateMciPlayer(MediaPlayer& player) { return std::make_unique<MciPlayer>(player); }

namespace {

const wchar_t kNotifyClass[] = L"TvMciNotify";

// Turns an MCI error into a MediaError with MCI's own text, or a generic text carrying the code
// when MCI has none for it.
[[noreturn]] void Fail(MCIERROR error) {
    wchar_t text[256] = {};
    if (!mciGetErrorStringW(error, text, 256)) wsprintfW(text, L"MCI error %u", static_cast<unsigned>(error));
    throw MediaError(base::WideToGbk(text));
}

void Check(MCIERROR error) {
    if (error != 0) Fail(error);
}

// Takes the extension from the file-name part only, so a dot in a directory name is ignored:
// "Song.WAV" gives L".wav", and a name without a dot gives an empty string.
std::wstring Extension(const std::string& file) {
    std::string name = base::ExtractFileName(file);
    size_t dot = name.rfind('.');
    return dot == std::string::npos ? std::wstring() : base::GbkToWide(base::LowerCase(name.substr(dot)));
}

// The PCM format a WAV header names; the default when the file has no usable header.
WaveFormat HeaderFormat(const std::string& file) {
    // Only a parsed header with format tag 1, at least one channel, a nonzero rate and 8 or 16
    // bits is used; every other case returns a default-constructed WaveFormat.
    WaveHead head;
    if (!ParseWaveHead(ReadWaveHead(file), head) || head.tag != 1) return {};
    const WaveFormat& f = head.format;
    if (f.channels == 0 || f.rate == 0 || (f.bits != 8 && f.bits != 16)) return {};
    return f;
}

// Wine's PulseAudio driver plays nothing of a short sound whose device is closed soon after
// (MCI closes its wave output at the end of every play) unless the process holds a wave output
// open: one is opened with the first player and kept for the run. It is closed at exit, while
// the sound driver is still loaded: left open, the driver's thread runs on into the unloaded
// driver and the process crashes on its way out.
class HeldWaveOutput {
public:
    // Block align 4 is 2 channels times 2 bytes. A failed open leaves handle_ null and is
    // otherwise ignored, so players still work without the held output.
    HeldWaveOutput() {
        WAVEFORMATEX format{};
        format.wFormatTag = WAVE_FORMAT_PCM;
        format.nChannels = 2;
        format.nSamplesPerSec = 44100;
        format.wBitsPerSample = 16;
        format.nBlockAlign = 4;
        format.nAvgBytesPerSec = 44100 * 4;
        if (waveOutOpen(&handle_, WAVE_MAPPER, &format, 0, 0, CALLBACK_NULL) != MMSYSERR_NOERROR) handle_ = nullptr;
    }
    ~HeldWaveOutput() {
        if (handle_ != nullptr) waveOutClose(handle_);
    }
    HeldWaveOutput(const HeldWaveOutput&) = delete;
    HeldWaveOutput& operator=(const HeldWaveOutput&) = delete;

private:
    HWAVEOUT handle_ = nullptr;
};

// A function-local static is constructed on the first call only, once per process, and destroyed
// during static destruction after main returns.
void HoldWaveOutput() {
    static const HeldWaveOutput held;
}

}  // namespace

// Every player construction calls this, but only the first call opens the held output.
MciPlayer::MciPlayer(MediaPlayer& player) : player_(player) { HoldWaveOutput(); }

MciPlayer::~MciPlayer() { CloseDevice(); }

// A window whose user data is zero (before OpenDevice stores the pointer, or after CloseDevice
// clears it) hands every message to DefWindowProcW; for MM_MCINOTIFY the wParam carries the notify
// flag and the lParam the device id.
LRESULT CALLBACK MciPlayer::NotifyProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == MM_MCINOTIFY)
        if (auto* player = reinterpret_cast<MciPlayer*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA))) {
            player->Notified(wp, static_cast<MCIDEVICEID>(lp));
            return 0;
        }
    return DefWindowProcW(hwnd, msg, wp, lp);
}

// A notification naming an id other than the current device_ is dropped, such as one from a device
// that Open or Save has since closed; any flag other than the three named becomes Failure.
void MciPlayer::Notified(WPARAM flags, MCIDEVICEID device) {
    if (device != device_) return;
    NotifyValue value = NotifyValue::Successful;
    switch (flags) {
        case MCI_NOTIFY_SUCCESSFUL: value = NotifyValue::Successful; break;
        case MCI_NOTIFY_SUPERSEDED: value = NotifyValue::Superseded; break;
        case MCI_NOTIFY_ABORTED: value = NotifyValue::Aborted; break;
        default: value = NotifyValue::Failure; break;
    }
    MediaPlayer* player = &player_;
    // The handler may close the player and with it this object and its window.
    ui::win32::RunGuarded([player, value] { player->ReportEnd(value); });
}

void MciPlayer::OpenDevice(const std::wstring& typeName, const std::wstring& elementName) {
    std::wstring type = typeName, element = elementName;  // the platform's structure takes non-const text
    MCI_DGV_OPEN_PARMSW open{};
    // MCI_WAIT makes the open synchronous, so wDeviceID is valid on return; a failed open throws
    // before device_ or window_ are touched.
    DWORD flags = MCI_OPEN_ELEMENT | MCI_WAIT;
    open.lpstrElementName = element.data();
    if (!type.empty()) {
        open.lpstrDeviceType = type.data();
        flags |= MCI_OPEN_TYPE;
    }
    Check(mciSendCommandW(0, MCI_OPEN, flags, reinterpret_cast<DWORD_PTR>(&open)));
    device_ = open.wDeviceID;
    MCI_SET_PARMS set{};
    set.dwTimeFormat = MCI_FORMAT_MILLISECONDS;
    // The result is not checked, so the open goes on even when the device does not take the
    // millisecond format.
    mciSendCommandW(device_, MCI_SET, MCI_SET_TIME_FORMAT | MCI_WAIT, reinterpret_cast<DWORD_PTR>(&set));
    MCI_GETDEVCAPS_PARMS caps{};
    caps.dwItem = MCI_GETDEVCAPS_DEVICE_TYPE;
    // video_ is true only when the capability query succeeds and reports digital video; a failed
    // query counts as audio.
    video_ = mciSendCommandW(device_, MCI_GETDEVCAPS, MCI_GETDEVCAPS_ITEM | MCI_WAIT, reinterpret_cast<DWORD_PTR>(&caps)) == 0 &&
             caps.dwReturn == MCI_DEVTYPE_DIGITAL_VIDEO;
    // The class is registered once per process; a failed registration is not reported here and
    // only shows up as a null window from CreateWindowExW.
    static const bool registered = [] {
        WNDCLASSEXW wc{};
        wc.cbSize = sizeof wc;
        wc.lpfnWndProc = &MciPlayer::NotifyProc;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = kNotifyClass;
        return RegisterClassExW(&wc) != 0;
    }();
    (void)registered;
    // HWND_MESSAGE makes this a message-only window: it is never shown and only receives the
    // notifications posted to it.
    window_ = CreateWindowExW(0, kNotifyClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, GetModuleHandleW(nullptr), nullptr);
    // This is the back pointer NotifyProc reads; it stays valid until CloseDevice clears it, and
    // the destructor calls CloseDevice.
    SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

// Each step is guarded, so on an already closed player this only clears video_.
void MciPlayer::CloseDevice() {
    if (device_ != 0) {
        MCI_GENERIC_PARMS close{};
        mciSendCommandW(device_, MCI_CLOSE, MCI_WAIT, reinterpret_cast<DWORD_PTR>(&close));
        device_ = 0;
    }
    if (window_ != nullptr) {
        // The pointer is cleared before DestroyWindow so that messages handled during the
        // destruction find no player.
        SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
        DestroyWindow(window_);
        window_ = nullptr;
    }
    video_ = false;
}

// Any recording is dropped without waiting, and the old device is closed before the new open, so a
// failed open leaves the player closed.
void MciPlayer::Open() {
    recorder_.reset();
    CloseDevice();
    const std::string& file = player_.FileName();
    std::wstring type;
    switch (player_.DeviceType()) {
        case DeviceType::WaveAudio: type = L"waveaudio"; break;
        case DeviceType::AviVideo: type = L"avivideo"; break;
        // Only .wav and .avi are mapped; any other extension leaves the type empty, so MCI chooses
        // the device from the file.
        case DeviceType::AutoSelect: {
            const std::wstring ext = Extension(file);
            if (ext == L".wav")
                type = L"waveaudio";
            else if (ext == L".avi")
                type = L"avivideo";
            break;
        }
    }
    OpenDevice(type, base::NativePath(file));
    if (video_) ShowVideo();
}

void MciPlayer::Close() {
    recorder_.reset();
    CloseDevice();
}

// Without a display control, the video goes to MCI's default window.
void MciPlayer::ShowVideo() {
    if (device_ == 0 || !video_) return;
    HWND display = player_.Display() != nullptr ? ui::win32::WindowOf(*player_.Display()) : nullptr;
    MCI_DGV_WINDOW_PARMSW window{};
    window.hWnd = display != nullptr ? display : MCI_DGV_WINDOW_DEFAULT;
    mciSendCommandW(device_, MCI_WINDOW, MCI_DGV_WINDOW_HWND | MCI_WAIT, reinterpret_cast<DWORD_PTR>(&window));
}

void MciPlayer::DisplayChanged() { ShowVideo(); }

// Returns 0 both for a closed device and for a failed query.
DWORD MciPlayer::Status(DWORD item) const {
    if (device_ == 0) return 0;
    MCI_STATUS_PARMS status{};
    status.dwItem = item;
    if (mciSendCommandW(device_, MCI_STATUS, MCI_STATUS_ITEM | MCI_WAIT, reinterpret_cast<DWORD_PTR>(&status)) != 0) return 0;
    return static_cast<DWORD>(status.dwReturn);
}

void MciPlayer::Play() {
    // A running recording is stopped first, and its samples are kept.
    if (recorder_) recorder_->Stop();
    if (video_) ShowVideo();
    // Wine drops the end of a play started while another one runs: the running one is stopped
    // first (and reports Aborted).
    if (Status(MCI_STATUS_MODE) == MCI_MODE_PLAY) Stop();
    // As the class library's player: a play from the end starts again at the beginning.
    const DWORD length = Status(MCI_STATUS_LENGTH);
    // With a length of 3000 and a position of 3000 the device seeks to the start; a length of 0
    // skips the check.
    if (length > 0 && Status(MCI_STATUS_POSITION) >= length) {
        MCI_SEEK_PARMS seek{};
        mciSendCommandW(device_, MCI_SEEK, MCI_SEEK_TO_START | MCI_WAIT, reinterpret_cast<DWORD_PTR>(&seek));
    }
    MCI_PLAY_PARMS play{};
    // MCI_NOTIFY without MCI_WAIT returns at once; the end arrives later as MM_MCINOTIFY at
    // window_.
    play.dwCallback = reinterpret_cast<DWORD_PTR>(window_);
    Check(mciSendCommandW(device_, MCI_PLAY, MCI_NOTIFY, reinterpret_cast<DWORD_PTR>(&play)));
}

void MciPlayer::Stop() {
    // While recording, only the recorder is stopped and the MCI device is left as it is.
    if (recorder_ && recorder_->Recording()) {
        recorder_->Stop();
        return;
    }
    MCI_GENERIC_PARMS stop{};
    Check(mciSendCommandW(device_, MCI_STOP, MCI_WAIT, reinterpret_cast<DWORD_PTR>(&stop)));
}

void MciPlayer::StartRecording() {
    if (Status(MCI_STATUS_MODE) == MCI_MODE_PLAY) Stop();
    // The recorder is kept until Open or Close resets it, so a later StartRecording goes on
    // appending to the same samples.
    if (!recorder_) {
        const WaveFormat f = HeaderFormat(player_.FileName());
        recorder_ = std::make_unique<WaveRecorder>(f.channels, f.rate, f.bits);
    }
    recorder_->Start();
}

void MciPlayer::Save() {
    if (recorder_) recorder_->Stop();
    std::string wav;
    if (recorder_) {
        wav = recorder_->WaveFile();
    } else {  // nothing recorded: an empty recording in the file's format
        const WaveFormat f = HeaderFormat(player_.FileName());
        wav = WaveRecorder(f.channels, f.rate, f.bits).WaveFile();
    }
    const std::wstring target = base::NativePath(player_.FileName());
    // For example, C:\a.wav is first written to C:\a.wav.~tv and then moved over the target, so a
    // failed write leaves the original file as it was.
    const std::wstring temp = target + L".~tv";
    // The element device holds the file open: it lets go of it while the file is replaced.
    const bool was_open = device_ != 0;
    // video_ is read before CloseDevice clears it, so the device can be reopened as the same type.
    const bool video = video_;
    CloseDevice();
    std::string failure;
    HANDLE f = CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    DWORD written = 0;
    if (f == INVALID_HANDLE_VALUE) {
        failure = base::LastSystemErrorText();
    } else {
        if (!WriteFile(f, wav.data(), static_cast<DWORD>(wav.size()), &written, nullptr) || written != wav.size())
            failure = base::LastSystemErrorText();
        CloseHandle(f);
        // The handle is closed before the move; on any failure after creation, the temporary file
        // is deleted.
        if (failure.empty() && !MoveFileExW(temp.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING))
            failure = base::LastSystemErrorText();
        if (!failure.empty()) DeleteFileW(temp.c_str());
    }
    // The device is reopened before the write error is thrown, on the unchanged file if the move
    // failed; a failed reopen throws its own MCI error instead.
    if (was_open) OpenDevice(video ? L"avivideo" : L"waveaudio", target);
    if (!failure.empty()) throw MediaError(failure);
}

// An active recording takes priority over the device's mode; with no device, Status gives 0, which
// matches no MCI mode and yields NotReady.
PlayerMode MciPlayer::Mode() const {
    if (recorder_ && recorder_->Recording()) return PlayerMode::Recording;
    switch (Status(MCI_STATUS_MODE)) {
        case MCI_MODE_STOP: return PlayerMode::Stopped;
        case MCI_MODE_PLAY: return PlayerMode::Playing;
        case MCI_MODE_RECORD: return PlayerMode::Recording;
        case MCI_MODE_SEEK: return PlayerMode::Seeking;
        case MCI_MODE_PAUSE: return PlayerMode::Paused;
        case MCI_MODE_OPEN: return PlayerMode::Open;
        default: return PlayerMode::NotReady;
    }
}

// Once a recorder exists, length and position are both its duration: 88200 bytes at 176400 bytes
// per second give 500.
int MciPlayer::Length() const { return recorder_ ? recorder_->Milliseconds() : static_cast<int>(Status(MCI_STATUS_LENGTH)); }
int MciPlayer::Position() const {
    return recorder_ ? recorder_->Milliseconds() : static_cast<int>(Status(MCI_STATUS_POSITION));
}

}  // namespace win32
}  // namespace media
