#pragma once
// espeak-ng, synthesising into memory. The library keeps global state, so one Synthesizer may be
// open in a module at a time, and all its calls come from one thread.
#include <windows.h>

#include <cstddef>
#include <functional>
#include <string>

namespace speech {

class Synthesizer {
public:
    // espeak-ng's own rate range in words per minute.
    static constexpr int kMinRate = 80;
    static constexpr int kMaxRate = 450;
    static constexpr const char* kVoice = "en-gb-x-rp";

    Synthesizer() = default;
    ~Synthesizer();
    Synthesizer(const Synthesizer&) = delete;
    Synthesizer& operator=(const Synthesizer&) = delete;

    // Opens the library on the data in `folder`\espeak-ng-data and selects British English.
    // On failure the library is closed again and `error` says why.
    bool Open(const std::wstring& folder, std::string* error);
    void Close();
    bool IsOpen() const { return open_; }
    int SampleRate() const { return sampleRate_; }

    // Receives each block of 16-bit mono samples as it is made; false stops the synthesis.
    using Sink = std::function<bool(const short* samples, size_t count)>;
    // Synthesises UTF-8 `text` at `rate` words per minute (clamped to the library's range).
    // False when the library refused the text; a sink that stopped it is no failure.
    bool Synthesize(const std::string& text, int rate, const Sink& sink);

    static int ClampRate(int rate);

private:
    bool open_ = false;
    int sampleRate_ = 0;
};

}  // namespace speech
