#pragma once
#include <windows.h>
#include <mmsystem.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace media::win32 {

// PCM from the default wave input into memory, on a thread of its own that keeps the input's
// buffers queued. MCI's own recording is not used: under Wine, closing a waveaudio device that
// has recorded crashes the process about every other time (its record thread outlives it).
class WaveRecorder {
public:
    WaveRecorder(std::uint16_t channels, std::uint32_t rate, std::uint16_t bits);
    ~WaveRecorder();
    WaveRecorder(const WaveRecorder&) = delete;
    WaveRecorder& operator=(const WaveRecorder&) = delete;

    // Starts (or goes on with) the recording; throws MediaError when the input cannot be opened.
    void Start();
    // Ends the recording once it holds at least the time since Start (a real-time input hands
    // its samples over late), or after a grace time when the input falls silent.
    void Stop();
    // Ends the recording at once, keeping only what the input has handed over.
    void Drop();
    bool Recording() const { return thread_.joinable(); }
    int Milliseconds() const;
    // The recording as a WAV file: the 44-byte PCM header and the samples.
    std::string WaveFile() const;

private:
    void Run();
    void Finish(bool keep);
    // The samples reach the wanted length, or the stop has waited long enough.
    bool Covered() const;

    WAVEFORMATEX format_{};
    HWAVEIN input_ = nullptr;
    HANDLE event_ = nullptr;
    std::vector<std::vector<char>> buffers_;
    std::vector<WAVEHDR> headers_;
    std::deque<size_t> queued_;  // the headers in the order the input fills them
    std::atomic<bool> stopping_{false};
    // Set by the stop before stopping_; read by the thread afterwards.
    bool waiting_ = false;
    std::chrono::steady_clock::time_point started_, giveUp_;
    size_t startBytes_ = 0, wantedBytes_ = 0;
    std::thread thread_;
    mutable std::mutex mutex_;
    std::string samples_;
};

}  // namespace media::win32
