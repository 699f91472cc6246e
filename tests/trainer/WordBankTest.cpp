/*
 * Tests the word-bank screen (Wordstoreroom1), which the start-up opens for a learner signing in
 * as new. The fixture lists two banks in Ebook.txt, makes the Worddata folder and signs Ann in;
 * Import puts a name in Edit1 and clicks gomywordbook, which copies Worddata\<name>.dst into
 * Ann1.bm, reloads the lists and hides the screen. Other tests check how names that leave the
 * folder or name a device are refused, how read-only and full-disk writes keep the old file, how
 * clearing works, and what happens on reopening.
 */
#include "TrainerTest.h"

#ifndef _WIN32
#include <csignal>
#include <sys/resource.h>
#endif

#include "trainer/Wordstoreroom.h"

namespace {

// Ann registers as a new learner, so the start-up opens the word-bank screen; Tom's lists are
// there too for the tests that reload.
class WordBank : public TrainerTest {
protected:
    void SetUp() override {
        Write("Ebook.txt", "初级词汇\r\n中级词汇\r\n");
        base::CreateDir(Path("Worddata"));
        SignInAs("Ann", Press::NewFriend);
        Start();
        ASSERT_NE(Wordstoreroom1, nullptr);
        screen = Wordstoreroom1;
        // Boxes from the start-up are dropped, so each test sees only the boxes its own steps
        // raise.
        host.ClearBoxes();
    }
    void WriteBank(const std::string& name, const std::string& bytes) { Write("Worddata\\" + name + ".dst", bytes); }
    void Import(const std::string& name) {
        screen->Edit1->SetText(name);
        screen->gomywordbook->Click();
    }
    std::vector<std::string> BoxTexts() const {
        std::vector<std::string> texts;
        for (const auto& box : host.Boxes()) texts.push_back(box.text);
        return texts;
    }

