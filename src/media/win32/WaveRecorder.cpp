#include "media/win32/WaveRecorder.h"

#include <chrono>

#include "base/WideText.h"
#include "media/Wave.h"
#include "media/MediaPlayer.h"

namespace media::win32 {

namespace {

// Buffers of 50 ms, two seconds in all: a device that starts late hands its first second over
// in a burst, and no buffer may be missing then.
constexpr size_t kBuffers = 40;
constexpr DWORD kBufferMs = 50;
// How long a stop waits beyond the recorded time for samples still on their way.
constexpr DWORD kLateMs = 2500;

[[noreturn]] void Fail(MMRESULT error) {
    wchar_t text[MAXERRORLENGTH] = {};
    waveInGetErrorTextW(error, text, MAXERRORLENGTH);
    throw MediaError(base::WideToGbk(text));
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

WaveRecorder::~WaveRecorder() { Drop(); }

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
    const size_t size = format_.nAvgBytesPerSec / (1000 / kBufferMs) / format_.nBlockAlign * format_.nBlockAlign;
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
    {
        std::lock_guard<std::mutex> lock(mutex_);
        startBytes_ = samples_.size();
    }
    thread_ = std::thread([this] { Run(); });
    started_ = std::chrono::steady_clock::now();
    waveInStart(input_);
}

bool WaveRecorder::Covered() const {
    if (std::chrono::steady_clock::now() >= giveUp_) return true;
    std::lock_guard<std::mutex> lock(mutex_);
    return samples_.size() >= wantedBytes_;
}

void WaveRecorder::Run() {
    bool reset = false;
    int waits = 0;
    for (;;) {
        WaitForSingleObject(event_, reset ? 100 : stopping_ ? 10 : INFINITE);
        // A real-time input hands its samples over late (the start of the device takes up to a
        // second): the reset, which drops whatever the device has not yet handed over, waits
        // until the samples cover the time from the start to the stop.
        const bool stop = stopping_ && (reset || !waiting_ || Covered());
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

void WaveRecorder::Stop() { Finish(true); }

void WaveRecorder::Drop() { Finish(false); }

void WaveRecorder::Finish(bool keep) {
    if (!Recording()) return;
    const auto now = std::chrono::steady_clock::now();
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now - started_).count();
    {
        std::lock_guard<std::mutex> lock(mutex_);
        const std::uint64_t bytes = static_cast<std::uint64_t>(ms) * format_.nAvgBytesPerSec / 1000;
        wantedBytes_ = startBytes_ + static_cast<size_t>(bytes - bytes % format_.nBlockAlign);
    }
    giveUp_ = now + std::chrono::milliseconds(kLateMs);
    waiting_ = keep;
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
    WaveFormat format;
    format.channels = format_.nChannels;
    format.rate = format_.nSamplesPerSec;
    format.bits = format_.wBitsPerSample;
    return WaveHeader(format, static_cast<std::uint32_t>(data.size())) + data;
}

}  // namespace media::win32
