#pragma once
#include <memory>
#include <string>
#include <vector>

#include "media/speech/SpeechEngine.h"

// The headless speech engine: no sound. It records every call, and after each Speak it reports
// speaking for a time the test sets, on the virtual clock. A test can make creation or any one
// operation fail.
namespace media::headless {

// The engine, for the headless media backend; SpeechError when the test took it away.
std::unique_ptr<SpeechEngine> CreateFakeEngine();

// Back to the start: an engine can be created, speaking time 0 (silent at once), nothing
// recorded, no failures.
void ResetSpeech();

// Whether creating the engine finds an engine (true at the start).
void SetSpeechInstalled(bool installed);
// What creation throws without an engine (the system's text for an unregistered class).
extern const char* const kNoEngineText;
// What a failing operation throws.
extern const char* const kSpeechFailedText;

// Virtual milliseconds for which the engine reports speaking after each Speak (measured from
// the newest Speak, as a new text replaces the one being spoken).
void SetSpeakingTime(int ms);

enum class SpeechOp { Register, Speak, Speed, IsSpeaking };
// The next calls of `op` throw SpeechError(kSpeechFailedText) until switched off.
void SetSpeechFails(SpeechOp op, bool fails);

// The calls as lines, in order, texts in GBK: "Create", "Register Demo Site|Demo App",
// "Speak <text>|16", "Speed 150", "Release". The polls (IsSpeaking) are counted, not logged.
std::vector<std::string> SpeechLog();
// Only the texts of the Speak calls, in GBK.
std::vector<std::string> SpokenTexts();
// Only the rates set, in order.
std::vector<int> SpeechRates();
int SpeakingPolls();
// Whether an engine object exists now.
bool SpeechEngineAlive();
void ClearSpeechLog();

}  // namespace media::headless
