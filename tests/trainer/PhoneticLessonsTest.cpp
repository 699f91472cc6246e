/*
 * Checks the phonetic lesson screen that the main window's SpeedButton1 opens. It covers the 48
 * symbol buttons and their layout, the overview and per-symbol pages written to 3.htm and shown in
 * YBWebBrowser1, the symbol sounds played through MediaPlayer1, and the record-and-play-back
 * button timed by yinbiaoTimer1. It also covers the errors from short lesson files and failing
 * devices. The fixture writes under yb48 the symbol, rule and letter-combination files, each with
 * a 49th line, and one small wav per symbol. Tests compare 3.htm byte for byte with pages built
 * here and follow the player through the headless media log.
 */
#include <map>

#include "Glyphs.h"
#include "StudyScreenTest.h"
#include "base/Gbk.h"
#include "base/Text.h"
#include "trainer/HeReadForm.h"
#include "trainer/yinbiaoForm.h"

namespace {

// Captions of symbols 1 to 48 in button order, so symbol k is kSymbols[k - 1]. For example,
// kSymbols[22] is "n" for symbol 23 and kSymbols[39] is "A" for symbol 40.
const std::vector<std::string> kSymbols = {"p", "b",  "t",  "d",  "k",  "g",  "f",  "v",  "W",  "T",  "s",  "z",
                                           "F", "V",  "tF", "dV", "tr", "dr", "ts", "dz", "h",  "m",  "n",  "N",
                                           "l", "r",  "w",  "j",  "i:", "E:", "a:", "C:", "u:", "i",  "E",  "Q",
                                           "C", "u",  "e",  "A",  "ei", "ai", "Ci", "Eu", "au", "iE", "ZE", "uE"};

// The overview page as the learner's browser receives it: GBK, one line, CR LF.
std::string OverviewPage() {
    // Written as UTF-8 source and converted to GBK with one CR LF added, because the screen writes
    // its pages in GBK.
    return base::Utf8ToGbk(
               u8R"(<HTML><HEAD> <meta http-equiv="Content-Type" content="text/html" charset="gb2312"><TITLE>Tarvelo</TITLE><STYLE type=text/css> td{font-family: "宋体" font-size: 14px} b{font-size: 18px}</style></HEAD><body bgcolor="#FFFADA">)"
               u8R"(&nbsp;&nbsp;长元音：&nbsp;&nbsp;<font face="DFPhonetic" ><b>i:,E:,a:,C:,u:</b></font></br>)"
               u8R"(&nbsp;&nbsp;短元音：&nbsp;&nbsp;<font face="DFPhonetic" color="Maroon"><b>e,A,E,Q,C,u:</b></font></br>)"
               u8R"(&nbsp;&nbsp;清辅音：&nbsp;&nbsp;<font face="DFPhonetic" color="#008000"><b>p,t,k,f,W,s,F,h,tF,ts,tr</b></font></br>)"
               u8R"(&nbsp;&nbsp;双元音: &nbsp;&nbsp;<font face="DFPhonetic" ><b>ei,ai,Ci,Eu,au,iE,ZE,uE</b></font></br>)"
               u8R"(&nbsp;&nbsp;浊辅音: &nbsp;&nbsp;<font face="DFPhonetic" color="Maroon"><b>dz,b,d,g,v,T,z,V,r</b></font></br>)"
               u8R"(&nbsp;&nbsp;半元音: &nbsp;&nbsp;<font face="DFPhonetic" color="#008000"><b>dV,dr,m,n,N,l,j,w</b></font></br>)"
               u8R"(</BODY></HTML>)") +
           "\r\n";
}

// The page of symbol 23 ("n") with the fixture's rule and combination lines.
std::string PageOf23() {
    return base::Utf8ToGbk(
               u8R"(<HTML><HEAD> <meta http-equiv="Content-Type" content="text/html" charset="gb2312"><TITLE>Tarvelo</TITLE><STYLE type=text/css> td{font-family: "宋体"; font-size: 16px}</style></HEAD><body bgcolor="#FFFADA"><table border=0 width=98%>)"
               u8R"(<tr><td><font face="DFPhonetic"  color="Maroon"><B>n&nbsp;&nbsp;浊辅音</B></font></td></tr>)"
               u8R"(<tr><td>&nbsp;&nbsp;&nbsp;&nbsp;<font face="DFPhonetic" >规则23</font></td></tr>)"
               u8R"(<tr><td><B><font color="Black">字母组合    组合23</B></font></td></tr>)"
               u8R"(</table></BODY></HTML>)") +
           "\r\n";
}

// Ends every line, the last one included, with CR LF.
std::string Lines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
}

