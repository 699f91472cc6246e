/*
 * Checks IniFile against a file on disk. Each test writes the file, reads it with section and key
 * names trimmed and matched without case, then writes through WriteString, WriteInteger or
 * DeleteKey and compares the file's bytes. A write changes only the affected line, or appends a
 * line or a section, and leaves comments, blank lines, line ends and spacing elsewhere as they
 * were. A missing file reads as empty and is created by the first write. GBK names are compared
 * byte for byte, so trail bytes that look like ASCII are neither case-folded nor taken as
 * brackets.
 */
#include <gtest/gtest.h>

#include "TempFolder.h"
#include "base/Error.h"
#include "base/FileStream.h"
#include "base/Files.h"
#include "base/IniFile.h"

namespace {

// Two sections, a comment, a blank line, odd case and blanks around "=", GBK keys and values.
const std::string kFixture =
    "; install record\r\n"
    "[UserEnregister]\r\n"
    "RPath=C:\\Program Files\\Sarnolet\r\n"
    "Tdesktop = C:\\桌面\\Tarvelo.lnk \r\n"
    ";OPLink=commented out\r\n"
    "\r\n"
    " [ MyWav ] \r\n"
    "word=word.wav\r\n"
    "学习=xue xi.wav\r\n"
    "癮=trail a\r\n"
    "empty=\r\n";

class IniFileTest : public testing::Test {
protected:
    // Each test starts from a fresh copy of kFixture, so one test's writes never reach another.
    void SetUp() override { base::WriteFileBytes(path_, kFixture); }
    std::string Bytes() const { return base::ReadFileBytes(path_); }