    TWordstoreroom1* screen = nullptr;
};

// Clicking a row, or moving the selection with the Up key, copies the row's text into Edit1.
TEST_F(WordBank, NewLearnersStartUpOpensTheScreenInTheClientPanelWithTheBankRows) {
    EXPECT_TRUE(screen->Visible());
    EXPECT_EQ(screen->Parent(), Wordmemory->Panel1);
    EXPECT_EQ(screen->ListBox1->Items().Items(), (std::vector<std::string>{"初级词汇", "中级词汇"}));
    EXPECT_EQ(screen->Edit1->Text(), "");

    screen->ListBox1->ClickItem(1);
    EXPECT_EQ(screen->Edit1->Text(), "中级词汇");
    screen->ListBox1->SetFocus();
    host.PressKey(ui::kKeyUp);  // the keyboard moves the selection too
    EXPECT_EQ(screen->Edit1->Text(), "初级词汇");
}

// Clicking row 0 fills Edit1, so the button imports 初级词汇; empty lines are dropped but the
// blank-only "  " is kept, and every line is written with CRLF.
TEST_F(WordBank, ImportCopiesTheNonEmptyLinesUnchangedReloadsAndHides) {
    // Entries added in this run: the reload drops them again.
    WordForm1->TcreviewCount1->Items().Add("late[leit]adj.晚的");
    ReviewCount = 1;
    WriteBank("初级词汇", "A[ei]n.甲\r\n\r\nB[bi:]n.乙\r\n  \r\n");
    screen->ListBox1->ClickItem(0);
    screen->gomywordbook->Click();

    EXPECT_EQ(ListFile("Ann", 1), "A[ei]n.甲\r\nB[bi:]n.乙\r\n  \r\n");
    EXPECT_EQ(Items(WordForm1->TcNewLearnlist), (std::vector<std::string>{"A[ei]n.甲", "B[bi:]n.乙", "  "}));
    EXPECT_TRUE(Items(WordForm1->TcreviewCount1).empty());
    EXPECT_EQ(Wordmemory->LBzhongCount->Caption(), "单词总数量3个");
    EXPECT_EQ(Wordmemory->LbreviewCount->Caption(), "需复习单词0个");
    EXPECT_EQ(StudyMode, 1);
    EXPECT_FALSE(screen->Visible());
    EXPECT_TRUE(host.Boxes().empty());

    // Shown again: the same object, the name kept, the rows read anew.
    Write("Ebook.txt", "高级词汇\r\n");
    // SpeedButton12 shows the same object again, with Edit1's name kept and the rows reread from
    // Ebook.txt.
    Wordmemory->SpeedButton12->Click();
    EXPECT_EQ(Wordstoreroom1.Get(), screen);
    EXPECT_TRUE(screen->Visible());
    EXPECT_EQ(screen->Edit1->Text(), "初级词汇");
    EXPECT_EQ(screen->ListBox1->Items().Items(), (std::vector<std::string>{"高级词汇"}));
}

TEST_F(WordBank, ImportReplacesTheListAndKeepsOtherLearnersFilesAlone) {
    Write("Ann\\Ann1.bm", "old[ould]adj.旧的\r\n");
    Write("Ann\\Ann2.bm", "M1\r\nM2\r\n");
    // Each lone LF or CR becomes CRLF, and the final line gets its break; the total of 5 is the
    // three imported lines plus Ann2.bm's two.
    WriteBank("mine", "X\nY\rZ");  // lone LF, lone CR, no final break
    Import("mine");  // not a row of Ebook.txt: imported all the same
    EXPECT_EQ(ListFile("Ann", 1), "X\r\nY\r\nZ\r\n");
    EXPECT_EQ(ListFile("Ann", 2), "M1\r\nM2\r\n");
    EXPECT_EQ(Wordmemory->LBzhongCount->Caption(), "单词总数量5个");
}

TEST_F(WordBank, AnEmptyBankGivesAnEmptyList) {
    Write("Ann\\Ann1.bm", "old\r\n");
    WriteBank("empty", "");
    Import("empty");
    EXPECT_EQ(ListFile("Ann", 1), "");
    EXPECT_TRUE(Items(WordForm1->TcNewLearnlist).empty());
    EXPECT_FALSE(screen->Visible());
}

// The missing file is first reported in a message box, then created from the bank, so the import
// still completes.
TEST_F(WordBank, ImportWhileTheListFileIsMissingWarnsThenCreatesIt) {
    base::RemoveFile(Path("Ann\\Ann1.bm"));
    WriteBank("b", "A\r\n");
    Import("b");
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"您的数据库文件不存在，\r\n   你可按”清空我的词库“恢复一个新词库"}));
    EXPECT_EQ(host.Boxes()[0].kind, ui::BoxKind::Message);
    EXPECT_EQ(ListFile("Ann", 1), "A\r\n");
    EXPECT_EQ(Items(WordForm1->TcNewLearnlist), (std::vector<std::string>{"A"}));
}

// The failed open reports one error, the only box raised; the list file and the in-memory list,
// with its added entry, stay as they were, since no reload happens.
TEST_F(WordBank, AMissingBankReachesTheErrorBoxAndChangesNothing) {
    Write("Ann\\Ann1.bm", "keep\r\n");
    WordForm1->TcNewLearnlist->Items().Add("added");
    Import("");  // looks for Worddata\.dst
    EXPECT_EQ(host.Errors().size(), 1u);
    EXPECT_EQ(host.Boxes().size(), 1u);
    EXPECT_EQ(ListFile("Ann", 1), "keep\r\n");
    EXPECT_EQ(Items(WordForm1->TcNewLearnlist), (std::vector<std::string>{"added"}));
    EXPECT_TRUE(screen->Visible());
}

// A name that would leave Worddata is refused before any file is opened.
class BankNames : public WordBank, public ::testing::WithParamInterface<const char*> {};

