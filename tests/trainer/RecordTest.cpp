/*
 * Tests for the drill screen where a learner hears a word's model sound, records themselves and
 * hears the recording played back, plus the routine that writes a fresh recording header. The
 * RecordDrill fixture drives the screen through button clicks and a simulated clock advanced in 50
 * ms ticks. The headless media layer records every open, play, record and save, and can be made to
 * fail its next call of a given kind. The tests read and set the shared study globals (StudyMode,
 * WordIndex, CurrentEntry, StudyEndTime, ModelTicks) around each click. Open must run before any
 * drill button is touched.
 */
#include "Glyphs.h"
#include "StudyScreenTest.h"
#include "base/Text.h"
#include "trainer/HeReadForm.h"
#include "trainer/RecordForm.h"
#include "trainer/Wordstoreroom.h"
#include "trainer/yinbiaoForm.h"

namespace {

using media::headless::SpokenTexts;

// The 44 bytes of the recording file's header for 2 channels, 16 bits, 44100 Hz.
const unsigned char kHeader[44] = {0x52, 0x49, 0x46, 0x46, 0x24, 0x00, 0x00, 0x00, 0x57, 0x41, 0x56, 0x45, 0x66, 0x6D, 0x74,
                                   0x20, 0x10, 0x00, 0x00, 0x00, 0x01, 0x00, 0x02, 0x00, 0x44, 0xAC, 0x00, 0x00, 0x10, 0xB1,
                                   0x02, 0x00, 0x04, 0x00, 0x10, 0x00, 0x64, 0x61, 0x74, 0x61, 0x00, 0x00, 0x00, 0x00};
// The header is built with an explicit length because the table holds zero bytes, which a C-string
// constructor would stop at.
std::string Header() { return std::string(reinterpret_cast<const char*>(kHeader), sizeof kHeader); }

// Exactly the header; a failure names the size rather than printing a whole recording.
::testing::AssertionResult HoldsTheHeaderOnly(const std::string& bytes) {
    // Returning an AssertionResult lets EXPECT_TRUE print the size on failure instead of dumping
    // up to megabytes of sound bytes.
    if (bytes == Header()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << bytes.size() << " bytes, not the 44 of the header";
}

// Reads four bytes as a little-endian unsigned value, starting from the highest byte; for bytes 01
// 02 00 00 the loop gives 0x0201 = 513. There is no bounds check, so at+3 must lie inside b.
std::uint32_t Le32(const std::string& b, size_t at) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b[at + static_cast<size_t>(i)]);
    return v;
}

// A saved recording: the header of the format above with its sizes filled in for `ms` of sound,
// followed by that many bytes.
void ExpectRecording(const std::string& wav, int ms) {
    // 176400 is the byte rate of the header's format, 44100 samples × 2 channels × 2 bytes. For ms
    // = 1550 this gives 273420 data bytes, a 273464-byte file and 273456 in the RIFF size field.
    // The product must fit in 32 bits, so ms has to stay below about 24347.
    const std::uint32_t data = static_cast<std::uint32_t>(ms) * 176400 / 1000;
    // ASSERT rather than EXPECT: the reads at offsets 4 and 40 below need at least 44 bytes.
    ASSERT_EQ(wav.size(), 44 + data);
    EXPECT_EQ(wav.substr(0, 4), "RIFF");
    // The RIFF size is the whole file length minus 8: 44 + data − 8.
    EXPECT_EQ(Le32(wav, 4), 36 + data);
    // Only the two size fields may differ from the empty header; bytes 8 to 39, the format
    // description, must be unchanged.
    EXPECT_EQ(wav.substr(8, 32), Header().substr(8, 32));
    EXPECT_EQ(Le32(wav, 40), data);
}

