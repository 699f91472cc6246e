// espeak-ng as the server drives it, linked into this test: the data beside the server, the
// voice, the rate, stopping early, and a data folder whose name the ANSI code page cannot spell.
#include <gtest/gtest.h>

#include <windows.h>

#include <clocale>
#include <cstdio>
#include <string>

#include "SpeechTestSupport.h"
#include "speech/DataPath.h"
#include "speech/ServerSetup.h"
#include "speech/Synthesizer.h"

namespace {

// Samples of a whole text; 0 when the synthesiser refused it.
size_t SamplesOf(speech::Synthesizer& synthesizer, const std::string& text, int rate) {
    size_t total = 0;
    bool ok = synthesizer.Synthesize(text, rate, [&](const short*, size_t count) {
        total += count;
        return true;
    });
    return ok ? total : 0;
}

// The library varies its output by a few samples from one run to the next.
bool Near(size_t a, size_t b) {
    size_t d = a > b ? a - b : b - a;
    return d * 100 <= b;
}

TEST(SynthesizerTest, SpeaksBritishEnglishIntoMemoryAtTheGivenRate) {
    speech::Synthesizer synthesizer;
    std::string error;
    const std::string locale = std::setlocale(LC_CTYPE, nullptr);
    ASSERT_TRUE(synthesizer.Open(speechtest::ServerFolder(), &error)) << error;
    EXPECT_EQ(synthesizer.SampleRate(), 22050);
    // The library switches the C library's locale for itself; the host's setting comes back.
    EXPECT_EQ(std::setlocale(LC_CTYPE, nullptr), locale);

    size_t normal = SamplesOf(synthesizer, "vocabulary", 150);
    // A word lasts a fraction of a second to a second or so.
    EXPECT_GT(normal, 22050u / 4);
    EXPECT_LT(normal, 22050u * 2);
    // Slower speech is longer; the rate is clamped at both ends of the library's range.
    size_t slowest = SamplesOf(synthesizer, "vocabulary", 80);
    size_t fastest = SamplesOf(synthesizer, "vocabulary", 450);
    EXPECT_GT(slowest, normal);
    EXPECT_LT(fastest, normal);
    EXPECT_GT(slowest, fastest * 3);
    EXPECT_TRUE(Near(SamplesOf(synthesizer, "vocabulary", 20), slowest));
    EXPECT_TRUE(Near(SamplesOf(synthesizer, "vocabulary", 900), fastest));
    EXPECT_TRUE(Near(SamplesOf(synthesizer, "vocabulary", 150), normal));
}

TEST(SynthesizerTest, ASinkThatSaysStopEndsTheSynthesis) {
    speech::Synthesizer synthesizer;
    std::string error;
    ASSERT_TRUE(synthesizer.Open(speechtest::ServerFolder(), &error)) << error;
    const std::string text = "A long sentence that is made of many blocks of samples, one after another.";
    size_t whole = SamplesOf(synthesizer, text, 150);
    int blocks = 0;
    size_t first = 0;
    EXPECT_TRUE(synthesizer.Synthesize(text, 150, [&](const short*, size_t count) {
        ++blocks;
        first += count;
        return false;
    }));
    EXPECT_EQ(blocks, 1);
    EXPECT_LT(first, whole);
    // And the next text is whole again.
    EXPECT_TRUE(Near(SamplesOf(synthesizer, text, 150), whole));
}

TEST(SynthesizerTest, MissingDataIsAnErrorAndTheLibraryCanOpenAfterwards) {
    speechtest::ScratchFolder empty(L"nodata");
    speech::Synthesizer synthesizer;
    std::string error;
    EXPECT_FALSE(synthesizer.Open(empty.path(), &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(synthesizer.IsOpen());
    EXPECT_FALSE(synthesizer.Synthesize("nothing", 150, [](const short*, size_t) { return true; }));

    ASSERT_TRUE(synthesizer.Open(speechtest::ServerFolder(), &error)) << error;
    EXPECT_GT(SamplesOf(synthesizer, "again", 150), 0u);
}

// A name the ANSI code page spells (语音数据 on a Chinese system) and one that no code page of ours
// spells (Korean), which needs the short form.
class DataFolderName : public ::testing::TestWithParam<const wchar_t*> {};
INSTANTIATE_TEST_SUITE_P(Names, DataFolderName, ::testing::Values(L"\x8BED\x97F3\x6570\x636E", L"\xD55C\xAD6D\xC5B4"));

TEST_P(DataFolderName, DataInAFolderWithThatNameIsFound) {
    speechtest::ScratchFolder scratch(L"cn");
    const std::wstring folder = scratch.path() + L"\\" + GetParam();
    ASSERT_TRUE(CreateDirectoryW(folder.c_str(), nullptr));
    ASSERT_TRUE(speech::CopyTree(speechtest::ServerFolder() + L"\\espeak-ng-data", folder + L"\\espeak-ng-data"));

    std::string narrow = speech::NarrowDataPath(folder);
    ASSERT_FALSE(narrow.empty());
    EXPECT_LE(narrow.size(), speech::kMaxNarrowDataPath);
    // The narrow spelling reaches the same files through the C library's narrow calls.
    FILE* phontab = std::fopen((narrow + "\\espeak-ng-data\\phontab").c_str(), "rb");
    EXPECT_NE(phontab, nullptr);
    if (phontab) std::fclose(phontab);

    speech::Synthesizer synthesizer;
    std::string error;
    ASSERT_TRUE(synthesizer.Open(folder, &error)) << error;
    EXPECT_GT(SamplesOf(synthesizer, "hello", 150), 0u);
}

TEST(VoiceDataPathTest, SpellsWhatTheCodePageCanAndNothingElse) {
    std::string out;
    EXPECT_TRUE(speech::ToAnsiExactly(L"C:\\Program Files\\Tarvelo", &out));
    EXPECT_EQ(out, "C:\\Program Files\\Tarvelo");
    if (GetACP() == 936) {
        // The Chinese system's own code page is GBK.
        EXPECT_TRUE(speech::ToAnsiExactly(L"C:\\\x8BED\x97F3", &out));
        EXPECT_EQ(out, "C:\\\xD3\xEF\xD2\xF4");
    } else if (GetACP() != CP_UTF8) {
        EXPECT_FALSE(speech::ToAnsiExactly(L"C:\\\x8BED\x97F3", &out));
    }
    if (GetACP() != CP_UTF8) {
        EXPECT_FALSE(speech::ToAnsiExactly(L"C:\\\xD55C\xAD6D\xC5B4", &out));
    }
    // A folder that does not exist has no short form and is not under the current folder.
    EXPECT_EQ(speech::NarrowDataPath(L"Q:\\\xD55C\xAD6D\xC5B4\\\x6570\x636E"), std::string());
}

}  // namespace
