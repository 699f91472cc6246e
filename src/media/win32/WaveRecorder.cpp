#include "media/win32/WaveRecorder.h"

#include "base/WideText.h"
#include "media/MediaPlayer.h"

namespace media::win32 {

namespace {

constexpr size_t kBuffers = 10;

[[noreturn]] void Fail(MMRESULT error) {
    wchar_t text[MAXERRORLENGTH] = {};
    waveInGetErrorTextW(error, text, MAXERRORLENGTH);
    throw MediaError(base::WideToGbk(text));
}

void PutLe(std::string& b, std::uint32_t v, int n) {
    for (int i = 0; i < n; ++i) b.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

}  // namespace

WaveRecorder::WaveRecorder(std::uint16_t channels, std::uint32_t rate, std::uint16_t bits) {
    format_.wFormatTag = WAVE_FORMAT_PCM;
    format_.nChannels = channels;
    format_.nSamplesPerSec = rate;
    format_.wBitsPerSample = bits;
    format_.nBlockAlign = static_cast<WORD>(channels * bits / 8);
    format_.nAvgBytesPerSec = rate * format_.nBlockAlign;
}

WaveRecorder::~WaveRecorder() { Stop(); }

void WaveRecorder::Start() {
    if (Recording()) return;
    event_ = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    MMRESULT r = waveInOpen(&input_, WAVE_MAPPER, &format_, reinterpret_cast<DWORD_PTR>(event_), 0, CALLBACK_EVENT);
    if (r != MMSYSERR_NOERROR) {
        CloseHandle(event_);
        event_ = nullptr;
        input_ = nullptr;
        Fail(r);
    }
    const size_t size = format_.nAvgBytesPerSec / 10 / format_.nBlockAlign * format_.nBlockAlign;  // a tenth of a second
    buffers_.assign(kBuffers, std::vector<char>(size));
    headers_.assign(kBuffers, WAVEHDR{});
    queued_.clear();
    for (size_t i = 0; i < kBuffers; ++i) {
        headers_[i].lpData = buffers_[i].data();
        headers_[i].dwBufferLength = static_cast<DWORD>(size);
        waveInPrepareHeader(input_, &headers_[i], sizeof(WAVEHDR));
        waveInAddBuffer(input_, &headers_[i], sizeof(WAVEHDR));
        queued_.push_back(i);
    }
    stopping_ = false;
    thread_ = std::thread([this] { Run(); });
    waveInStart(input_);
}

void WaveRecorder::Run() {
    bool reset = false;
    int waits = 0;
    for (;;) {
        WaitForSingleObject(event_, reset ? 100 : INFINITE);
        const bool stop = stopping_;
        // Only this thread queues buffers and resets the input, so that no buffer is queued
        // after the reset that returns them all.
        if (stop && !reset) {
            waveInReset(input_);
            reset = true;
        }
        while (!queued_.empty() && (headers_[queued_.front()].dwFlags & WHDR_DONE)) {
            const size_t i = queued_.front();
            queued_.pop_front();
            WAVEHDR& h = headers_[i];
            {
                std::lock_guard<std::mutex> lock(mutex_);
                samples_.append(h.lpData, h.dwBytesRecorded);
            }
            if (!stop) {
                h.dwFlags &= ~static_cast<DWORD>(WHDR_DONE);
                h.dwBytesRecorded = 0;
                waveInAddBuffer(input_, &h, sizeof(WAVEHDR));
                queued_.push_back(i);
            }
        }
        // After the reset every buffer comes back; a device that never returns one is given up.
        if (stop && (queued_.empty() || ++waits > 20)) return;
    }
}

void WaveRecorder::Stop() {
    if (!Recording()) return;
    stopping_ = true;
    SetEvent(event_);
    thread_.join();
    for (WAVEHDR& h : headers_) waveInUnprepareHeader(input_, &h, sizeof(WAVEHDR));
    waveInClose(input_);
    input_ = nullptr;
    CloseHandle(event_);
    event_ = nullptr;
}

int WaveRecorder::Milliseconds() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return static_cast<int>(static_cast<std::uint64_t>(samples_.size()) * 1000 / format_.nAvgBytesPerSec);
}

std::string WaveRecorder::WaveFile() const {
    std::string data;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        data = samples_.substr(0, samples_.size() - samples_.size() % format_.nBlockAlign);
    }
    const auto n = static_cast<std::uint32_t>(data.size());
    std::string wav = "RIFF";
    PutLe(wav, 36 + n, 4);
    wav += "WAVEfmt ";
    PutLe(wav, 16, 4);
    PutLe(wav, WAVE_FORMAT_PCM, 2);
    PutLe(wav, format_.nChannels, 2);
    PutLe(wav, format_.nSamplesPerSec, 4);
    PutLe(wav, format_.nAvgBytesPerSec, 4);
    PutLe(wav, format_.nBlockAlign, 2);
    PutLe(wav, format_.wBitsPerSample, 2);
    wav += "data";
    PutLe(wav, n, 4);
    return wav + data;
}

}  // namespace media::win32