TEST(CreateWav, WritesTheHeaderOfTheFormatWhateverTheFileHeld) {
    base_test::TempFolder folder;
    const std::string file = folder / "Temp.wav";
    // A 5000-byte file is written first, so the check below shows CreateWav replaces the whole
    // file rather than overwriting its first 44 bytes.
    base::WriteFileBytes(file, std::string(5000, 'x'));
    TRecordForm1::CreateWav(2, 16, 44100, file);
    EXPECT_EQ(base::ReadFileBytes(file), Header());

    // Mono, 8 bits: the rates and the alignment come from the arguments; the lessons' routine is
    // the same one.
    TyinbiaoForm1::CreateWav(1, 8, 11025, file);
    // Starts from the stereo header and patches only the bytes the other arguments feed; every
    // other byte must match the stereo header.
    std::string mono = Header();
    mono[22] = 1;
    mono[24] = '\x11';
    mono[25] = '\x2B';
    mono[28] = '\x11';
    mono[29] = '\x2B';
    mono[30] = 0;
    mono[32] = 1;
    mono[34] = 8;
    EXPECT_EQ(base::ReadFileBytes(file), mono);

    // The folder does not exist, so the file cannot be created and CreateWav must report it with
    // base::Error.
    EXPECT_THROW(TRecordForm1::CreateWav(2, 16, 44100, folder / "missing\\Temp.wav"), base::Error);
}

// Ann signed in, then "录音跟读(&D)" pressed; the program folder holds the microphone picture.
class RecordDrill : public StudyScreenTest {
protected:
    void SetUp() override {
        // These tick counters live outside the fixture and would otherwise carry a previous test's
        // counts into this one.
        ModelTicks = PhaseTicks = 0;
        StudyScreenTest::SetUp();
        // 163 × 131 is the size the first test checks on Image1, proving the picture was loaded
        // from this file.
        Write("microphone.bmp", Bitmap(163, 131));
        // The poll armed at design has found the engine silent: it clears SoundPlaying no more.
        if (Wordmemory->Timer3->Enabled()) host.Advance(static_cast<int>(host.DueIn(*Wordmemory->Timer3)));
        // Every test then starts with no poll that could clear SoundPlaying behind its back.
        ASSERT_FALSE(Wordmemory->Timer3->Enabled());
    }
    void Open() {
        // An ASSERT inside a void helper only leaves the helper, so a test calling Open goes on
        // even when RecordForm1 was not created.
        Wordmemory->btrecordword->Click();
        ASSERT_NE(RecordForm1, nullptr);
        drill = RecordForm1;
    }
    // "apple" with a recorded sound under br\a.
    void AppleSound() {
        SetSoundIndex("apple=apple.wav\r\n");
        base::CreateDir(Path("br\\a"));
        // The file holds just four bytes; the tests check the player's open and play log, not the
        // sound.
        Write("br\\a\\apple.wav", "RIFF");
    }
    // 50 ms steps until the model's measurement has ended.
    void EndOfModel() {
        // The guard caps the wait at 100 ticks (5 s), so a timer that never stops fails the ASSERT
        // instead of hanging the test.
        for (int guard = 0; guard < 100 && drill->Timer1->Enabled(); ++guard) host.Advance(50);
        ASSERT_FALSE(drill->Timer1->Enabled());
    }
    // Label4 after each of `ticks` ticks of 50 ms.
    std::vector<std::string> Counts(int ticks) {
        // One caption per tick, so Counts(n) returns exactly n strings and can be compared with a
        // Countdown of n values.
        std::vector<std::string> shown;
        for (int i = 0; i < ticks; ++i) {
            host.Advance(50);
            shown.push_back(drill->Label4->Caption());
        }
        return shown;
    }
    static std::vector<std::string> Countdown(const std::string& text, int from, int to) {
        std::vector<std::string> out;
        // Both ends are included: Countdown(t, 19, -10) yields 30 strings, t19 down to t-10.
        for (int n = from; n >= to; --n) out.push_back(text + base::IntToStr(n));
        return out;
    }
    // Which of "开始", "录放", "朗读" are enabled.
    std::vector<bool> Buttons() const {
        // The order here, next, record-and-play, recite, is the order of kReady and kBusy and of
        // every literal compared with Buttons().
        return {drill->BtwordNext1->Enabled(), drill->BtRecordword2->Enabled(), drill->BtwordRecite1->Enabled()};
    }
    std::string Shown() const { return base::Trim(drill->Label1->Caption()); }
    std::vector<std::string> PlayerLog(const std::string& name) const {
        std::vector<std::string> lines;
        for (const std::string& line : media::headless::Log())
            if (line.find(name) != std::string::npos) lines.push_back(line);
        return lines;
    }

