#pragma once
// A wave-output device playing a queue of 16-bit mono buffers. The driver hands each buffer back
// (WOM_DONE) when it has played it; Event() is signalled then, and Idle() is true once every
// buffer written has come back.
#include <windows.h>
#include <mmsystem.h>

#include <list>
#include <vector>

namespace speech {

class WaveOut {
public:
    explicit WaveOut(int sampleRate);
    ~WaveOut();
    WaveOut(const WaveOut&) = delete;
    WaveOut& operator=(const WaveOut&) = delete;

    // Queues samples, opening the device on first use. False when there is no device to play on.
    bool Write(std::vector<short> samples);
    // Stops at once; every queued buffer comes back.
    void Reset();
    // Frees the buffers that came back; true when none is still queued.
    bool Idle();
    void Close();
    bool IsOpen() const { return device_ != nullptr; }
    // Auto-reset; signalled at each WOM_DONE.
    HANDLE Event() const { return done_; }

private:
    struct Buffer {
        WAVEHDR header{};
        std::vector<short> samples;
    };
    static void CALLBACK OnMessage(HWAVEOUT, UINT message, DWORD_PTR instance, DWORD_PTR, DWORD_PTR);

    int sampleRate_;
    HWAVEOUT device_ = nullptr;
    HANDLE done_;
    std::list<Buffer> queued_;  // nodes stay put while the driver holds their headers
};

}  // namespace speech
