/*
 * Provides a speech engine for the headless build that makes no sound and records every call in
 * one process-wide state, which the test functions read and change. FakeEngine checks each
 * operation against the failure switches, logs it, and for Speak sets the time until which
 * IsSpeaking reports true, read from the headless host's virtual clock. ResetSpeech and
 * ClearSpeechLog clear that state between tests, while the count of live engines survives both.
 */
#include "media/speech/headless/FakeSpeech.h"

#include <cstdint>

#include "base/Gbk.h"
#include "ui/headless/Host.h"

namespace media {
namespace headless {

const char* const kNoEngineText = "没有注册类";
const char* const kSpeechFailedText = "语音引擎调用失败";

namespace {

// There is one failure switch per SpeechOp, indexed by its value; alive counts the FakeEngine
// objects in existence.
struct FakeState {
    bool installed = true;
    int speaking_ms = 0;
    bool fails[4] = {false, false, false, false};
    std::vector<std::string> log;
    std::vector<std::string> spoken;
    std::vector<int> rates;
    int polls = 0;
    int alive = 0;
};

// A function-local static, so every engine and every test function works on the same state.
FakeState& State() {
    static FakeState state;
    return state;
}

// The check runs before anything is logged, so a failing call leaves no log entry, and a failing
// IsSpeaking is not counted as a poll.
void Check(SpeechOp op) {
    if (State().fails[static_cast<int>(op)]) throw SpeechError(kSpeechFailedText);
}

class FakeEngine : public SpeechEngine {
public:
    FakeEngine() {
        ++State().alive;
        State().log.push_back("Create");
    }
    ~FakeEngine() override {
        --State().alive;
        State().log.push_back("Release");
    }

    void Register(const std::u16string& site, const std::u16string& application) override {
        Check(SpeechOp::Register);
        State().log.push_back("Register " + base::Utf16ToGbk(site) + "|" + base::Utf16ToGbk(application));
    }
    void Speak(const std::u16string& text, int flags) override {
        Check(SpeechOp::Speak);
        std::string gbk = base::Utf16ToGbk(text);
        State().log.push_back("Speak " + gbk + "|" + std::to_string(flags));
        State().spoken.push_back(gbk);
        // Each Speak resets the deadline: at elapsed 1000 with a speaking time of 500, IsSpeaking
        // is true at 1499 and false at 1500. A time of 0 means the engine is never reported as
        // speaking.
        speaking_until_ = ui::headless::Host::Get().Elapsed() + State().speaking_ms;
    }
    void SetSpeed(int rate) override {
        Check(SpeechOp::Speed);
        State().log.push_back("Speed " + std::to_string(rate));
        State().rates.push_back(rate);
    }
    bool IsSpeaking() override {
        Check(SpeechOp::IsSpeaking);
        ++State().polls;
        return ui::headless::Host::Get().Elapsed() < speaking_until_;
    }

private:
    std::int64_t speaking_until_ = 0;
};

}  // namespace

// The live count is kept because engines created before the reset still decrement it when they are
// destroyed.
void ResetSpeech() {
    int alive = State().alive;
    State() = FakeState{};
    State().alive = alive;
}
void SetSpeechInstalled(bool installed) { State().installed = installed; }
void SetSpeakingTime(int ms) { State().speaking_ms = ms; }
void SetSpeechFails(SpeechOp op, bool fails) { State().fails[static_cast<int>(op)] = fails; }
std::vector<std::string> SpeechLog() { return State().log; }
std::vector<std::string> SpokenTexts() { return State().spoken; }
std::vector<int> SpeechRates() { return State().rates; }
int SpeakingPolls() { return State().polls; }
bool SpeechEngineAlive() { return State().alive > 0; }
// Only the records are cleared; the installed flag, the speaking time, the failure switches and
// the live count stay.
void ClearSpeechLog() {
    State().log.clear();
    State().spoken.clear();
    State().rates.clear();
    State().polls = 0;
}

std::unique_ptr<SpeechEngine> CreateFakeEngine() {
    // An engine that is missing throws before any object exists, so "Create" is not logged.
    if (!State().installed) throw SpeechError(kNoEngineText);
    return std::make_unique<FakeEngine>();
}

}  // namespace headless

}  // namespace media