    const std::vector<bool> kReady{true, true, true};
    const std::vector<bool> kBusy{false, false, false};
    TRecordForm1* drill = nullptr;
};

TEST_F(RecordDrill, TheButtonShowsTheDrillAtTheStartOfAPeriod) {
    Wordmemory->SetColor(ui::kBlack);
    WordIndex = 4;
    Open();
    EXPECT_EQ(drill->Parent(), Wordmemory->Panel1);
    EXPECT_TRUE(drill->Visible());
    EXPECT_EQ(Wordmemory->Color(), ui::kBlack);  // unchanged
    EXPECT_TRUE(Wordstoreroom1->Visible());  // under the drill, not closed
    // Opening resets WordIndex from 4 to -1, so the first "开始" starts from the first entry.
    EXPECT_EQ(WordIndex, -1);
    EXPECT_EQ(StudyEndTime, base::Time() + base::StrToTime("00:15:00"));
    EXPECT_EQ(drill->BtwordNext1->Caption(), "开始");
    EXPECT_EQ(Buttons(), (std::vector<bool>{true, true, false}));
    EXPECT_TRUE(drill->CheckBox1->Checked());
    EXPECT_FALSE(drill->Image1->Visible());
    EXPECT_EQ(drill->Image1->Picture().Width(), 163);

    // Its own colour cycle, on the phases the start-up set.
    host.Advance(1500);
    // 1500 ms of ticks must already have changed the three label colours from the drill's own
    // cycle.
    EXPECT_EQ(drill->Label1->Font().Color(), ui::Rgb(225, 25, 175));
    EXPECT_EQ(drill->Label2->Font().Color(), ui::Rgb(255, 100, 25));
    EXPECT_EQ(drill->Label3->Font().Color(), ui::Rgb(255, 175, 100));

    // Pressed again: the same drill, a new period.
    host.Advance(60000);
    Wordmemory->btrecordword->Click();
    // The same form object is reused, so the drill pointer held by the fixture stays valid.
    EXPECT_EQ(RecordForm1.Get(), drill);
    EXPECT_EQ(StudyEndTime, base::Time() + base::StrToTime("00:15:00"));
}

TEST_F(RecordDrill, TheThreeButtonsShowPicturesOfTheirOwnInTwoStates) {
    Open();
    ExpectGlyph(*drill->BtRecordword2, "GLYPH_RECPLAY", 2, 20);
    ExpectGlyph(*drill->BtwordNext1, "GLYPH_NEXTWORD", 2, 20);
    ExpectGlyph(*drill->BtwordRecite1, "GLYPH_RECITE", 2, 20);
    // Comparing state 0 of the glyphs shows each button carries its own picture, not one shared
    // image.
    EXPECT_NE(GlyphState(*drill->BtRecordword2, 0), GlyphState(*drill->BtwordNext1, 0));
    EXPECT_NE(GlyphState(*drill->BtwordNext1, 0), GlyphState(*drill->BtwordRecite1, 0));
    for (ui::SpeedButton* b : {drill->BtRecordword2, drill->BtwordNext1, drill->BtwordRecite1})
        EXPECT_TRUE(GlyphAndCaptionFit(*b)) << b->Caption();
}

