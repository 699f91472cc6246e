// The media player over MCI and the wave-output volume, under wine64 with ALSA's null device
// (which plays and records faster than real time). The tests wait for events, never for times.
#include <gtest/gtest.h>
#include <windows.h>
#include <mmsystem.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "base/FileStream.h"
#include "base/Files.h"
#include "media/MediaPlayer.h"
#include "media/WaveVolume.h"
#include "ui/Controls.h"

namespace {

std::string TempFolder() {
    char dir[MAX_PATH];
    GetTempPathA(MAX_PATH, dir);
    std::string folder = std::string(dir) + "tv-mci-" + std::to_string(GetCurrentProcessId()) + "\\";
    CreateDirectoryA(folder.c_str(), nullptr);
    return folder;
}

std::uint32_t Le(const std::string& b, size_t at, int n) {
    std::uint32_t v = 0;
    for (int i = n - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b[at + static_cast<size_t>(i)]);
    return v;
}

// A PCM header for 2 channels, 16 bits, 44100 Hz, followed by `dataBytes` of silence.
std::string Wave(std::uint32_t dataBytes) {
    std::string w = "RIFF";
    auto put = [&](std::uint32_t v, int n) {
        for (int i = 0; i < n; ++i) w.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    put(36 + dataBytes, 4);
    w += "WAVEfmt ";
    put(16, 4);
    put(1, 2);
    put(2, 2);
    put(44100, 4);
    put(176400, 4);
    put(4, 2);
    put(16, 2);
    w += "data";
    put(dataBytes, 4);
    w.append(dataBytes, '\0');
    return w;
}

class Mci : public ::testing::Test {
protected:
    void SetUp() override {
        form = app.CreateForm<ui::Form>();
        folder = TempFolder();
        sound = folder + "short.wav";
        base::WriteFileBytes(sound, Wave(176400 / 10));  // a tenth of a second
    }
    media::MediaPlayer* Player(const std::string& file) {
        auto* p = form->Make<media::MediaPlayer>();
        p->SetFileName(file);
        p->OnNotify = [this, p](ui::Object*) {
            ends.push_back({p, p->NotifyValue()});
        };
        return p;
    }
    void RunUntil(const std::function<bool()>& done) {
        bool late = false;
        ui::Timer guard;
        guard.SetInterval(20000);
        guard.OnTimer = [&](ui::Object*) { late = true; };
        while (!done() && !late) {
            WaitMessage();
            app.ProcessMessages();
        }
        ASSERT_FALSE(late) << "the awaited event did not come";
    }
    struct End {
        media::MediaPlayer* player;
        media::NotifyValue value;
        bool operator==(const End& o) const { return player == o.player && value == o.value; }
    };

    ui::Application app;
    ui::Form* form = nullptr;
    std::string folder, sound;
    std::vector<End> ends;
};

TEST_F(Mci, APlayReportsItsEndAndASecondPlayAbortsTheFirst) {
    auto* p = Player(sound);
    p->Open();
    p->Play();
    RunUntil([&] { return !ends.empty(); });
    EXPECT_EQ(ends, (std::vector<End>{{p, media::NotifyValue::Successful}}));
    EXPECT_EQ(p->Mode(), media::PlayerMode::Stopped);

    // Played again from its end it starts at the beginning; a second play cuts the first short.
    ends.clear();
    p->Play();
    p->Play();
    RunUntil([&] { return ends.size() == 2; });
    EXPECT_EQ(ends, (std::vector<End>{{p, media::NotifyValue::Aborted}, {p, media::NotifyValue::Successful}}));
}

TEST_F(Mci, NothingIsReportedForAPlayThatCloseCutShort) {
    auto* cut = Player(sound);
    auto* other = Player(sound);
    cut->Open();
    cut->Play();
    cut->Close();
    // The notification of the closed device would come before the end of a later play.
    other->Open();
    other->Play();
    RunUntil([&] { return !ends.empty(); });
    EXPECT_EQ(ends, (std::vector<End>{{other, media::NotifyValue::Successful}}));
}

TEST_F(Mci, AMissingFileFailsToOpenWithTheDevicesMessage) {
    auto* p = Player(folder + "none.wav");
    try {
        p->Open();
        FAIL() << "opened a missing file";
    } catch (const media::MediaError& e) {
        char text[256] = {};
        mciGetErrorStringA(MCIERR_FILE_NOT_FOUND, text, sizeof text);
        EXPECT_STREQ(e.what(), text) << "the device's own text";
    }
    EXPECT_FALSE(p->IsOpen());
}

TEST_F(Mci, ARecordingReplacesThePlayersFileAndPlaysBack) {
    const std::string file = folder + "Temp.wav";
    base::WriteFileBytes(file, Wave(0));  // the 44-byte header the drills write first
    auto* p = Player(file);
    p->Open();
    p->StartRecording();
    EXPECT_EQ(p->Mode(), media::PlayerMode::Recording);
    ui::Timer poll;  // the loop wakes while the input records
    poll.SetInterval(10);
    RunUntil([&] { return p->Position() >= 200; });
    p->Stop();
    p->Save();
    p->Close();

    std::string bytes;
    {
        base::FileStream in(file, base::FileStream::OpenRead);
        bytes.resize(static_cast<size_t>(in.Size()));
        bytes.resize(in.Read(bytes.data(), bytes.size()));
    }
    ASSERT_GT(bytes.size(), 44u + 176400u / 5 - 4) << "at least the fifth of a second recorded";
    EXPECT_EQ(bytes.substr(0, 4), "RIFF");
    EXPECT_EQ(Le(bytes, 4, 4), bytes.size() - 8);
    EXPECT_EQ(bytes.substr(8, 8), "WAVEfmt ");
    EXPECT_EQ(Le(bytes, 16, 4), 16u);
    EXPECT_EQ(Le(bytes, 20, 2), 1u);  // PCM
    EXPECT_EQ(Le(bytes, 22, 2), 2u);
    EXPECT_EQ(Le(bytes, 24, 4), 44100u);
    EXPECT_EQ(Le(bytes, 28, 4), 176400u);
    EXPECT_EQ(Le(bytes, 32, 2), 4u);
    EXPECT_EQ(Le(bytes, 34, 2), 16u);
    EXPECT_EQ(bytes.substr(36, 4), "data");
    EXPECT_EQ(Le(bytes, 40, 4), bytes.size() - 44);
    EXPECT_EQ((bytes.size() - 44) % 4, 0u);
    EXPECT_FALSE(base::FileExists(file + ".~tv")) << "no temporary file left";

    p->Open();
    p->Play();
    RunUntil([&] { return !ends.empty(); });
    EXPECT_EQ(ends, (std::vector<End>{{p, media::NotifyValue::Successful}}));
}

TEST(WaveVolume, KeepsTheVolumeSetForBothChannels) {
    for (std::uint32_t v : {0x7F007F00u, 0xFA00FA00u, 0xFF00FF00u, 0xFFFFFFFFu, 0u}) {
        ASSERT_TRUE(media::WaveVolume::Set(v));
        std::uint32_t read = 1;
        ASSERT_TRUE(media::WaveVolume::Get(read));
        EXPECT_EQ(read, v);
    }
    // Wine's mixer holds one level for both channels; the knob reads the left one.
    ASSERT_TRUE(media::WaveVolume::Set(0x80004000u));
    std::uint32_t read = 1;
    ASSERT_TRUE(media::WaveVolume::Get(read));
    EXPECT_EQ(read & 0xFFFFu, 0x4000u);
    media::WaveVolume::Set(0xFFFFFFFFu);  // the volume is kept for the next run of the prefix
}

}  // namespace
