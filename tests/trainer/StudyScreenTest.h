#pragma once
#include "TrainerTest.h"
#include "media/speech/headless/FakeSpeech.h"
#include "trainer/MyWriteForm.h"  // the empty-selection message both tests give

// Ann, a new learner, signed in: the start-up has opened the word banks. The program folder holds
// what the tests' screens read (bank list, right-answer sound, mark pictures); the lists are set
// by each test.
class StudyScreenTest : public TrainerTest {
protected:
    void SetUp() override {
        media::headless::ResetSpeech();
        Write("Ebook.txt", "");
        base::CreateDir(Path("Worddata"));
        base::CreateDir(Path("br"));
        base::CreateDir(Path("br\\g"));
        Write("br\\g\\good0001.wav", "RIFF");
        for (const char* mark : {"help01.bmp", "check1.BMP", "wrong1.BMP"}) Write(mark, Bitmap(16, 16));
        SignInAs("Ann", Press::NewFriend);
        Start();
        ASSERT_FALSE(app.Terminated());
        host.ClearBoxes();
        media::headless::Reset();
        media::headless::ClearSpeechLog();
    }

    static void SetList(ui::ComboBox* list, std::vector<std::string> entries) {
        list->Items() = base::StringList(std::move(entries));
    }
    // The sound index with these Mywav lines ("key=value").
    void SetSoundIndex(const std::string& lines) {
        Write("br.tif", "[Mywav]\r\n" + lines);
        SoundIndex = std::make_unique<base::IniFile>(AppDir + "br.tif");
    }
    std::vector<std::string> BoxTexts() const {
        std::vector<std::string> texts;
        for (const auto& box : host.Boxes()) texts.push_back(box.text);
        return texts;
    }
};