// A picture that is missing or is no picture stops nothing: the show goes on to the start of the
// study period, so the first "开始" presents the first entry.
TEST_F(RecordDrill, WithoutAUsableMicrophonePictureTheDrillWorks) {
    for (bool missing : {true, false}) {
        SCOPED_TRACE(missing ? "missing" : "not a picture");
        // The two cases are a deleted file and a file whose bytes are not a bitmap; both must
        // leave Image1 empty without a message box.
        if (missing)
            base::RemoveFile(Path("microphone.bmp"));
        else
            Write("microphone.bmp", "BM?");
        // Closes the drill left by the first pass, so the second pass opens a new one and runs its
        // start-up again.
        if (RecordForm1 != nullptr) RecordForm1->Formclose1->Click();
        SetList(WordForm1->TcNewLearnlist, {"apple[5Apl]n. 苹果"});
        StudyMode = 1;
        StudyEndTime = 0;
        Open();
        EXPECT_TRUE(host.Boxes().empty());
        EXPECT_EQ(StudyEndTime, base::Time() + base::StrToTime("00:15:00"));
        EXPECT_EQ(WordIndex, -1);
        EXPECT_TRUE(drill->Timer4->Enabled());
        EXPECT_TRUE(drill->Image1->Picture().Empty());
        drill->BtwordNext1->Click();
        EXPECT_EQ(Shown(), "apple");
        EXPECT_TRUE(host.Boxes().empty());
        EndOfModel();
    }
}

TEST_F(RecordDrill, TheButtonStopsARunningBrowseAndClosesTheOtherScreens) {
    SetList(WordForm1->TcNewLearnlist, {"apple[5Apl]n. 苹果"});
    AppleSound();
    // Starting a browse with a playing sound shows that opening the drill stops its timers and
    // closes its player.
    Wordmemory->lookword->Click();
    host.Advance(10);
    ASSERT_TRUE(BrowseStarted);
    ASSERT_TRUE(media::headless::Playing(*Wordmemory->MediaPlayer1));
    Open();
    EXPECT_FALSE(BrowseStarted);
    EXPECT_FALSE(Wordmemory->Timer1->Enabled());
    EXPECT_FALSE(Wordmemory->Timer2->Enabled());
    EXPECT_FALSE(Wordmemory->MediaPlayer1->IsOpen());
    EXPECT_EQ(HeReadForm1, nullptr);  // freed once the click was handled
}

