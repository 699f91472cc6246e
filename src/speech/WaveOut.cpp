/*
 * Plays 16-bit mono PCM through the default wave-out mapper, one driver buffer per Write. Write
 * opens the device at the configured rate on first use, moves the samples into a list node whose
 * header points into its own vector, then prepares the header and hands it to the driver. The
 * driver's callback only sets the auto-reset event. Idle reaps the buffers the driver has marked
 * done, Reset forces every buffer back first, and Close resets, closes and empties the queue, so
 * the destructor closes before it releases the event.
 */
#include "speech/WaveOut.h"

namespace speech {

WaveOut::WaveOut(int sampleRate) : sampleRate_(sampleRate), done_(CreateEventW(nullptr, FALSE, FALSE, nullptr)) {}

WaveOut::~WaveOut() {
    Close();
    if (done_) CloseHandle(done_);
}

void CALLBACK WaveOut::OnMessage(HWAVEOUT, UINT message, DWORD_PTR instance, DWORD_PTR, DWORD_PTR) {
    // Only a few calls are allowed inside the driver's callback; SetEvent is one of them.
    if (message == WOM_DONE) SetEvent(reinterpret_cast<HANDLE>(instance));
}

bool WaveOut::Write(std::vector<short> samples) {
    if (samples.empty()) return true;
    if (!device_) {
        WAVEFORMATEX format{};
        format.wFormatTag = WAVE_FORMAT_PCM;
        format.nChannels = 1;
        format.nSamplesPerSec = static_cast<DWORD>(sampleRate_);
        format.wBitsPerSample = 16;
        // Two bytes per frame, one channel of 16 bits; at 22050 Hz that gives 44100 bytes per
        // second.
        format.nBlockAlign = 2;
        format.nAvgBytesPerSec = format.nSamplesPerSec * format.nBlockAlign;
        if (waveOutOpen(&device_, WAVE_MAPPER, &format, reinterpret_cast<DWORD_PTR>(&WaveOut::OnMessage),
                        reinterpret_cast<DWORD_PTR>(done_), CALLBACK_FUNCTION) != MMSYSERR_NOERROR) {
            device_ = nullptr;
            return false;
        }
    }
    queued_.emplace_back();
    Buffer& buffer = queued_.back();
    buffer.samples = std::move(samples);
    buffer.header.lpData = reinterpret_cast<LPSTR>(buffer.samples.data());
    buffer.header.dwBufferLength = static_cast<DWORD>(buffer.samples.size() * sizeof(short));
    if (waveOutPrepareHeader(device_, &buffer.header, sizeof(WAVEHDR)) != MMSYSERR_NOERROR) {
        queued_.pop_back();
        return false;
    }
    if (waveOutWrite(device_, &buffer.header, sizeof(WAVEHDR)) != MMSYSERR_NOERROR) {
        // The driver refused a prepared header, so it is unprepared before its node is destroyed.
        waveOutUnprepareHeader(device_, &buffer.header, sizeof(WAVEHDR));
        queued_.pop_back();
        return false;
    }
    return true;
}

void WaveOut::Reset() {
    if (device_) waveOutReset(device_);
    Idle();
}

bool WaveOut::Idle() {
    for (auto it = queued_.begin(); it != queued_.end();) {
        if (!(it->header.dwFlags & WHDR_DONE)) {
            ++it;
            continue;
        }
        // Only headers flagged done are unprepared, because the driver may still be holding the
        // others.
        waveOutUnprepareHeader(device_, &it->header, sizeof(WAVEHDR));
        it = queued_.erase(it);
    }
    return queued_.empty();
}

void WaveOut::Close() {
    if (!device_) return;
    Reset();  // the driver hands every buffer back before the close
    waveOutClose(device_);
    device_ = nullptr;
    queued_.clear();
}

}  // namespace speech
