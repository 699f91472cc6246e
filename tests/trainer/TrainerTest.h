#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "../base/TempFolder.h"
#include "TestBitmap.h"
#include "base/FileStream.h"
#include "base/Files.h"
#include "base/Path.h"
#include "media/headless/FakeMedia.h"
#include "trainer/StudyState.h"
#include "trainer/Tarvelo.h"
#include "trainer/Wordmemory1.h"
#include "trainer/wordUnit1.h"
#include "trainer/wordfriend2.h"
#include "ui/headless/Host.h"

// The trainer on a program folder of its own (a fresh temporary folder, also the current
// folder, holding the intro video), with the study state as at program start.
class TrainerTest : public ::testing::Test {
protected:
    TrainerTest() {
        ResetStudyState();
        media::headless::Reset();
        AppDirOverride = folder.Path();
        old_dir_ = base::GetCurrentDir();
        base::SetCurrentDir(base::ExcludeTrailingBackslash(folder.Path()));
        Write("mivu.avi", "video");
        // The slider pictures the main window loads at the end of its start-up.
        Write("volumebit.bmp", Bitmap(11, 16));
        Write("volumeframen.bmp", Bitmap(122, 6));
    }
    ~TrainerTest() override { base::SetCurrentDir(old_dir_); }

    std::string Path(const std::string& name) const { return folder / name; }
    void Write(const std::string& name, const std::string& bytes) const { base::WriteFileBytes(Path(name), bytes); }
    std::string Read(const std::string& name) const { return base::ReadFileBytes(Path(name)); }
    bool Exists(const std::string& name) const { return base::FileExists(Path(name)); }

    // A registered learner: the folder and the three list files with these bytes.
    void AddLearner(const std::string& name, const std::string& list1, const std::string& list2,
                    const std::string& list3) const {
        base::CreateDir(Path(name));
        Write(name + "\\" + name + "1.bm", list1);
        Write(name + "\\" + name + "2.bm", list2);
        Write(name + "\\" + name + "3.bm", list3);
    }
    std::string ListFile(const std::string& name, int list) const {
        return Read(name + "\\" + name + std::to_string(list) + ".bm");
    }

    // What the learner does in the sign-in dialog once the video has ended.
    enum class Press { Start, NewFriend, Goodbye };
    void SignInAs(const std::string& name, Press press = Press::Start) {
        host.OnModal<Twordfriend>([this, name, press](Twordfriend& dialog) {
            media::headless::Finish(*dialog.MyPlayer1);
            host.TypeText(name);
            Click(dialog, press);
        });
    }
    static void Click(Twordfriend& dialog, Press press) {
        switch (press) {
            case Press::Start: dialog.SbOpen1->Click(); break;
            case Press::NewFriend: dialog.SBfriend->Click(); break;
            case Press::Goodbye: dialog.SBclose->Click(); break;
        }
    }

    // The program block and the first show of the main window (the start-up).
    void Start() {
        CreateTarvelo(app);
        app.Run();
    }

    static std::vector<std::string> Items(const ui::ComboBox* list) { return list->Items().Items(); }
    // Numbered entries "w1[f1]m1" ... as the bytes of a list file.
    static std::string Entries(const std::string& prefix, int count) {
        std::string bytes;
        for (int i = 1; i <= count; ++i)
            bytes += prefix + std::to_string(i) + "[" + prefix + "]" + "meaning" + std::to_string(i) + "\r\n";
        return bytes;
    }

    // A black 24-bit BMP file of this size.
    static std::string Bitmap(int width, int height) { return trainer_test::BlackBitmap(width, height); }

    base_test::TempFolder folder;
    ui::Application app;
    ui::headless::Host& host = ui::headless::Host::Get();

private:
    std::string old_dir_;
};