TEST_F(RecordDrill, ThePlayerOfAModelOf20TicksCountsTheRecordingDownTo10BelowZero) {
    // The padded first entry checks that surrounding spaces are trimmed before it is stored in
    // CurrentEntry and split into the three labels.
    SetList(WordForm1->TcNewLearnlist, {"  apple[5Apl]n. 苹果  ", "banana[bE5nB:nE]n. 香蕉"});
    StudyMode = 1;
    AppleSound();
    Open();
    drill->BtwordNext1->Click();
    EXPECT_EQ(drill->BtwordNext1->Caption(), "继续");
    EXPECT_EQ(WordIndex, 0);
    EXPECT_EQ(CurrentEntry, "apple[5Apl]n. 苹果");
    EXPECT_EQ(drill->Label1->Caption(), " apple");
    EXPECT_EQ(drill->Label2->Caption(), "  5Apl");
    EXPECT_EQ(drill->Label3->Caption(), " n. 苹果");
    EXPECT_EQ(Wordmemory->Lbtimecount->Caption(), "跟读速记时间余" + base::TimeToStr(base::StrToTime("00:15:00")));
    EXPECT_EQ(PlayerLog("MYRecordPlayer1"),
              (std::vector<std::string>{"Open MYRecordPlayer1 " + folder.Path() + "/br/a/apple.wav", "Play MYRecordPlayer1"}));
    EXPECT_TRUE(SpokenTexts().empty());
    EXPECT_EQ(Buttons(), kBusy);

    // 1000 ms is 20 ticks of 50 ms, so Label4 counts the model's length as 20 while it still
    // plays.
    host.Advance(1000);
    EXPECT_EQ(drill->Label4->Caption(), "播音长度： 20");
    media::headless::Finish(*drill->MYRecordPlayer1);
    EXPECT_FALSE(SoundPlaying);
    // The media log is cleared here, so PlayerLog below sees only the calls made for the recording
    // and its replay.
    media::headless::Reset();

    // The tick that finds the model ended starts the recording ("自动录放" is ticked).
    host.Advance(50);
    EXPECT_EQ(ModelTicks, 20);
    EXPECT_TRUE(HoldsTheHeaderOnly(Read("Temp.wav")));
    // The recording counts down from ModelTicks − 1 to −10: 30 ticks for a model of 20.
    EXPECT_EQ(Counts(30), Countdown("开始录音： ", 19, -10));
    EXPECT_EQ(drill->Label4->Font().Color(), ui::kRed);
    EXPECT_TRUE(drill->Image1->Visible());
    EXPECT_EQ(Buttons(), kBusy);
    EXPECT_TRUE(HoldsTheHeaderOnly(Read("Temp.wav")));

    // The closing tick saves 31 ticks of sound and plays them back.
    host.Advance(50);
    // The closing tick is the 31st since recording began, ModelTicks + 11 ticks, so 1550 ms of
    // sound is saved.
    ExpectRecording(Read("Temp.wav"), 31 * 50);
    EXPECT_FALSE(drill->Image1->Visible());
    const std::string temp = folder.Path() + "Temp.wav";
    EXPECT_EQ(PlayerLog("MYRecordPlayer2"),
              (std::vector<std::string>{"Open MYRecordPlayer2 " + temp, "Record MYRecordPlayer2",
                                        "Stop MYRecordPlayer2", "Save MYRecordPlayer2 " + temp, "Close MYRecordPlayer2",
                                        "Open MYRecordPlayer2 " + temp, "Play MYRecordPlayer2"}));
    EXPECT_TRUE(media::headless::Playing(*drill->MYRecordPlayer2));

    // The replay counts down as many ticks as the model lasted, 19 to 0.
    EXPECT_EQ(Counts(20), Countdown("听你的声音： ", 19, 0));
    EXPECT_EQ(drill->Label4->Font().Color(), ui::kBlack);
    EXPECT_EQ(Buttons(), kBusy);
    host.Advance(50);
    EXPECT_EQ(drill->Label4->Caption(), "请继续： ");
    EXPECT_EQ(drill->Label4->Font().Color(), ui::kBlack);
    EXPECT_EQ(Buttons(), kReady);
    EXPECT_FALSE(drill->Timer3->Enabled());
    // The buttons are enabled again while the replay is still playing.
    EXPECT_TRUE(media::headless::Playing(*drill->MYRecordPlayer2));  // the buttons come back first
}

TEST_F(RecordDrill, RecordBeforeAnyModelTakes11TicksThenTheRereadStops) {
    SetList(WordForm1->TcNewLearnlist, {"apple[5Apl]n. 苹果"});
    StudyMode = 1;
    Open();
    Write("Temp.wav", std::string(3000, 'x'));
    drill->BtRecordword2->Click();
    EXPECT_TRUE(HoldsTheHeaderOnly(Read("Temp.wav")));
    // With no model played, ModelTicks is 0 and the buttons only go busy at the first tick.
    EXPECT_EQ(Buttons(), (std::vector<bool>{true, true, false}));  // until the first tick
    // ModelTicks 0 gives a countdown of −1 to −10, and with the closing tick 11 ticks, 550 ms, are
    // recorded.
    EXPECT_EQ(Counts(10), Countdown("开始录音： ", -1, -10));
    host.Advance(50);
    ExpectRecording(Read("Temp.wav"), 11 * 50);
    // The replay ends at its first tick, in the recording's red.
    host.Advance(50);
    EXPECT_EQ(drill->Label4->Caption(), "请继续： ");
    // With ModelTicks 0, the replay countdown ends at its first tick, so Label4 keeps the
    // recording's red instead of turning black.
    EXPECT_EQ(drill->Label4->Font().Color(), ui::kRed);
    EXPECT_EQ(Buttons(), kReady);

    // WordIndex is still -1: the list has no item there.
    drill->BtwordRecite1->Click();
    // Reciting with WordIndex −1 finds no entry, which gives the end-of-study message and leaves
    // all three buttons off.
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"本次学习完毕   请休息几分钟！"}));
    EXPECT_EQ(WordIndex, -1);
    EXPECT_EQ(CurrentEntry, "");
    EXPECT_EQ(Buttons(), kBusy);
    host.Advance(5000);
    EXPECT_EQ(Buttons(), kBusy);  // stopped until closed
    EXPECT_TRUE(drill->Formclose1->Enabled());
}

