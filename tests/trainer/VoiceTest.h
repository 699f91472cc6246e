#pragma once
#include "TrainerTest.h"
#include "base/Text.h"
#include "media/headless/FakeWaveVolume.h"
#include "media/speech/headless/FakeSpeech.h"
#include "trainer/HeReadForm.h"

// The trainer with the fake speech engine and wave volume back at their start, and Tom, a
// returning learner, about to sign in. The sound index and the sound files are the test's.
class VoiceTest : public TrainerTest {
protected:
    VoiceTest() {
        media::headless::ResetSpeech();
        media::headless::ResetWaveVolume();
    }

    // Tom's three lists (GBK bytes of the list files), then the sign-in and the start-up. For a
    // returning learner the start-up clicks "浏览跟读(&F)".
    void StartAs(const std::string& list1, const std::string& list2, const std::string& list3) {
        AddLearner("Tom", list1, list2, list3);
        SignInAs("Tom");
        Start();
        ASSERT_FALSE(app.Terminated());
    }
    // The sound index "br.tif": key=value lines of section Mywav.
    void SoundIndexLines(const std::string& lines) { Write("br.tif", "[Mywav]\r\n" + lines); }
    // A sound file under the program folder's br tree.
    void SoundFile(const std::string& letter, const std::string& name) {
        base::CreateDir(Path("br"));
        base::CreateDir(Path("br\\" + letter));
        Write("br\\" + letter + "\\" + name, "RIFF");
    }
    // The path the trainer builds for a word sound, as the player receives it.
    std::string SoundPath(const std::string& letter, const std::string& name) const {
        return folder.Path() + "/br/" + letter + "/" + name;
    }

    // The first poll of the run (armed at design) has found the engine silent and stopped.
    void SettleThePoll() {
        host.Advance(static_cast<int>(host.DueIn(*Wordmemory->Timer3)));
        ASSERT_FALSE(Wordmemory->Timer3->Enabled());
    }

    // The calls to MediaPlayer1, as "Open MediaPlayer1 <file>" lines.
    static std::vector<std::string> MainPlayerLog() {
        std::vector<std::string> lines;
        for (const std::string& line : media::headless::Log())
            if (line.find("MediaPlayer1") != std::string::npos) lines.push_back(line);
        return lines;
    }
    std::vector<std::string> BoxTexts() const {
        std::vector<std::string> texts;
        for (const auto& box : host.Boxes()) texts.push_back(box.text);
        return texts;
    }
};