TEST_P(BankNames, LeavingTheBankFolderIsRefused) {
    // The outside file and sub\x exist, so the refusal comes from the name itself and not from a
    // missing file.
    Write("Ann\\Ann1.bm", "keep\r\n");
    Write("outside.dst", "evil\r\n");
    base::CreateDir(Path("Worddata\\sub"));
    WriteBank("sub\\x", "");
    Import(GetParam());
    ASSERT_EQ(host.Boxes().size(), 1u);
    EXPECT_EQ(host.Boxes()[0].kind, ui::BoxKind::Message);
    EXPECT_EQ(host.Boxes()[0].text, "词库名称不能含有 \\ / : 或 .. ，\r\n请在列表中选择一个词库。");
    EXPECT_EQ(ListFile("Ann", 1), "keep\r\n");
    EXPECT_TRUE(screen->Visible());
}

INSTANTIATE_TEST_SUITE_P(Table, BankNames,
                         ::testing::Values("..\\outside", "../outside", "sub\\x", "sub/x", "C:\\outside", "x:y", "..", "a..b"),
                         [](const auto& info) { return "Name" + std::to_string(info.index); });

// Windows opens the device, not a file: "NUL" would read as an empty bank and empty the list.
class DeviceBankNames : public WordBank, public ::testing::WithParamInterface<const char*> {};

// The match ignores letter case, a trailing blank or dot and an extension, so "con.txt" and "Prn."
// are refused too.
TEST_P(DeviceBankNames, AreRefusedAndNothingIsTouched) {
    Write("Ann\\Ann1.bm", "keep\r\n");
    WordForm1->TcNewLearnlist->Items().Add("added");
    Import(GetParam());
    ASSERT_EQ(host.Boxes().size(), 1u);
    EXPECT_EQ(host.Boxes()[0].kind, ui::BoxKind::Message);
    EXPECT_EQ(host.Boxes()[0].text, "词库名称不能含有 \\ / : 或 .. ，\r\n请在列表中选择一个词库。");
    EXPECT_EQ(ListFile("Ann", 1), "keep\r\n");
    EXPECT_EQ(Items(WordForm1->TcNewLearnlist), (std::vector<std::string>{"added"}));
    EXPECT_TRUE(screen->Visible());
}

INSTANTIATE_TEST_SUITE_P(Table, DeviceBankNames,
                         ::testing::Values("NUL", "nul", "AUX", "COM1", "NUL ", "con.txt", "Prn.", "lpt0", "CONIN$",
                                           "conout$"),
                         [](const auto& info) { return "Name" + std::to_string(info.index); });

// The error quotes the list file's path, and both its contents and its read-only attribute
// survive.
TEST_F(WordBank, AReadOnlyListFileIsNotReplaced) {
    Write("Ann\\Ann1.bm", "keep\r\n");
    ASSERT_TRUE(base::FileSetAttr(Path("Ann\\Ann1.bm"), base::faReadOnly));
    WriteBank("初级词汇", "A\r\n");
    Import("初级词汇");
    ASSERT_EQ(host.Errors().size(), 1u);
    EXPECT_NE(host.Errors()[0].find("\"" + Path("Ann\\Ann1.bm") + "\""), std::string::npos) << host.Errors()[0];
    EXPECT_EQ(ListFile("Ann", 1), "keep\r\n");
    EXPECT_NE(base::FileGetAttr(Path("Ann\\Ann1.bm")) & base::faReadOnly, 0);
    EXPECT_TRUE(screen->Visible());
}

