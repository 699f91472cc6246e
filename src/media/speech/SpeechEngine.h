#pragma once
#include <memory>
#include <string>

#include "base/Error.h"

namespace media {

// A failure of the speech engine: it cannot be created, or it refused a call. The text is the
// system's message for the failure, in GBK.
class SpeechError : public base::Error {
public:
    using base::Error::Error;
};

// The speech server as the trainer uses it: one object, registered once, then asked to speak a
// text without waiting, to set its rate and whether it still speaks. Texts are UTF-16. Every call
// throws SpeechError when the engine reports a failure.
class SpeechEngine {
public:
    virtual ~SpeechEngine() = default;
    virtual void Register(const std::u16string& site, const std::u16string& application) = 0;
    // Returns at once; the engine speaks on its own.
    virtual void Speak(const std::u16string& text, int flags) = 0;
    virtual void SetSpeed(int rate) = 0;
    virtual bool IsSpeaking() = 0;
};

// Creates the engine object through the media backend (the automation server on Windows, a fake
// in the headless build); SpeechError when there is none on this machine.
std::unique_ptr<SpeechEngine> CreateSpeechEngine();

}  // namespace media
