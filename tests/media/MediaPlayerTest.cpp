/*
 * Drives MediaPlayer against headless fake media devices, with a headless host whose Advance moves
 * time and an Application whose ProcessMessages runs posted work. The fixture builds a form
 * holding one player named "Player1" and writes two small files into a temporary folder. It
 * records each NotifyValue the player reports through OnNotify, so every test compares the
 * reported ends. Tests cover when a play ends, which actions report which ends, the fake's request
 * log, refusals with their texts, and recording into a PCM wave file.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "../base/TempFolder.h"
#include "base/FileStream.h"
#include "media/MediaPlayer.h"
#include "media/headless/FakeMedia.h"
#include "ui/Controls.h"
#include "ui/headless/Host.h"

namespace {

using media::MediaPlayer;
using media::NotifyValue;
namespace fake = media::headless;

// A form that owns a player and writes down every end it reports.
class MediaTest : public ::testing::Test {
protected:
    MediaTest() {
        fake::Reset();
        form = app.CreateForm<ui::Form>();
        player = form->Make<MediaPlayer>();
        player->SetName("Player1");
        // The value is read when the report runs, so ends holds the result seen at notification
        // time, not when it was posted.
        player->OnNotify = [this](ui::Object*) { ends.push_back(player->NotifyValue()); };
        base::WriteFileBytes(folder / "a.wav", "a");
        base::WriteFileBytes(folder / "b.wav", "b");
    }
    // Helper that leaves the player open and playing the named file from the temporary folder.
    void OpenAndPlay(const std::string& name) {
        player->SetFileName(folder / name);
        player->Open();
        player->Play();
    }

    base_test::TempFolder folder;
    ui::Application app;
    ui::headless::Host& host = ui::headless::Host::Get();
    ui::Form* form = nullptr;
    MediaPlayer* player = nullptr;
    std::vector<NotifyValue> ends;
};

// With a 500 ms play duration nothing is reported at 499 ms, and one more millisecond ends the
// play with Successful. The device stays open, and a second Play takes another full 500 ms to end.
TEST_F(MediaTest, PlayEndsAfterTheSetTimeAndTheReportRunsAsPostedWork) {
    fake::SetPlayDuration(500);
    OpenAndPlay("a.wav");
    host.Advance(499);
    EXPECT_TRUE(ends.empty());
    EXPECT_TRUE(fake::Playing(*player));
    host.Advance(1);
    EXPECT_EQ(ends, (std::vector<NotifyValue>{NotifyValue::Successful}));
    EXPECT_FALSE(fake::Playing(*player));
    EXPECT_TRUE(player->IsOpen());
    // Played again: a second full length.
    player->Play();
    host.Advance(500);
    EXPECT_EQ(ends.size(), 2u);
}

// Without a set duration even 600000 ms ends nothing, so fake::Finish must end the play. With
// nothing playing, a second Finish is a usage error.
TEST_F(MediaTest, WithoutAPlayDurationOnlyTheTestEndsAPlay) {
    OpenAndPlay("a.wav");
    host.Advance(600000);
    EXPECT_TRUE(ends.empty());
    fake::Finish(*player, NotifyValue::Failure);
    EXPECT_EQ(ends, (std::vector<NotifyValue>{NotifyValue::Failure}));
    EXPECT_THROW(fake::Finish(*player), ui::UsageError);  // nothing plays any more
}

// A table row: act runs on a player already playing "a.wav", with the other file's path, and
// reported lists the ends expected after posted work has run.
struct EndCase {
    const char* name;
    void (*act)(MediaPlayer& player, const std::string& other);
    std::vector<NotifyValue> reported;
};

// Lets gtest print the row by its name in failure messages.
void PrintTo(const EndCase& c, std::ostream* os) { *os << c.name; }

class PlayEnds : public MediaTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(PlayEnds, AsTheDeviceReportsThem) {
    OpenAndPlay("a.wav");
    GetParam().act(*player, folder / "b.wav");
    // Reports are posted, so they reach ends only after the pending messages are processed.
    app.ProcessMessages();
    EXPECT_EQ(ends, GetParam().reported);
}

// Expected ends per action: a second Play aborts the first and later succeeds; Stop aborts; Close
// reports nothing. A Stop followed by Close loses its posted abort, and opening another file
// silently closes the playing one.
INSTANTIATE_TEST_SUITE_P(
    Table, PlayEnds,
    ::testing::Values(
        EndCase{"SecondPlayAbortsTheFirst",
                [](MediaPlayer& p, const std::string&) {
                    p.Play();
                    fake::Finish(p);
                },
                {NotifyValue::Aborted, NotifyValue::Successful}},
        EndCase{"StopAborts", [](MediaPlayer& p, const std::string&) { p.Stop(); }, {NotifyValue::Aborted}},
        EndCase{"CloseReportsNothing", [](MediaPlayer& p, const std::string&) { p.Close(); }, {}},
        // The abort is posted, but the device is gone before it runs.
        EndCase{"CloseDropsAReportAlreadyPosted",
                [](MediaPlayer& p, const std::string&) {
                    p.Stop();
                    p.Close();
                },
                {}},
        // Opening another file closes the playing one first.
        EndCase{"OpenOfAnotherFileReportsNothingForThePlayingOne",
                [](MediaPlayer& p, const std::string& other) {
                    p.SetFileName(other);
                    p.Open();
                },
                {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Opening "b.wav" while "a.wav" is open logs a Close before the new Open. A second Close on a
// closed player adds nothing. The fake can also find the player by its name.
TEST_F(MediaTest, EveryRequestIsLoggedWithItsFile) {
    OpenAndPlay("a.wav");
    player->SetFileName(folder / "b.wav");
    player->Open();
    player->Close();
    player->Close();  // closed already: no request
    EXPECT_EQ(fake::Log(), (std::vector<std::string>{"Open Player1 " + folder / "a.wav", "Play Player1", "Close Player1",
                                                     "Open Player1 " + folder / "b.wav", "Close Player1"}));
    EXPECT_EQ(fake::FindPlayer("Player1"), player);
}

// A failed Open throws with the fake device's not-found text and leaves the player closed in
// NotReady. Each of Play, Stop, StartRecording and Save is then refused with kNotOpenText.
TEST_F(MediaTest, MissingFileAndClosedPlayerAreRefusedWithTheDevicesText) {
    player->SetFileName(folder / "missing.wav");
    try {
        player->Open();
        FAIL() << "opened a missing file";
    } catch (const media::MediaError& e) {
        EXPECT_STREQ(e.what(), fake::kFileNotFoundText);
    }
    EXPECT_FALSE(player->IsOpen());
    EXPECT_EQ(player->Mode(), media::PlayerMode::NotReady);
    MediaPlayer& p = *player;
    const std::vector<std::function<void()>> requests = {[&p] { p.Play(); }, [&p] { p.Stop(); },
                                                         [&p] { p.StartRecording(); }, [&p] { p.Save(); }};
    for (const auto& request : requests) {
        try {
            request();
            FAIL() << "a closed player took a request";
        } catch (const media::MediaError& e) {
            EXPECT_STREQ(e.what(), media::kNotOpenText);
        }
    }
}

// A report posted before the player is destroyed is dropped rather than delivered, and the fake no
// longer lists the player.
TEST_F(MediaTest, AReportPostedForAPlayerThatIsFreedIsDropped) {
    OpenAndPlay("a.wav");
    player->Stop();  // Aborted is posted
    form->DestroyComponent(player);
    app.ProcessMessages();
    EXPECT_TRUE(ends.empty());
    EXPECT_TRUE(fake::Players().empty());
}

// The 44-byte PCM header of a recording file.
std::string WaveHeader(int channels, int rate, int bits, unsigned data) {
    // Writes the low n bytes of v, lowest first, as the RIFF format requires.
    auto le = [](unsigned v, int n) {
        std::string s;
        for (int i = 0; i < n; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
        return s;
    };
    // Block alignment is bytes per sample frame, e.g. 2 channels × 16 bits / 8 = 4. The byte rate
    // is rate × align, so 44100 × 4 = 176400.
    unsigned align = static_cast<unsigned>(channels * bits / 8);
    // The RIFF size is 36 + data because it counts everything after its own 8 bytes: 4 for "WAVE",
    // 24 for the fmt chunk and 8 for the data chunk header.
    return "RIFF" + le(36 + data, 4) + "WAVEfmt " + le(16, 4) + le(1, 2) + le(static_cast<unsigned>(channels), 2) +
           le(static_cast<unsigned>(rate), 4) + le(static_cast<unsigned>(rate) * align, 4) + le(align, 2) +
           le(static_cast<unsigned>(bits), 2) + "data" + le(data, 4);
}

struct RecordCase {
    const char* name;
    int channels, rate, bits;
    int ms;
    unsigned data;  // bytes recorded in ms
};

void PrintTo(const RecordCase& c, std::ostream* os) { *os << c.name; }

class Recording : public MediaTest, public ::testing::WithParamInterface<RecordCase> {};

// The file is written first with an empty data chunk, so the player records in that file's format.
// Position equals the recorded milliseconds. Time passing after Stop adds nothing. Save writes the
// header with the data size, followed by that many zero bytes.
TEST_P(Recording, SavesAPcmFileOfTheRecordedLengthInTheFilesFormat) {
    const RecordCase& c = GetParam();
    const std::string file = folder / "Temp.wav";
    base::WriteFileBytes(file, WaveHeader(c.channels, c.rate, c.bits, 0));
    player->SetFileName(file);
    player->Open();
    player->StartRecording();
    EXPECT_EQ(player->Mode(), media::PlayerMode::Recording);
    host.Advance(c.ms);
    player->Stop();
    EXPECT_EQ(player->Position(), c.ms);
    host.Advance(1000);  // stopped: the length stays
    player->Save();
    player->Close();
    EXPECT_EQ(base::ReadFileBytes(file), WaveHeader(c.channels, c.rate, c.bits, c.data) + std::string(c.data, '\0'));
    EXPECT_TRUE(ends.empty());  // recording reports nothing
}

// Data is ms × rate × align / 1000 in whole blocks: 250 ms × 44100 × 4 = 44100 bytes, and 125 ms ×
// 8000 × 1 = 1000 bytes.
INSTANTIATE_TEST_SUITE_P(Table, Recording,
                         ::testing::Values(RecordCase{"Stereo16Bit44100", 2, 44100, 16, 250, 44100},
                                           RecordCase{"Mono8Bit8000", 1, 8000, 8, 125, 1000},
                                           // 10 ms of 11025 Hz stereo 16-bit is 441 bytes: whole blocks only.
                                           RecordCase{"WholeBlocksOnly", 2, 11025, 16, 10, 440},
                                           RecordCase{"NothingRecorded", 2, 44100, 16, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