#ifndef _WIN32
// A full disk, as the file-size limit makes it: writes past the limit fail.
TEST_F(WordBank, AFullDiskDuringTheImportKeepsTheOldListFile) {
    // The old list is written before the limit is lowered; the 20 entries are well over 64 bytes,
    // so the import's write fails.
    Write("Ann\\Ann1.bm", "keep\r\n");
    WordForm1->TcNewLearnlist->Items().Add("added");
    WriteBank("初级词汇", Entries("w", 20));
    screen->Edit1->SetText("初级词汇");
    rlimit old;
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    rlimit full = old;
    full.rlim_cur = 64;
    // SIGXFSZ is ignored so that writing past the limit fails with an error instead of ending the
    // process; both the limit and the handler are restored before any check.
    void (*old_handler)(int) = signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &full), 0);
    screen->gomywordbook->Click();
    setrlimit(RLIMIT_FSIZE, &old);
    signal(SIGXFSZ, old_handler);

    ASSERT_EQ(host.Errors().size(), 1u);
    EXPECT_NE(host.Errors()[0].find("\"" + Path("Ann\\Ann1.bm") + "\""), std::string::npos) << host.Errors()[0];
    EXPECT_EQ(ListFile("Ann", 1), "keep\r\n");
    // Besides the kept contents, no Ann1.bm.tmp may be left behind.
    EXPECT_FALSE(Exists("Ann\\Ann1.bm.tmp"));
    EXPECT_EQ(Items(WordForm1->TcNewLearnlist), (std::vector<std::string>{"added"}));
    EXPECT_TRUE(screen->Visible());
}
#endif

// A lead byte 0x81 followed by 0x5C is one double-byte character, so its second byte is no
// separator; a real backslash after that pair is refused, and the empty name counts as plain.
TEST(BankName, ATrailByteThatLooksLikeABackslashIsPartOfAChineseCharacter) {
    EXPECT_TRUE(IsPlainBankName(std::string("\x81\x5C") + "风"));
    EXPECT_TRUE(IsPlainBankName("初级 词汇.v2"));
    EXPECT_TRUE(IsPlainBankName(""));
    EXPECT_FALSE(IsPlainBankName(std::string("\x81\x5C\\") + "风"));
}

TEST_F(WordBank, ABankWithAChineseNameWhoseTrailByteIs5CImports) {
    const std::string name = std::string("\x81\x5C") + "风";
    WriteBank(name, "A\r\n");
    Import(name);
    EXPECT_TRUE(host.Boxes().empty());
    EXPECT_EQ(ListFile("Ann", 1), "A\r\n");
}

// Each click writes the same fixed contents to Ann\Ann.bm and leaves Ann1.bm empty, while the
// in-memory list, the three counter labels and the screen stay unchanged.
TEST_F(WordBank, ClearingWritesTheSameSixteenBytesEveryTimeAndChangesNothingElse) {
    WordForm1->TcNewLearnlist->Items().Add("A");
    const std::string labels = Wordmemory->LBalreadymastery->Caption() + Wordmemory->LbreviewCount->Caption() +
                               Wordmemory->LBzhongCount->Caption();
    for (int round = 0; round < 2; ++round) {
        screen->newMywordbook->Click();
        EXPECT_EQ(Read("Ann\\Ann.bm"), "0\r\n0\r\n0\r\n0\r\n10\r\n");
    }
    EXPECT_EQ(Items(WordForm1->TcNewLearnlist), (std::vector<std::string>{"A"}));
    EXPECT_EQ(ListFile("Ann", 1), "");
    EXPECT_EQ(Wordmemory->LBalreadymastery->Caption() + Wordmemory->LbreviewCount->Caption() +
                  Wordmemory->LBzhongCount->Caption(),
              labels);
    EXPECT_TRUE(screen->Visible());
    EXPECT_TRUE(host.Boxes().empty());
}

TEST_F(WordBank, CloseHidesWithoutFreeingAndAMissingBankListKeepsTheRows) {
    // Closing only hides the screen once posted messages run; Wordstoreroom1 still holds the same
    // object.
    screen->Formclose1->Click();
    host.RunPosted();
    EXPECT_FALSE(screen->Visible());
    ASSERT_EQ(Wordstoreroom1.Get(), screen);

    base::RemoveFile(Path("Ebook.txt"));
    // With Ebook.txt gone, reopening reports one error but still shows the screen with the rows it
    // already had.
    Wordmemory->SpeedButton12->Click();
    EXPECT_EQ(host.Errors().size(), 1u);
    EXPECT_TRUE(screen->Visible());
    EXPECT_EQ(screen->ListBox1->Items().Items(), (std::vector<std::string>{"初级词汇", "中级词汇"}));
}

}  // namespace
