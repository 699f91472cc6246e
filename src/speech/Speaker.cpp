#include "speech/Speaker.h"

#include <vector>

#include "speech/Module.h"
#include "speech/Synthesizer.h"
#include "speech/WaveOut.h"

namespace speech {

namespace {

std::string ToUtf8(const std::wstring& text) {
    if (text.empty()) return std::string();
    int n = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string out(n > 0 ? n : 0, '\0');
    if (n > 0) WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), n, nullptr, nullptr);
    return out;
}

// Blocks of a quarter second: the first is on the device long before a word is synthesised.
constexpr size_t kBlockDivisor = 4;
// Past the length of the queued audio plus this, a device that has not handed its buffers
// back is reset rather than reported as speaking for ever.
constexpr DWORD kPlaybackGraceMs = 10000;

std::mutex g_sharedMutex;
std::weak_ptr<Speaker> g_shared;

}  // namespace

Speaker::Speaker() : wake_(CreateEventW(nullptr, FALSE, FALSE, nullptr)) {}

std::unique_ptr<Speaker> Speaker::Start(const std::wstring& folder, std::string* error) {
    std::unique_ptr<Speaker> speaker(new Speaker());
    if (!speaker->wake_) {
        *error = "cannot create an event";
        return nullptr;
    }
    HANDLE started = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    if (!started) {
        *error = "cannot create an event";
        return nullptr;
    }
    std::string startError;
    Speaker* self = speaker.get();
    speaker->thread_ = std::thread([self, folder, &startError, started] { self->Run(folder, &startError, started); });
    WaitForSingleObject(started, INFINITE);
    CloseHandle(started);
    if (!startError.empty()) {
        speaker->thread_.join();
        *error = startError;
        return nullptr;
    }
    return speaker;
}

std::shared_ptr<Speaker> Speaker::Shared(std::string* error) {
    std::lock_guard<std::mutex> lock(g_sharedMutex);
    std::shared_ptr<Speaker> speaker = g_shared.lock();
    if (!speaker) {
        speaker = Start(Module::Folder(), error);
        g_shared = speaker;
    }
    return speaker;
}

Speaker::~Speaker() {
    if (thread_.joinable()) {
        stop_ = true;
        SetEvent(wake_);
        thread_.join();
    }
    if (wake_) CloseHandle(wake_);
}

bool Speaker::IsBlank(const std::wstring& text) {
    for (wchar_t c : text) {
        if (c > L' ' && c != 0x3000 && c != 0x00A0) return false;
    }
    return true;
}

void Speaker::Speak(const std::wstring& text, int rate) {
    if (IsBlank(text)) return;
    std::lock_guard<std::mutex> lock(mutex_);
    pending_ = Job{text, rate, ++generation_};
    speaking_ = true;
    SetEvent(wake_);
}

std::optional<Speaker::Job> Speaker::Next() {
    for (;;) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (stop_) return std::nullopt;
            if (pending_) {
                std::optional<Job> job = std::move(pending_);
                pending_.reset();
                return job;
            }
        }
        WaitForSingleObject(wake_, INFINITE);
    }
}

bool Speaker::Superseded(const Job& job) const {
    return stop_ || generation_ != job.generation;
}

void Speaker::Finish(const Job& job) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (generation_ == job.generation) speaking_ = false;
}

void Speaker::Run(const std::wstring& folder, std::string* error, HANDLE started) {
    Synthesizer synthesizer;
    if (!synthesizer.Open(folder, error)) {
        if (error->empty()) *error = "espeak-ng did not start";
        SetEvent(started);
        return;
    }
    SetEvent(started);  // `error` and `started` belong to the starter from here on

    const int sampleRate = synthesizer.SampleRate();
    const size_t blockSamples = static_cast<size_t>(sampleRate) / kBlockDivisor;
    WaveOut device(sampleRate);
    while (std::optional<Job> job = Next()) {
        device.Reset();  // a new text replaces the one still playing
        std::vector<short> block;
        size_t written = 0;
        bool playable = true;
        synthesizer.Synthesize(ToUtf8(job->text), job->rate, [&](const short* samples, size_t count) {
            if (Superseded(*job)) return false;
            block.insert(block.end(), samples, samples + count);
            if (block.size() >= blockSamples) {
                written += block.size();
                playable = device.Write(std::move(block));
                block.clear();
            }
            return playable;
        });
        if (playable && !block.empty() && !Superseded(*job)) {
            written += block.size();
            playable = device.Write(std::move(block));
        }
        if (!playable) device.Reset();

        // Wait for the device to hand back the last block, or for the next text.
        DWORD audioMs = static_cast<DWORD>(written * 1000 / static_cast<size_t>(sampleRate));
        ULONGLONG deadline = GetTickCount64() + audioMs + kPlaybackGraceMs;
        while (!device.Idle() && !Superseded(*job)) {
            ULONGLONG now = GetTickCount64();
            if (now >= deadline) {
                device.Reset();
                break;
            }
            // A wake-up means a new text or the stop (Next() finds either under the lock); a
            // stale one left by a text that was replaced early costs one more turn.
            HANDLE events[2] = {device.Event(), wake_};
            WaitForMultipleObjects(2, events, FALSE, static_cast<DWORD>(deadline - now));
        }
        if (!Superseded(*job)) device.Close();
        Finish(*job);
    }
    device.Close();
    synthesizer.Close();
}

}  // namespace speech