// Reads four bytes at offset `at` as a little-endian unsigned value. The loop runs from the
// highest byte down, so b[at + 3] ends up most significant.
std::uint32_t Le32(const std::string& b, size_t at) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b[at + static_cast<size_t>(i)]);
    return v;
}

// Ann signed in; the program folder holds the three lesson files (each with a 49th line that the
// screen must not use) and the 48 symbol sounds.
class PhoneticLessons : public StudyScreenTest {
protected:
    // RecordTicks is reset before the base set-up, so a count left by an earlier test cannot carry
    // over.
    void SetUp() override {
        RecordTicks = 0;
        StudyScreenTest::SetUp();
        base::CreateDir(Path("yb48"));
        std::vector<std::string> rules, combos;
        for (int k = 1; k <= 48; ++k) {
            rules.push_back("规则" + base::IntToStr(k));
            combos.push_back("组合" + base::IntToStr(k));
            Write("yb48\\yb48_" + base::IntToStr(k) + ".wav", "RIFF");
        }
        // Index 4 is symbol 5's rule.
        rules[4] = "<b>规则5</b>";  // markup goes in as it stands
        WriteLessons(kSymbols, rules, combos);
    }
    // The vectors are taken by value, so the caller's copies stay as they were.
    void WriteLessons(std::vector<std::string> symbols, std::vector<std::string> rules, std::vector<std::string> combos,
                      bool extraLine = true) {
        // By default each file gets a 49th line that the screen must ignore. Passing false writes
        // exactly the lines given, as the short-file test needs.
        if (extraLine)
            for (auto* lines : {&symbols, &rules, &combos}) lines->push_back("unused");
        Write("yb48\\yinbiao.txt", Lines(symbols));
        Write("yb48\\发音规则.txt", Lines(rules));
        Write("yb48\\字母组合.txt", Lines(combos));
    }
    // The click creates yinbiaoForm1, and the ASSERT ends the test if it does not exist.
    void Open() {
        Wordmemory->SpeedButton1->Click();
        ASSERT_NE(yinbiaoForm1, nullptr);
        lessons = yinbiaoForm1;
    }
    // The symbol buttons, by number.
    std::map<int, ui::SpeedButton*> SymbolButtons() const {
        // Keyed by Tag. Controls that are not speed buttons, and buttons with a Tag of 0 or less,
        // are left out.
        std::map<int, ui::SpeedButton*> buttons;
        for (ui::Control* c : lessons->yinbaioPanel1->Controls())
            if (auto* b = dynamic_cast<ui::SpeedButton*>(c); b != nullptr && b->Tag() > 0) buttons[b->Tag()] = b;
        return buttons;
    }
    // at() throws when no button has that tag, which fails the test.
    void ClickSymbol(int k) { SymbolButtons().at(k)->Click(); }
    // The full path, as the media log records it.
    std::string SymbolSound(int k) const { return folder.Path() + "yb48\\yb48_" + base::IntToStr(k) + ".wav"; }
    // Keeps only the log lines about MediaPlayer1.
    std::vector<std::string> PlayerLog() const {
        std::vector<std::string> lines;
        for (const std::string& line : media::headless::Log())
            if (line.find("MediaPlayer1") != std::string::npos) lines.push_back(line);
        return lines;
    }
    // Every file of the program folder and of yb48 with its bytes.
    std::map<std::string, std::string> Files() const {
        // A snapshot of names and bytes. Comparing two snapshots shows whether a step wrote
        // anything besides the files it should.
        std::map<std::string, std::string> files;
        for (const std::string& dir : {std::string(), std::string("yb48\\")})
            for (const base::FoundFile& f : base::ListFolder(Path(dir + "*.*"), 0))
                files[dir + f.name] = Read(dir + f.name);
        return files;
    }

