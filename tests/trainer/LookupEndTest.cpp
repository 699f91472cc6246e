#include <gtest/gtest.h>

#include <optional>

#include "../base/TempFolder.h"
#include "base/FileStream.h"
#include "base/Files.h"
#include "media/headless/FakeMedia.h"
#include "trainer/StudyState.h"
#include "trainer/Tarvelo.h"
#include "trainer/WSelect1.h"
#include "trainer/WordSentence1.h"
#include "trainer/Wordmemory1.h"
#include "ui/Synchronize.h"
#include "ui/headless/Host.h"

namespace {

// The program ends while a worker waits to show its first card: the worker is let go, touches
// nothing of the program and goes no further (a worker is not waited for at the end).
TEST(LookupProgramEnd, AWaitingWorkerIsLetGoAndStops) {
    ResetStudyState();
    ResetWordSentenceState();
    media::headless::Reset();
    base_test::TempFolder folder;
    AppDirOverride = folder.Path();
    base::CreateDir(folder / "Worddata");
    base::WriteFileBytes(folder / "Worddata\\A.dst", "apple[5Apl]n.苹果\r\n");
    base::WriteFileBytes(folder / "Worddata\\sentence34085.txt", "an apple a day‖苹果\r\n");
    ui::headless::Host& host = ui::headless::Host::Get();
    {
        std::optional<ui::Application> app;
        app.emplace();
        CreateTarvelo(*app);
        AppDir = ProgramFolder();
        StudyMode = 0;
        Wordmemory->closelookword->Click();
        ASSERT_NE(WordSentenceForrm, nullptr);
        WordSentenceForrm->Edit1->SetText("apple");
        WordSentenceForrm->BiInput1->Click();
        host.WaitUntilPosted();
        EXPECT_EQ(WSelect::Running(), 1);
        app.reset();
    }
    WSelect::WaitUntilRunning(0);
    EXPECT_FALSE(ui::ApplicationRunning());
    EXPECT_TRUE(base::FileExists(folder / "2.htm"));
    EXPECT_FALSE(base::FileExists(folder / "1.htm"));
    EXPECT_TRUE(SearchBusy);
    ResetWordSentenceState();
    ResetStudyState();
}

}  // namespace