    base_test::TempFolder dir_;
    // path_ is built from dir_, so dir_ must be declared first, because members are initialised in
    // declaration order.
    std::string path_ = dir_ / "UEnregister.ini";
};

TEST_F(IniFileTest, ReadsValuesByNamesWithoutCase) {
    // Section and key lookups ignore ASCII case, but case folding must skip the second byte of a
    // GBK character, or 癮 and 癆 would match.
    base::IniFile ini(path_);
    struct Case {
        const char* section;
        const char* key;
        const char* value;
    };
    const Case cases[] = {
        {"UserEnregister", "RPath", "C:\\Program Files\\Sarnolet"},
        {"USERENREGISTER", "rpath", "C:\\Program Files\\Sarnolet"},
        {"UserEnregister", "Tdesktop", "C:\\桌面\\Tarvelo.lnk"},  // blanks at the ends dropped
        {"Mywav", "WORD", "word.wav"},
        {"mywav", "学习", "xue xi.wav"},
        {"Mywav", "癮", "trail a"},
        {"Mywav", "癆", "(none)"},  // B0 41 is not B0 61 with another case
        {"Mywav", "empty", ""},
        {"UserEnregister", "OPLink", "(none)"},  // only in a comment
        {"UserEnregister", "word", "(none)"},    // in the other section
        {"Nowhere", "RPath", "(none)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.section) + "/" + c.key);
        EXPECT_EQ(ini.ReadString(c.section, c.key, "(none)"), c.value);
    }
    EXPECT_TRUE(ini.SectionExists("mywav"));
    EXPECT_FALSE(ini.SectionExists("OPLink"));
    // ReadSection lists the keys in file order, spelled as in the file, and the header " [ MyWav ]
    // " is found by its trimmed name.
    EXPECT_EQ(ini.ReadSection("MYWAV"), (std::vector<std::string>{"word", "学习", "癮", "empty"}));
}

TEST_F(IniFileTest, ReplacingAValueKeepsTheRestOfTheFile) {
    base::IniFile ini(path_);
    // The line keeps its own key spelling and the text up to "=", including the blank before it,
    // and everything after "=" is replaced. So "Tdesktop = C:\桌面\Tarvelo.lnk " becomes "Tdesktop
    // =D:\新\Tarvelo.lnk".
    ini.WriteString("userenregister", "TDESKTOP", "D:\\新\\Tarvelo.lnk");
    std::string expected = kFixture;
    expected.replace(expected.find("Tdesktop = C:\\桌面\\Tarvelo.lnk "), std::string("Tdesktop = C:\\桌面\\Tarvelo.lnk ").size(),
                     "Tdesktop =D:\\新\\Tarvelo.lnk");
    EXPECT_EQ(Bytes(), expected);
    EXPECT_EQ(ini.ReadString("UserEnregister", "Tdesktop", ""), "D:\\新\\Tarvelo.lnk");
}

TEST_F(IniFileTest, ANewKeyGoesToTheEndOfItsSection) {
    base::IniFile ini(path_);
    ini.WriteString("UserEnregister", "OPLink", "C:\\Programs\\Pelvanto系列");
    std::string expected = kFixture;
    // The new key goes after the section's last line, the comment line included, and before the
    // blank line that separates it from MyWav; find(...) + 2 points just past that comment line's
    // break.
    expected.insert(expected.find("\r\n\r\n [ MyWav ]") + 2, "OPLink=C:\\Programs\\Pelvanto系列\r\n");
    EXPECT_EQ(Bytes(), expected);

    ini.WriteString("MYWAV", "new", "n.wav");
    // In the last section, a new key is simply appended at the end of the file.
    EXPECT_EQ(Bytes(), expected + "new=n.wav\r\n");
}

TEST_F(IniFileTest, ANewSectionGoesToTheEndOfTheFile) {
    base::IniFile ini(path_);
    ini.WriteString("新节", "键", "值");
    // A new section goes after the last byte as a "[name]" line and a key line, each ending in
    // CRLF, with no blank line before it.
    EXPECT_EQ(Bytes(), kFixture + "[新节]\r\n键=值\r\n");
    EXPECT_EQ(ini.ReadString("新节", "键", ""), "值");
}

TEST_F(IniFileTest, ValuesComeBackExactlyAsWritten) {
    base::IniFile ini(path_);
    const std::string values[] = {
        "C:\\Program Files\\Sarnolet",
        "a  =  b ; not a comment [x]",
        "\"half",
        "'mixed\"",
        "\"two\" \"pairs\"x",
        "癮昞昜昡",
        "",
        "x=y=z",
    };
    for (const std::string& v : values) {
        SCOPED_TRACE(v);
        // Each value overwrites the same key and reads back unchanged: "=", ";", brackets,
        // unmatched or non-enclosing quotes and GBK trail bytes are all kept as data.
        ini.WriteString("UserEnregister", "RPath", v);
        EXPECT_EQ(ini.ReadString("userenregister", "rpath", "(none)"), v);
    }
    // Blanks at the ends of a value are not kept, as with the profile functions.
    ini.WriteString("UserEnregister", "RPath", "  padded  ");
    // Only the outer blanks are dropped, so "  padded  " reads back as "padded".
    EXPECT_EQ(ini.ReadString("UserEnregister", "RPath", ""), "padded");
}

TEST_F(IniFileTest, NamesAreMatchedTrimmedAndOnePairOfQuotesLeavesAValue) {
    // The appended section tests quoting: one pair of double or single quotes around a whole value
    // is stripped, after the blanks around it are trimmed.
    base::WriteFileBytes(path_, kFixture +
                                    "[Quotes]\r\n"
                                    "q2=\"q2.wav\"\r\n"
                                    "q1 = 'q1.wav' \r\n"
                                    "qq=\"\"x\"\"\r\n"
                                    "one=\"\r\n"
                                    "pair=\"\"\r\n"
                                    "gbk=\"学习\"\r\n");
    base::IniFile ini(path_);
    struct Case {
        const char* section;
        const char* key;
        const char* value;
    };
    const Case cases[] = {
        {"Mywav", "word ", "word.wav"},
        {"Mywav", " WORD", "word.wav"},
        {"Mywav", "\tword\r\n", "word.wav"},
        {" mywav ", "学习 ", "xue xi.wav"},
        {"UserEnregister ", " Tdesktop", "C:\\桌面\\Tarvelo.lnk"},
        {"Quotes", "q2", "q2.wav"},
        {"Quotes", "q1", "q1.wav"},
        {"Quotes", "qq", "\"x\""},  // one pair only
        {"Quotes", "one", "\""},     // a lone quote stays
        {"Quotes", "pair", ""},
        {"Quotes", "gbk", "学习"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.section) + "/" + c.key);
        EXPECT_EQ(ini.ReadString(c.section, c.key, "(none)"), c.value);
        // ValueExists applies the same trimming and case rules as ReadString.
        EXPECT_TRUE(ini.ValueExists(c.section, c.key));
    }
    // A value written with quotes reads back without them, as from the profile functions.
    ini.WriteString("Quotes", "w", "\"quoted\"");
    // Quotes around a written value do not survive a read, because the read strips one enclosing
    // pair.
    EXPECT_EQ(ini.ReadString("Quotes", "w", ""), "quoted");

    // Names written with blanks around them land trimmed and are found again.
    ini.WriteString(" Mywav ", " word ", "w2.wav");
    EXPECT_EQ(ini.ReadString("mywav", "word", ""), "w2.wav");
    const std::string before = Bytes();
    ini.WriteString("New ", " k ", "v");
    // before.size() - 1 starts at the last "\n" of the old content, so the check shows that the
    // new section follows at once, with both names trimmed.
    EXPECT_EQ(Bytes().substr(before.size() - 1), "\n[New]\r\nk=v\r\n");
    // DeleteKey also trims and ignores case, so "new" and "K " remove k from New.
    ini.DeleteKey("new", "K ");
    EXPECT_FALSE(ini.ValueExists("New", "k"));
}

TEST(IniFile, ASectionNameEndingInALoneLeadByteIsWrittenOnce) {
    base_test::TempFolder dir;
    const std::string path = dir / "lead.ini";
    base::IniFile ini(path);
    // "]" (0x5D) is a GBK trail byte, so "[ab\xB0]" holds no bracket standing as a character.
    const std::string names[] = {"ab\xB0", "\xB0", "学\xC9"};
    std::string expected;
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        ini.WriteString(name, "k", "1");
        EXPECT_EQ(ini.ReadString(name, "k", "(none)"), "1");
        ini.WriteString(name, "k", "2");
        EXPECT_EQ(ini.ReadString(name, "k", "(none)"), "2");
        EXPECT_TRUE(ini.SectionExists(name));
        expected += "[" + name + "]\r\nk=2\r\n";
        // The file grows by exactly one header and one key line per name, so the second write
        // replaced k in place.
        EXPECT_EQ(base::ReadFileBytes(path), expected);
    }
    // A bracket that is a trail byte inside the name still does not close it.
    base::WriteFileBytes(path, "[\xB0]x]\r\nk=3\r\n[\xB0]\r\nk=4\r\n");
    // In the first header, the first bracket pairs with the lead byte before it, so the name runs
    // to the last bracket and stays distinct from the shorter header below.
    EXPECT_EQ(ini.ReadString("\xB0]x", "k", ""), "3");
    EXPECT_EQ(ini.ReadString("\xB0", "k", ""), "4");
}