    TyinbiaoForm1* lessons = nullptr;
};

// Starts a browse and sets study state, then opens the lessons. Opening must stop the browse and
// its Timer2, close the player, free HeReadForm1, colour the window and place the screen in Panel1
// with the overview page, while leaving StudyMode, WordIndex, CurrentEntry and StudyEndTime
// untouched.
TEST_F(PhoneticLessons, TheButtonShowsTheLessonsWithTheOverviewPage) {
    SetList(WordForm1->TcNewLearnlist, {"apple[5Apl]n. 苹果"});
    Wordmemory->lookword->Click();
    host.Advance(10);
    ASSERT_TRUE(BrowseStarted);
    StudyMode = 1;
    WordIndex = 3;
    CurrentEntry = "x";
    const base::DateTime end = StudyEndTime;
    // StudyEndTime was copied before this call so it can be compared after it.
    Open();
    EXPECT_FALSE(BrowseStarted);
    EXPECT_FALSE(Wordmemory->Timer2->Enabled());
    EXPECT_FALSE(Wordmemory->MediaPlayer1->IsOpen());
    EXPECT_EQ(HeReadForm1, nullptr);
    EXPECT_EQ(Wordmemory->Color(), static_cast<ui::Color>(0xFFEEEE));
    EXPECT_EQ(lessons->Parent(), Wordmemory->Panel1);
    EXPECT_EQ(Read("3.htm"), OverviewPage());
    EXPECT_EQ(lessons->YBWebBrowser1->LocationURL(), AppDir + "3.htm");
    EXPECT_EQ(lessons->YBWebBrowser1->Document().title, "Tarvelo");
    EXPECT_FALSE(lessons->YBWebBrowser1->Document().blocks.empty());
    // No study state changes.
    EXPECT_EQ(StudyMode, 1);
    EXPECT_EQ(WordIndex, 3);
    EXPECT_EQ(CurrentEntry, "x");
    EXPECT_EQ(StudyEndTime, end);

    std::vector<std::string> captions;
    for (const auto& [k, button] : SymbolButtons()) captions.push_back(button->Caption());
    EXPECT_EQ(captions, kSymbols);
    // The browser fills the bottom of the panel, inside its one-pixel bevel.
    EXPECT_EQ(lessons->YBWebBrowser1->BoundsRect(), (ui::Rect{1, 252, 579, 407}));

    // Pressed again: the same screen, no second set of buttons.
    Wordmemory->SpeedButton1->Click();
    // A second press reuses the open screen and creates no second set of buttons. The panel holds
    // the 48 symbols plus 3 other controls.
    EXPECT_EQ(yinbiaoForm1.Get(), lessons);
    EXPECT_EQ(SymbolButtons().size(), 48u);
    EXPECT_EQ(lessons->yinbaioPanel1->ControlCount(), 48 + 3);
}

// The record button has no caption, only a microphone glyph that must fit.
TEST_F(PhoneticLessons, TheRecordButtonShowsAMicrophone) {
    Open();
    EXPECT_EQ(lessons->SpeedButton1->Caption(), "");
    ExpectGlyph(*lessons->SpeedButton1, "GLYPH_MICROPHONE", 1, 32);
    EXPECT_TRUE(GlyphAndCaptionFit(*lessons->SpeedButton1));
}

struct PlaceCase {
    int k, left, top;
};