TEST_F(RecordDrill, UntickedTheButtonsComeBackAfterASpokenModelAndNothingIsRecorded) {
    SetList(WordForm1->TcreviewCount1, {"apple[5Apl]n. 苹果"});
    StudyMode = 3;
    Open();
    drill->CheckBox1->SetChecked(false);
    drill->BtwordNext1->Click();
    // Mode 3 reads the review list, and with no sound index the headword is spoken instead.
    EXPECT_EQ(SpokenTexts(), (std::vector<std::string>{"apple"}));
    EXPECT_TRUE(SoundPlaying);
    EndOfModel();  // at the speech-end poll
    EXPECT_FALSE(SoundPlaying);
    EXPECT_GT(ModelTicks, 0);
    EXPECT_EQ(Buttons(), kReady);
    EXPECT_FALSE(drill->Timer2->Enabled());
    EXPECT_TRUE(PlayerLog("MYRecordPlayer2").empty());
    // Unticked, the drill never calls CreateWav or the recorder, so no Temp.wav appears.
    EXPECT_FALSE(Exists("Temp.wav"));
}

TEST_F(RecordDrill, AMissingSoundFileIsSpokenInstead) {
    SetList(WordForm1->TcNewLearnlist, {"apple[5Apl]n. 苹果"});
    StudyMode = 1;
    SetSoundIndex("apple=apple.wav\r\n");
    Open();
    drill->BtwordNext1->Click();
    EXPECT_EQ(SpokenTexts(), (std::vector<std::string>{"apple"}));
    // The index names apple.wav, but without the file the player is never opened and no message
    // box appears.
    EXPECT_EQ(PlayerLog("Open MYRecordPlayer1"), std::vector<std::string>{});
    EXPECT_TRUE(host.Boxes().empty());
}

TEST_F(RecordDrill, AFailingModelPlayerSpeaksTheHeadwordAndTheDrillGoesOn) {
    SetList(WordForm1->TcNewLearnlist, {"apple[5Apl]n. 苹果"});
    StudyMode = 1;
    AppleSound();
    Open();
    media::headless::FailNext(media::headless::CallKind::Open);
    drill->BtwordNext1->Click();
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"媒体设备初始化失败！"}));
    EXPECT_EQ(SpokenTexts(), (std::vector<std::string>{"apple"}));
    EXPECT_FALSE(drill->MYRecordPlayer1->IsOpen());
    EndOfModel();
    // The failed open shows a box, but the automatic recording still follows the spoken model.
    EXPECT_TRUE(drill->Timer2->Enabled());  // recording
}