TEST(IniFile, OtherLineEndsAndAMissingLastBreakAreKept) {
    base_test::TempFolder dir;
    std::string path = dir / "x.ini";
    base::WriteFileBytes(path, "[A]\nx=1\n[B]\ry=2");
    base::IniFile ini(path);
    EXPECT_EQ(ini.ReadString("B", "y", ""), "2");
    ini.WriteString("A", "z", "3");
    // LF and CR line ends are recognised and kept, while new lines are written with CRLF; z goes
    // after x=1 inside A.
    EXPECT_EQ(base::ReadFileBytes(path), "[A]\nx=1\nz=3\r\n[B]\ry=2");
    ini.WriteString("B", "w", "4");
    // The last line had no break, so a CRLF is added before the appended key.
    EXPECT_EQ(base::ReadFileBytes(path), "[A]\nx=1\nz=3\r\n[B]\ry=2\r\nw=4\r\n");
}

TEST(IniFile, MissingFileReadsEmptyAndIsCreatedByAWrite) {
    base_test::TempFolder dir;
    std::string path = dir / "new.ini";
    base::IniFile ini(path);
    // A missing file gives the defaults, and these reads do not create it.
    EXPECT_EQ(ini.ReadString("UserEnregister", "RPath", "default"), "default");
    EXPECT_EQ(ini.ReadInteger("UserEnregister", "Count", -4), -4);
    EXPECT_FALSE(ini.SectionExists("UserEnregister"));
    EXPECT_FALSE(base::FileExists(path));

    ini.WriteString("UserEnregister", "RPath", "C:\\Program Files\\Sarnolet");
    ini.WriteInteger("UserEnregister", "Count", 7660);
    // The first write creates the file with the section and the key; WriteInteger stores the
    // number in decimal, and ReadInteger reads it back.
    EXPECT_EQ(base::ReadFileBytes(path), "[UserEnregister]\r\nRPath=C:\\Program Files\\Sarnolet\r\nCount=7660\r\n");
    EXPECT_EQ(ini.ReadInteger("userenregister", "count", 0), 7660);

    ini.DeleteKey("UserEnregister", "RPATH");
    // DeleteKey removes the whole line, matching the key without case.
    EXPECT_EQ(base::ReadFileBytes(path), "[UserEnregister]\r\nCount=7660\r\n");
}

TEST(IniFile, WriteIntoAMissingFolderFails) {
    base_test::TempFolder dir;
    base::IniFile ini(dir / "gone\\x.ini");
    // The write does not create the missing folder, and the failure is thrown as base::Error.
    EXPECT_THROW(ini.WriteString("S", "k", "v"), base::Error);
}

}  // namespace