// Each button is 50 pixels square, at left 28 + 52 × column and top 1 + 50 × row, counting from 0.
// Symbol 23 is row 2, column 2, so it sits at 132, 101.
TEST_F(PhoneticLessons, SymbolButtonsStandInFourRowsOfTenAndOneOfEight) {
    Open();
    const auto buttons = SymbolButtons();
    for (const PlaceCase& c : std::vector<PlaceCase>{
             {1, 28, 1}, {10, 496, 1}, {11, 28, 51}, {23, 132, 101}, {40, 496, 151}, {41, 28, 201}, {48, 392, 201}}) {
        SCOPED_TRACE(c.k);
        ui::SpeedButton* b = buttons.at(c.k);
        EXPECT_EQ(b->BoundsRect(), (ui::Rect{c.left, c.top, c.left + 50, c.top + 50}));
        EXPECT_EQ(b->Font().Name(), "DFPhonetic");
        EXPECT_EQ(b->Font().Size(), 30);
        EXPECT_EQ(b->Font().Color(), static_cast<ui::Color>(32768));
        EXPECT_TRUE(b->Flat());
    }
    EXPECT_EQ(lessons->SpeedButton1->BoundsRect(), (ui::Rect{421, 201, 471, 251}));
    EXPECT_EQ(lessons->closefrom1->BoundsRect(), (ui::Rect{473, 201, 523, 251}));
}

// Categories come from a table and not from odd or even numbers. Symbols 23 to 26 are voiced,
// although 23 and 25 are odd.
TEST(SymbolCategories, FollowTheTableNotTheParity) {
    // Has 49 slots, so symbol k is index k and slot 0 is never used.
    std::vector<std::string> expected(49);
    for (int k : {1, 3, 5, 7, 9, 11, 13, 15, 17, 19, 21}) expected[static_cast<size_t>(k)] = "清辅音";
    for (int k : {2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22, 23, 24, 25, 26}) expected[static_cast<size_t>(k)] = "浊辅音";
    for (int k : {27, 28}) expected[static_cast<size_t>(k)] = "半元音(或浊辅音)";
    for (int k = 29; k <= 33; ++k) expected[static_cast<size_t>(k)] = "长元音";
    for (int k = 34; k <= 40; ++k) expected[static_cast<size_t>(k)] = "短元音";
    for (int k = 41; k <= 48; ++k) expected[static_cast<size_t>(k)] = "双元音";
    for (int k = 1; k <= 48; ++k) EXPECT_EQ(SymbolCategory(k), expected[static_cast<size_t>(k)]) << k;
}

// A click opens and plays the symbol's own wav, then writes and shows that symbol's page.
TEST_F(PhoneticLessons, AClickPlaysTheSymbolAndShowsItsPage) {
    Open();
    media::headless::Reset();
    ClickSymbol(23);
    EXPECT_EQ(PlayerLog(), (std::vector<std::string>{"Open MediaPlayer1 " + SymbolSound(23), "Play MediaPlayer1"}));
    EXPECT_EQ(Read("3.htm"), PageOf23());
    EXPECT_EQ(lessons->YBWebBrowser1->LocationURL(), AppDir + "3.htm");
    ASSERT_EQ(lessons->YBWebBrowser1->Document().blocks.size(), 1u);
    EXPECT_EQ(lessons->YBWebBrowser1->Document().blocks[0].table.rows.size(), 3u);

    // Again: the sound from the start, the same page.
    ClickSymbol(23);
    // Clicking the same symbol again closes the player first, so the sound restarts from the
    // beginning.
    EXPECT_EQ(PlayerLog(), (std::vector<std::string>{"Open MediaPlayer1 " + SymbolSound(23), "Play MediaPlayer1",
                                                     "Close MediaPlayer1", "Open MediaPlayer1 " + SymbolSound(23),
                                                     "Play MediaPlayer1"}));
    EXPECT_EQ(Read("3.htm"), PageOf23());

    // Symbols 27 and 28 (w, j) carry the two-part semivowel category in their heading.
    for (int k : {27, 28}) {
        ClickSymbol(k);
        EXPECT_NE(Read("3.htm").find("<B>" + kSymbols[static_cast<size_t>(k - 1)] + "&nbsp;&nbsp;半元音(或浊辅音)</B>"),
                  std::string::npos);
    }
    // Symbol 5's rule goes into the page with its <b> markup as written, not escaped.
    ClickSymbol(5);
    EXPECT_NE(Read("3.htm").find("<font face=\"DFPhonetic\" ><b>规则5</b></font>"), std::string::npos);
    EXPECT_TRUE(host.Boxes().empty());
}

