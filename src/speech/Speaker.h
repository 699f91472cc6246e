#pragma once
// The voice of the process: one worker thread that owns espeak-ng and the wave-output device.
// Speak hands it a text and returns at once; the worker synthesises the text block by block
// and queues the blocks on the device, and IsSpeaking stays true until the device has handed
// back the last block. A text that arrives while another is spoken replaces it: the device is
// reset and the new text starts.
#include <windows.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace speech {

class Speaker {
public:
    // The process's speaker on the data beside this module, started by its first user and
    // stopped when the last user lets go. Null, with `error` set, when espeak-ng cannot start.
    static std::shared_ptr<Speaker> Shared(std::string* error);
    // A speaker on the data in `folder` (the folder that holds espeak-ng-data).
    static std::unique_ptr<Speaker> Start(const std::wstring& folder, std::string* error);

    ~Speaker();
    Speaker(const Speaker&) = delete;
    Speaker& operator=(const Speaker&) = delete;

    // Text that is empty or only blanks says nothing and leaves the speaker as it is.
    void Speak(const std::wstring& text, int rate);
    bool IsSpeaking() const { return speaking_; }

    static bool IsBlank(const std::wstring& text);

private:
    struct Job {
        std::wstring text;
        int rate = 0;
        unsigned long generation = 0;
    };
    class Worker;

    Speaker();
    void Run(const std::wstring& folder, std::string* error, HANDLE started);
    std::optional<Job> Next();
    bool Superseded(const Job& job) const;
    void Finish(const Job& job);

    std::mutex mutex_;
    std::optional<Job> pending_;
    std::atomic<unsigned long> generation_{0};
    std::atomic<bool> speaking_{false};
    std::atomic<bool> stop_{false};
    HANDLE wake_;
    std::thread thread_;
};

}  // namespace speech
