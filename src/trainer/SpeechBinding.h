#pragma once
#include <memory>
#include <string>

#include "media/speech/SpeechEngine.h"
#include "ui/Timer.h"

// The trainer's one voice: the speech engine, made when the main window is created, and the
// poll that notices the end of what it says (the engine tells nothing of its end, so a timer
// asks it once a second).
class SpeechBinding {
public:
    explicit SpeechBinding(ui::Timer& poll) : poll_(poll) {}

    // Makes the engine for the program's site and application names at rate 150. A failure
    // throws; the engine made before the failure stays (none when the engine itself is missing).
    void CreateEngine();
    // Speaks a GBK text without waiting and arms the poll; without an engine it only arms the
    // poll. An armed poll runs on unchanged: its next tick is not postponed.
    void SpeakText(const std::string& text);
    void SetSpeed(int rate);
    // One tick of the poll: true once the engine is silent (a missing engine counts as silent),
    // and the poll stops then. It stops at the first silent tick, so it covers the last of
    // several texts.
    bool PollSilent();

    // The one speech engine of the program; null when it could not be created.
    media::SpeechEngine* VoiceText() const { return voice_text_.get(); }

private:
    ui::Timer& poll_;
    std::unique_ptr<media::SpeechEngine> voice_text_;
};