TEST_F(RecordDrill, DeviceFailuresShowTheirMessages) {
    SetList(WordForm1->TcNewLearnlist, {"apple[5Apl]n. 苹果"});
    StudyMode = 1;
    Open();

    // Temp.wav cannot be created: no recording, ready.
    base::CreateDir(Path("Temp.wav"));
    drill->BtRecordword2->Click();
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"媒体设备初始化失败！"}));
    EXPECT_FALSE(drill->Timer2->Enabled());
    EXPECT_EQ(Buttons(), kReady);
    base::RemoveDir(Path("Temp.wav"));

    // The recording cannot start.
    host.ClearBoxes();
    media::headless::FailNext(media::headless::CallKind::Record);
    drill->BtRecordword2->Click();
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"媒体设备初始化失败！"}));
    EXPECT_FALSE(drill->Timer2->Enabled());

    // The save fails: the replay follows all the same, with what the file holds.
    host.ClearBoxes();
    drill->BtRecordword2->Click();
    // FailNext is armed after the click, so only the save at the closing tick fails; the recording
    // has already started.
    media::headless::FailNext(media::headless::CallKind::Save);
    host.Advance(11 * 50);
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"保存声音文件出错!"}));
    // After the failed save the file still holds the empty header, and that is what the replay
    // plays.
    EXPECT_TRUE(HoldsTheHeaderOnly(Read("Temp.wav")));
    EXPECT_TRUE(media::headless::Playing(*drill->MYRecordPlayer2));
    EXPECT_TRUE(drill->Timer3->Enabled());

    // The replay cannot play: the error box once, and the drill is ready.
    host.ClearBoxes();
    // One tick ends the replay left by the previous case, since ModelTicks is 0, so the next click
    // starts from ready.
    host.Advance(50);
    drill->BtRecordword2->Click();
    media::headless::FailNext(media::headless::CallKind::Play);
    host.Advance(11 * 50);
    EXPECT_EQ(host.Errors(), (std::vector<std::string>{media::headless::kDeviceFailedText}));
    EXPECT_FALSE(drill->Timer2->Enabled());
    EXPECT_FALSE(drill->Timer3->Enabled());
    EXPECT_EQ(Buttons(), kReady);
    host.Advance(500);
    // 500 ms more of ticks adds no box, so the failure is reported once.
    EXPECT_EQ(host.Boxes().size(), 1u);
}

struct StepCase {
    int mode;
    int count;
    // The numbers are parsed from the shown word after its 'x'; the last value of each case shows
    // the wrap back to 1.
    std::vector<int> shown;  // the entry numbers presented by "开始" and the presses of "继续"
};

TEST_F(RecordDrill, NextWalksTheWholeListAndWrapsWithoutChangingListsOrCounters) {
    const std::vector<StepCase> cases = {
        {1, 12, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 1}},  // no ten-entry window
        {2, 2, {1, 2, 1}},
        {3, 3, {1, 2, 3, 1}},
    };
    for (int mode = 1; mode <= 3; ++mode) {
        std::vector<std::string> entries;
        for (int i = 1; i <= cases[static_cast<size_t>(mode - 1)].count; ++i)
            entries.push_back("w" + base::IntToStr(mode) + "x" + base::IntToStr(i) + "[f]meaning");
        SetList(WordForm1->ListOf(mode), entries);
    }
    const auto lists = std::vector<std::vector<std::string>>{
        Items(WordForm1->TcNewLearnlist), Items(WordForm1->Tcalreadymastery1), Items(WordForm1->TcreviewCount1)};
    // Distinct counter values let the checks at the end show the drill changed none of them.
    MasteredCount = 7;
    ReviewCount = 8;
    NewLearnedCount = 9;
    for (const StepCase& c : cases) {
        SCOPED_TRACE(c.mode);
        StudyMode = c.mode;
        Open();
        drill->CheckBox1->SetChecked(false);
        std::vector<int> shown;
        for (size_t i = 0; i < c.shown.size(); ++i) {
            drill->BtwordNext1->Click();
            const std::string word = Shown();
            // StrToIntDef yields 0 when the parse fails, which can never match an expected number.
            shown.push_back(base::StrToIntDef(word.substr(word.find('x') + 1), 0));
            EndOfModel();
        }
        EXPECT_EQ(shown, c.shown);
        // "朗读" presents the same word again.
        const int index = WordIndex;
        drill->BtwordRecite1->Click();
        EXPECT_EQ(WordIndex, index);
        // After the wrap the current entry is the first one, so reciting shows x1 without moving
        // WordIndex.
        EXPECT_EQ(Shown(), "w" + base::IntToStr(c.mode) + "x1");
        EndOfModel();
        drill->Formclose1->Click();
        // Each mode opens a new drill, so the next case runs the start-up again.
        ASSERT_EQ(RecordForm1, nullptr);
    }
    EXPECT_EQ(Items(WordForm1->TcNewLearnlist), lists[0]);
    EXPECT_EQ(Items(WordForm1->Tcalreadymastery1), lists[1]);
    EXPECT_EQ(Items(WordForm1->TcreviewCount1), lists[2]);
    EXPECT_EQ(MasteredCount, 7);
    EXPECT_EQ(ReviewCount, 8);
    EXPECT_EQ(NewLearnedCount, 9);
    EXPECT_TRUE(host.Boxes().empty());
}