// Recording starts by cutting Temp.wav down to a 44-byte header that gives 44100 as the rate and 0
// as the data size. The 9000 bytes written first show that the file is replaced, not appended to.
TEST_F(PhoneticLessons, ARecordingSpans82TicksAndIsPlayedBack) {
    Open();
    ClickSymbol(1);
    Write("Temp.wav", std::string(9000, 'x'));
    media::headless::Reset();
    lessons->SpeedButton1->Click();
    // Offsets 24 and 40 are the sample rate and data size fields of the standard WAV header.
    const std::string header = Read("Temp.wav");
    ASSERT_EQ(header.size(), 44u);
    EXPECT_EQ(Le32(header, 24), 44100u);
    EXPECT_EQ(Le32(header, 40), 0u);

    host.Advance(810);  // 81 counting ticks
    EXPECT_EQ(RecordTicks, 81);
    EXPECT_EQ(Read("Temp.wav"), header);
    EXPECT_TRUE(lessons->SpeedButton1->Enabled());
    // The 82nd tick, at 820 ms, stops the recording, saves it and plays it back, so the file now
    // holds the recorded data.
    host.Advance(10);
    const std::string wav = Read("Temp.wav");
    // 820 ms at 176400 bytes per second: 820 × 176400 / 1000 = 144648 bytes. The RIFF size at
    // offset 4 is then 36 + 144648 = 144684.
    const std::uint32_t data = 820 * 176400 / 1000;
    ASSERT_EQ(wav.size(), 44 + data);
    // Bytes 8 to 39, from the format fields up to the data size, match the first header, and only
    // the two size fields change.
    EXPECT_EQ(wav.substr(8, 32), header.substr(8, 32));
    EXPECT_EQ(Le32(wav, 4), 36 + data);
    EXPECT_EQ(Le32(wav, 40), data);
    const std::string temp = folder.Path() + "Temp.wav";
    EXPECT_EQ(PlayerLog(), (std::vector<std::string>{"Close MediaPlayer1", "Open MediaPlayer1 " + temp, "Record MediaPlayer1",
                                                     "Stop MediaPlayer1", "Save MediaPlayer1 " + temp, "Close MediaPlayer1",
                                                     "Open MediaPlayer1 " + temp, "Play MediaPlayer1"}));
    EXPECT_EQ(RecordTicks, 0);
    EXPECT_FALSE(lessons->yinbiaoTimer1->Enabled());

    // A second press during a recording starts it again with a fresh header and the count from 0.
    lessons->SpeedButton1->Click();
    // A press 500 ms into a recording writes a fresh header and starts the count from 0. The file
    // still holds only the header 810 ms later and is full at 820 ms.
    host.Advance(500);
    lessons->SpeedButton1->Click();
    EXPECT_EQ(Read("Temp.wav"), header);
    host.Advance(810);
    EXPECT_EQ(Read("Temp.wav"), header);
    host.Advance(10);
    EXPECT_EQ(Read("Temp.wav").size(), 44 + data);
    EXPECT_TRUE(host.Boxes().empty());
}

// Clicking a symbol 300 ms into a recording stops the timer, resets the count and saves nothing.
// The symbol's sound is still playing.
TEST_F(PhoneticLessons, ASymbolClickedDuringARecordingDropsIt) {
    Open();
    lessons->SpeedButton1->Click();
    // The snapshot is taken after the record click, so Temp.wav is already the bare header in it.
    const auto before = Files();
    host.Advance(300);
    ClickSymbol(5);
    host.Advance(2000);
    EXPECT_FALSE(lessons->yinbiaoTimer1->Enabled());
    EXPECT_EQ(RecordTicks, 0);
    // The symbol plays on; only the page changed.
    EXPECT_TRUE(media::headless::Playing(*lessons->MediaPlayer1));
    EXPECT_EQ(lessons->MediaPlayer1->FileName(), SymbolSound(5));
    // Only 3.htm may differ, so it is set back to its earlier bytes before the two maps are
    // compared whole.
    auto after = Files();
    EXPECT_NE(after["3.htm"], before.at("3.htm"));
    after["3.htm"] = before.at("3.htm");
    EXPECT_EQ(after, before);
    EXPECT_TRUE(host.Boxes().empty());
}

