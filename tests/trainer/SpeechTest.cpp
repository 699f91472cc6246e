/*
 * Tests the speech engine and the two slider knobs on the main window Wordmemory. SpeakText hands
 * text to the headless engine and arms Timer3, which asks IsSpeaking every 1000 ms. When speaking
 * has ended, Timer3 turns itself off and clears SoundPlaying. Dropping Image2 (volume) or Image3
 * (rate) onto the frame Image1 sets the wave volume or the engine rate from the knob's offset
 * inside the frame, and SpeedButton11 restores both. The SpeechStart cases call StartAs
 * themselves, after first changing the fake engine, the stored volume or the pictures.
 */
#include "VoiceTest.h"

namespace {

using media::headless::SpeechLog;
using media::headless::SpeechRates;
using media::headless::SpokenTexts;

// Tom with three empty lists: no browse starts (its message is answered and cleared), so the
// speech engine and the sliders are alone on the main window.
class Speech : public VoiceTest {
protected:
    void SetUp() override {
        StartAs("", "", "");
        host.ClearBoxes();
    }
    // This measures a knob from the frame's left edge, the unit both slider tables use. The track
    // runs from 20 to 100.
    int Offset(const ui::Image* knob) const { return knob->Left() - Wordmemory->Image1->Left(); }
};

// During start-up the engine is created, registered and set to speed 150, in that order.
TEST_F(Speech, TheEngineIsCreatedRegisteredAndSetTo150WithTheMainWindow) {
    EXPECT_EQ(SpeechLog(), (std::vector<std::string>{"Create", "Register Demo Site|Demo App", "Speed 150"}));
    EXPECT_TRUE(media::headless::SpeechEngineAlive());
}

// Although the engine takes 5000 ms to speak, SpeakText comes back with only the log entry made
// and Timer3 running.
TEST_F(Speech, SpeakTextSpeaksTheTextAsUtf16WithFlags16AndReturnsAtOnce) {
    SettleThePoll();
    media::headless::SetSpeakingTime(5000);
    Wordmemory->SpeakText("词 word");
    EXPECT_EQ(SpeechLog().back(), "Speak 词 word|16");
    EXPECT_TRUE(Wordmemory->Timer3->Enabled());
}

// The second SpeakText at 600 ms does not restart Timer3, which is still due at 1000. Speech lasts
// until 3100, so the ticks at 1000, 2000 and 3000 find it speaking, and the tick at 4000 finds it
// done.
TEST_F(Speech, ThePollCoversTheLastOfSeveralTextsAndIsNotPostponedByThem) {
    SettleThePoll();
    media::headless::SetSpeakingTime(2500);
    Wordmemory->SpeakText("one");
    host.Advance(600);
    Wordmemory->SpeakText("two");  // speaks until 600 + 2500 ms
    EXPECT_EQ(host.DueIn(*Wordmemory->Timer3), 400);
    SoundPlaying = true;
    host.Advance(400 + 2000);  // ticks at 1000, 2000 and 3000 find the engine speaking
    EXPECT_TRUE(Wordmemory->Timer3->Enabled());
    EXPECT_TRUE(SoundPlaying);
    host.Advance(999);
    EXPECT_TRUE(Wordmemory->Timer3->Enabled());
    host.Advance(1);
    EXPECT_FALSE(Wordmemory->Timer3->Enabled());
    EXPECT_FALSE(SoundPlaying);
    EXPECT_FALSE(Wordmemory->Timer2->Enabled());  // no browse started
    EXPECT_EQ(SpokenTexts(), (std::vector<std::string>{"one", "two"}));
    EXPECT_EQ(media::headless::SpeakingPolls(), 1 + 4);  // the first poll of the run, then four
}

// The call is made from inside a button click. It must produce exactly the failure text and leave
// Timer3 off.
TEST_F(Speech, AFailedSpeakIsShownAndDoesNotArmThePoll) {
    SettleThePoll();
    media::headless::SetSpeechFails(media::headless::SpeechOp::Speak, true);
    Wordmemory->SpeedButton11->OnClick = [](ui::Object*) { Wordmemory->SpeakText("word"); };
    Wordmemory->SpeedButton11->Click();
    EXPECT_EQ(host.Errors(), (std::vector<std::string>{media::headless::kSpeechFailedText}));
    EXPECT_FALSE(Wordmemory->Timer3->Enabled());
}

// A failing IsSpeaking gives one error box, but the poll and SoundPlaying both stay on, so the
// next working tick still ends speech normally.
TEST_F(Speech, AFailedIsSpeakingIsShownAndThePollAsksAgain) {
    SettleThePoll();
    Wordmemory->SpeakText("word");
    media::headless::SetSpeechFails(media::headless::SpeechOp::IsSpeaking, true);
    SoundPlaying = true;
    host.Advance(1000);
    EXPECT_EQ(host.Errors().size(), 1u);
    EXPECT_TRUE(Wordmemory->Timer3->Enabled());
    EXPECT_TRUE(SoundPlaying);
    media::headless::SetSpeechFails(media::headless::SpeechOp::IsSpeaking, false);
    host.Advance(1000);
    EXPECT_FALSE(Wordmemory->Timer3->Enabled());
    EXPECT_FALSE(SoundPlaying);
}

// ---- sliders ----

struct DropCase {
    int x;       // the drop point in the frame
    int offset;  // where the knob lands
    // The expected wave volume, with the same byte in the high byte of each 16-bit channel.
    std::uint32_t volume;
    // The expected engine rate once the rate knob has landed.
    int rate;
};

// Only x is printed, because it identifies the row.
void PrintTo(const DropCase& c, std::ostream* os) { *os << "x=" << c.x; }

class SliderDrops : public Speech, public ::testing::WithParamInterface<DropCase> {};

// Offsets clamp to 20–100. The table fits volume byte = (offset−20)·255/80, truncated, and rate =
// 50 + (offset−20)·3. For example, 50 gives 30·255/80 = 95 = 0x5F and a rate of 140, while 99
// gives 251 = 0xFB and a rate of 287.
TEST_P(SliderDrops, AKnobDroppedOnTheFrameLandsOnTheTrackAndSetsItsValue) {
    const DropCase& c = GetParam();
    host.Drag(*Wordmemory->Image2, Wordmemory->Image1, c.x, 3);
    EXPECT_EQ(Offset(Wordmemory->Image2), c.offset);
    EXPECT_EQ(media::headless::WaveVolumeValue(), c.volume);

    host.Drag(*Wordmemory->Image3, Wordmemory->Image1, c.x, 3);
    EXPECT_EQ(Offset(Wordmemory->Image3), c.offset);
    EXPECT_EQ(SpeechRates().back(), c.rate);
}

INSTANTIATE_TEST_SUITE_P(Table, SliderDrops,
                         ::testing::Values(DropCase{-7, 20, 0x00000000u, 50}, DropCase{20, 20, 0x00000000u, 50},
                                           DropCase{50, 50, 0x5F005F00u, 140}, DropCase{60, 60, 0x7F007F00u, 170},
                                           DropCase{99, 99, 0xFB00FB00u, 287}, DropCase{100, 100, 0xFF00FF00u, 290},
                                           DropCase{140, 100, 0xFF00FF00u, 290}));

TEST_F(Speech, AKnobDroppedElsewhereStaysAndSetsTheValueOfItsPlaceAgain) {
    // At start the speed knob stands at offset 50: a drag ending where it began sets 140, not 150.
    host.Drag(*Wordmemory->Image3, nullptr, 0, 0);
    EXPECT_EQ(Offset(Wordmemory->Image3), 50);
    EXPECT_EQ(SpeechRates(), (std::vector<int>{150, 140}));
    // A drop on the other knob is accepted there and moves nothing.
    host.Drag(*Wordmemory->Image2, Wordmemory->Image3, 5, 5);
    EXPECT_EQ(Offset(Wordmemory->Image2), 100);  // the start volume is the loudest
    EXPECT_EQ(media::headless::WaveVolumeValue(), 0xFF00FF00u);
    // The frame's own drag changes nothing.
    const int sets = media::headless::WaveVolumeSets();
    // Dragging the frame onto itself neither moves it nor sets the volume or the rate.
    host.Drag(*Wordmemory->Image1, Wordmemory->Image1, 60, 3);
    EXPECT_EQ(Wordmemory->Image1->Left(), 21);
    EXPECT_EQ(media::headless::WaveVolumeSets(), sets);
    EXPECT_EQ(SpeechRates().size(), 2u);
}

// Restore sets volume 0xFA with the knob at 100 and rate 150 with the knob at 60. An in-place drag
// then reads each knob's position instead: 100 gives 0xFF, and 60 gives 50 + 40·3 = 170. So the
// knobs do not stand for the restored values.
TEST_F(Speech, RestoreSetsStep250RateAndTheMiddleThatADragThenReadsAs170) {
    host.Drag(*Wordmemory->Image2, Wordmemory->Image1, 20, 3);
    Wordmemory->SpeedButton11->Click();
    EXPECT_EQ(Wordmemory->SpeedButton11->Caption(), "声音还原(&V)");
    EXPECT_EQ(media::headless::WaveVolumeValue(), 0xFA00FA00u);
    EXPECT_EQ(SpeechRates().back(), 150);
    EXPECT_EQ(Offset(Wordmemory->Image2), 100);
    EXPECT_EQ(Offset(Wordmemory->Image3), 60);
    EXPECT_EQ(Wordmemory->Color(), ui::kBlack);  // as the start-up's browse attempt left it

    host.Drag(*Wordmemory->Image2, nullptr, 0, 0);
    host.Drag(*Wordmemory->Image3, nullptr, 0, 0);
    EXPECT_EQ(media::headless::WaveVolumeValue(), 0xFF00FF00u);
    EXPECT_EQ(SpeechRates().back(), 170);
}

// A running Timer2 is stopped and restarted around the rate change, so after restore it is due its
// full 1200 ms rather than the 200 ms that were left.
TEST_F(Speech, ARunningBrowseTimerRestartsItsIntervalAroundTheRate) {
    Wordmemory->Timer2->OnTimer = nullptr;  // only the timer is watched here
    Wordmemory->Timer2->SetInterval(1200);
    Wordmemory->Timer2->SetEnabled(true);
    host.Advance(1000);
    Wordmemory->SpeedButton11->Click();
    EXPECT_TRUE(Wordmemory->Timer2->Enabled());
    EXPECT_EQ(host.DueIn(*Wordmemory->Timer2), 1200);

    // When the engine refuses the rate, the timer stays off and the knob stays.
    media::headless::SetSpeechFails(media::headless::SpeechOp::Speed, true);
    host.Drag(*Wordmemory->Image3, Wordmemory->Image1, 30, 3);
    EXPECT_EQ(host.Errors().size(), 1u);
    EXPECT_FALSE(Wordmemory->Timer2->Enabled());
    host.ClearBoxes();
    Wordmemory->Timer2->SetEnabled(true);
    Wordmemory->SpeedButton11->Click();
    // A failing rate on restore again gives one box and leaves Timer2 off.
    EXPECT_EQ(host.Errors().size(), 1u);
    EXPECT_FALSE(Wordmemory->Timer2->Enabled());
    EXPECT_EQ(Offset(Wordmemory->Image3), 30);  // the rest of the handler is skipped
}

// ---- start-up cases ----

class SpeechStart : public VoiceTest {};

struct StartVolumeCase {
    std::uint32_t volume;
    int offset;
};

// The volume is printed in hex so each row reads as its channel pair.
void PrintTo(const StartVolumeCase& c, std::ostream* os) { *os << std::hex << c.volume; }

class StartVolumes : public SpeechStart, public ::testing::WithParamInterface<StartVolumeCase> {};

// The low word is the left channel and the high word is ignored. 0x8000, about half of 0xFFFF,
// places the knob at 60, halfway along the 20–100 track.
TEST_P(StartVolumes, TheVolumeKnobShowsTheLeftChannel) {
    media::headless::SetWaveVolumeValue(GetParam().volume);
    StartAs("", "", "");
    EXPECT_EQ(Wordmemory->Image2->Left() - Wordmemory->Image1->Left(), GetParam().offset);
    // The rate knob always starts at 50, whatever the volume.
    EXPECT_EQ(Wordmemory->Image3->Left() - Wordmemory->Image1->Left(), 50);
}

INSTANTIATE_TEST_SUITE_P(Table, StartVolumes,
                         ::testing::Values(StartVolumeCase{0x00008000u, 60}, StartVolumeCase{0xFFFF0000u, 20},
                                           StartVolumeCase{0x0000FFFFu, 100}, StartVolumeCase{0x123400FFu, 20}));

// The left channel 0x8000 places the knob at 60. An in-place drag then writes 0x7F from that
// offset into both channels, so the right channel's 0xFFFF is lost.
TEST_F(SpeechStart, TheFirstDragMakesDifferentChannelsEqual) {
    media::headless::SetWaveVolumeValue(0xFFFF8000u);
    StartAs("", "", "");
    host.Drag(*Wordmemory->Image2, nullptr, 0, 0);
    EXPECT_EQ(media::headless::WaveVolumeValue(), 0x7F007F00u);  // offset 60
}

// After the missing frame picture, Image2 has its picture, place and size, while both Image1 and
// Image3 stay empty, with a single error box.
TEST_F(SpeechStart, APictureThatCannotBeLoadedStopsTheLoadingThere) {
    base::RemoveFile(Path("volumeframen.bmp"));
    media::headless::SetWaveVolumeValue(0x00008000u);
    StartAs("", "", "");
    ASSERT_EQ(host.Errors().size(), 1u);
    EXPECT_FALSE(Wordmemory->Image2->Picture().Empty());
    EXPECT_TRUE(Wordmemory->Image1->Picture().Empty());
    EXPECT_TRUE(Wordmemory->Image3->Picture().Empty());
    EXPECT_EQ(Wordmemory->Image2->Left() - Wordmemory->Image1->Left(), 60);  // already placed
    EXPECT_EQ(Wordmemory->Image2->Width(), 11);  // sized to its picture
}

// Without an engine there is one box and no log. The first poll tick ends at once, clears
// SoundPlaying and, with BrowseStarted set, enables Timer2. After that, restore and drags only
// move the knob.
TEST_F(SpeechStart, WithoutAnEngineOneErrorBoxThenSilenceAndThePollStopsAtOnce) {
    media::headless::SetSpeechInstalled(false);
    StartAs("", "", "");
    EXPECT_EQ(host.Errors(), (std::vector<std::string>{media::headless::kNoEngineText}));
    EXPECT_TRUE(Wordmemory->Visible());
    EXPECT_FALSE(media::headless::SpeechEngineAlive());
    host.ClearBoxes();

    SettleThePoll();
    SoundPlaying = true;
    BrowseStarted = true;
    Wordmemory->SpeakText("word");
    EXPECT_TRUE(Wordmemory->Timer3->Enabled());
    host.Advance(1000);
    EXPECT_FALSE(Wordmemory->Timer3->Enabled());
    EXPECT_FALSE(SoundPlaying);
    EXPECT_TRUE(Wordmemory->Timer2->Enabled());
    BrowseStarted = false;
    Wordmemory->Timer2->SetEnabled(false);

    // The rate only moves the knob.
    Wordmemory->SpeedButton11->Click();
    host.Drag(*Wordmemory->Image3, Wordmemory->Image1, 80, 3);
    EXPECT_EQ(Wordmemory->Image3->Left() - Wordmemory->Image1->Left(), 80);
    EXPECT_TRUE(host.Boxes().empty());
    EXPECT_TRUE(SpeechLog().empty());
}

// Only Create reaches the log: a failed register skips the speed call.
TEST_F(SpeechStart, ARegisterThatFailsIsShownAndTheRateIsNotSet) {
    media::headless::SetSpeechFails(media::headless::SpeechOp::Register, true);
    StartAs("", "", "");
    EXPECT_EQ(host.Errors(), (std::vector<std::string>{media::headless::kSpeechFailedText}));
    EXPECT_EQ(SpeechLog(), (std::vector<std::string>{"Create"}));
    EXPECT_TRUE(media::headless::SpeechEngineAlive());  // kept for the later calls
}

}  // namespace