TEST_F(RecordDrill, AfterTheStudyPeriodTheWordStaysAndOnlyCloseIsLeft) {
    SetList(WordForm1->TcNewLearnlist, {"apple[5Apl]n. 苹果", "banana[bE5nB:nE]n. 香蕉"});
    StudyMode = 1;
    Open();
    drill->CheckBox1->SetChecked(false);
    drill->BtwordNext1->Click();
    EndOfModel();
    // 15 minutes and 1 second take the clock past StudyEndTime.
    host.Advance(15 * 60 * 1000 + 1000);
    drill->BtwordNext1->Click();
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"本次学习完毕   请休息几分钟！"}));
    EXPECT_EQ(Wordmemory->Lbtimecount->Caption(), "跟读速记时间余0:00:00");  // not the overdue time
    EXPECT_EQ(Shown(), "apple");
    // The next entry is taken into CurrentEntry even though the labels keep showing apple.
    EXPECT_EQ(CurrentEntry, "banana[bE5nB:nE]n. 香蕉");  // taken, not shown
    EXPECT_EQ(Buttons(), kBusy);
    EXPECT_TRUE(drill->Formclose1->Enabled());
    EXPECT_FALSE(drill->Timer1->Enabled());
}

struct ModeZeroCase {
    std::string entry;
    std::string shown;  // empty: the message
};

TEST_F(RecordDrill, ModeZeroPresentsTheEntryAnEarlierScreenLeft) {
    // An empty CurrentEntry in mode 0 leaves nothing to present and gives the end-of-study
    // message.
    for (const ModeZeroCase& c : std::vector<ModeZeroCase>{{"cat[kAt]n. 猫", " cat"}, {"", ""}}) {
        SCOPED_TRACE(c.entry);
        host.ClearBoxes();
        StudyMode = 0;
        CurrentEntry = c.entry;
        Open();
        drill->BtwordNext1->Click();
        if (c.shown.empty()) {
            EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"本次学习完毕   请休息几分钟！"}));
        } else {
            EXPECT_TRUE(host.Boxes().empty());
            EXPECT_EQ(drill->Label1->Caption(), c.shown);
            EXPECT_EQ(CurrentEntry, c.entry);
        }
        drill->Formclose1->Click();
    }
}

TEST_F(RecordDrill, ClosingDuringARecordingDropsItAndStopsEveryTimer) {
    SetList(WordForm1->TcNewLearnlist, {"apple[5Apl]n. 苹果"});
    StudyMode = 1;
    AppleSound();
    Open();
    drill->BtRecordword2->Click();
    // 200 ms is 4 ticks into an 11-tick recording, so the close comes while recording.
    host.Advance(200);
    drill->Formclose1->Click();
    EXPECT_EQ(RecordForm1, nullptr);
    // 5 s of ticks after the close must save nothing and show no box, so every timer stopped.
    host.Advance(5000);
    EXPECT_TRUE(HoldsTheHeaderOnly(Read("Temp.wav")));
    EXPECT_TRUE(host.Boxes().empty());
    EXPECT_EQ(media::headless::FindPlayer("MYRecordPlayer2"), nullptr);

    // Another screen closes the drill too.
    Open();
    // Opening again after a close must work, and the main screen's button must free the drill as
    // well.
    Wordmemory->SpeedButton12->Click();
    EXPECT_EQ(RecordForm1, nullptr);
}

}  // namespace