// Starts with lesson files of 40 symbols, 47 rules and 48 combinations and no extra lines. Opening
// the screen raises one error and writes no 3.htm, yet at least 40 buttons exist and the 40th has
// caption "A". Closing the screen frees it.
TEST_F(PhoneticLessons, ShortLessonFilesEndTheShowOrTheClickWithTheErrorBox) {
    std::vector<std::string> rules(47, "rule"), combos(48, "combo");
    WriteLessons(std::vector<std::string>(kSymbols.begin(), kSymbols.begin() + 40), rules, combos, false);
    Open();
    EXPECT_EQ(host.Errors().size(), 1u);
    EXPECT_FALSE(Exists("3.htm"));
    const auto buttons = SymbolButtons();
    ASSERT_GE(buttons.size(), 40u);
    EXPECT_EQ(buttons.at(40)->Caption(), "A");
    lessons->closefrom1->Click();
    ASSERT_EQ(yinbiaoForm1, nullptr);

    // All 48 symbols, 47 rules: the show works, a click on 48 sounds and then fails.
    host.ClearBoxes();
    // Now all 48 symbols are present with 47 rules, and the screen opens without a box.
    WriteLessons(kSymbols, rules, combos, false);
    Open();
    EXPECT_TRUE(host.Boxes().empty());
    media::headless::Reset();
    // Symbol 48 has no rule line. Its sound plays, then one error follows and 3.htm keeps the
    // overview.
    ClickSymbol(48);
    EXPECT_EQ(PlayerLog(), (std::vector<std::string>{"Open MediaPlayer1 " + SymbolSound(48), "Play MediaPlayer1"}));
    EXPECT_EQ(host.Errors().size(), 1u);
    EXPECT_EQ(Read("3.htm"), OverviewPage());
    // Symbol 47 has a rule line, so its page is written and no further error appears.
    ClickSymbol(47);
    EXPECT_EQ(host.Errors().size(), 1u);
    EXPECT_NE(Read("3.htm"), OverviewPage());
}

// A failing Record shows the device message and leaves the timer off.
TEST_F(PhoneticLessons, DeviceFailuresShowTheirMessages) {
    Open();
    media::headless::FailNext(media::headless::CallKind::Record);
    lessons->SpeedButton1->Click();
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"媒体设备初始化失败！"}));
    EXPECT_FALSE(lessons->yinbiaoTimer1->Enabled());

    // The save fails: the playback follows with what the file holds.
    host.ClearBoxes();
    // When the save fails after the full 820 ms, its message is shown. Temp.wav stays the 44-byte
    // header, and the play-back still runs on it.
    lessons->SpeedButton1->Click();
    media::headless::FailNext(media::headless::CallKind::Save);
    host.Advance(820);
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"保存声音文件出错!"}));
    EXPECT_EQ(Read("Temp.wav").size(), 44u);
    EXPECT_TRUE(media::headless::Playing(*lessons->MediaPlayer1));
    EXPECT_FALSE(lessons->yinbiaoTimer1->Enabled());

    // A missing symbol sound: the error box, no page for it.
    host.ClearBoxes();
    // With symbol 7's wav deleted, the click raises one error and the page stays the overview.
    base::RemoveFile(Path("yb48\\yb48_7.wav"));
    ClickSymbol(7);
    EXPECT_EQ(host.Errors().size(), 1u);
    EXPECT_EQ(Read("3.htm"), OverviewPage());
}

// Closing the screen 300 ms into a recording frees it. The remaining time brings no save, so
// Temp.wav stays a bare header, and no box appears.
TEST_F(PhoneticLessons, ByeByeFreesTheScreenAndDropsARecording) {
    Open();
    lessons->SpeedButton1->Click();
    host.Advance(300);
    lessons->closefrom1->Click();
    EXPECT_EQ(yinbiaoForm1, nullptr);
    host.Advance(2000);
    EXPECT_EQ(Read("Temp.wav").size(), 44u);
    EXPECT_TRUE(host.Boxes().empty());
}

}  // namespace
