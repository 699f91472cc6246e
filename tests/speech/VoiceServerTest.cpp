// The server as the trainer meets it: installed by the setup program, created by class
// identifier through COM, called by member name.
#include <gtest/gtest.h>

#include <windows.h>
#include <objbase.h>
#include <oleauto.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "SpeechTestSupport.h"
#include "speech/VoiceIds.h"

using speechtest::Dispatch;

namespace {

// Generous: under Wine's null sound device a few seconds of speech play in about a second.
constexpr int kSilenceWaitMs = 60000;

class VoiceServerTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        // Every test meets the server where the setup program put it; concurrent runs of the
        // setup take turns and end with the same registration.
        setupResult_ = speechtest::RunProgram(speechtest::ServerFolder() + L"\\MSTTS.EXE");
    }

    void SetUp() override {
        ASSERT_EQ(setupResult_, 0) << "MSTTS.EXE failed";
        ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
        HRESULT hr = CoCreateInstance(speech::kVoiceClassId, nullptr, CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER,
                                      speech::kVoiceInterfaceId, reinterpret_cast<void**>(&voice_));
        ASSERT_EQ(hr, S_OK);
        ASSERT_NE(voice_, nullptr);
    }

    void TearDown() override {
        if (voice_) voice_->Release();
        voice_ = nullptr;
        CoUninitialize();
    }

    // Polls as the trainer's speech-end poll does, within a bounded wait.
    bool FallsSilent(const Dispatch& d) {
        for (int waited = 0; waited < kSilenceWaitMs; waited += 10) {
            long speaking = d.IsSpeaking();
            if (speaking == 0) return true;
            if (speaking < 0) return false;
            Sleep(10);
        }
        return false;
    }

    static int setupResult_;
    IDispatch* voice_ = nullptr;
};

int VoiceServerTest::setupResult_ = -1;

TEST_F(VoiceServerTest, AnswersItsInterfacesAndMemberNames) {
    IUnknown* unknown = nullptr;
    IDispatch* dispatch = nullptr;
    IUnknown* other = reinterpret_cast<IUnknown*>(1);
    EXPECT_EQ(voice_->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&unknown)), S_OK);
    EXPECT_EQ(voice_->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&dispatch)), S_OK);
    EXPECT_EQ(voice_->QueryInterface(IID_IClassFactory, reinterpret_cast<void**>(&other)), E_NOINTERFACE);
    EXPECT_EQ(other, nullptr);
    if (unknown) unknown->Release();
    if (dispatch) dispatch->Release();

    Dispatch d(voice_);
    // Names ignore letter case; each member has its own identifier.
    HRESULT hr = E_FAIL;
    DISPID speak = d.Id(L"Speak");
    EXPECT_EQ(d.Id(L"speak", &hr), speak);
    EXPECT_EQ(hr, S_OK);
    EXPECT_EQ(d.Id(L"ISSPEAKING"), d.Id(L"IsSpeaking"));
    std::vector<DISPID> ids = {d.Id(L"Register"), speak, d.Id(L"Speed"), d.Id(L"IsSpeaking")};
    for (size_t i = 0; i < ids.size(); ++i) {
        EXPECT_NE(ids[i], DISPID_UNKNOWN);
        for (size_t j = 0; j < i; ++j) EXPECT_NE(ids[i], ids[j]);
    }
    EXPECT_EQ(d.Id(L"Pause", &hr), DISPID_UNKNOWN);
    EXPECT_EQ(hr, DISP_E_UNKNOWNNAME);
}

TEST_F(VoiceServerTest, RejectsCallsOfTheWrongShape) {
    Dispatch d(voice_);
    EXPECT_EQ(d.Call(L"Register", {speechtest::Text(L"Demo Site")}), DISP_E_BADPARAMCOUNT);
    EXPECT_EQ(d.Call(L"Speak", {}), DISP_E_BADPARAMCOUNT);
    EXPECT_EQ(d.Put(L"Speed", speechtest::Text(L"fast")), DISP_E_TYPEMISMATCH);
    EXPECT_EQ(d.Put(L"IsSpeaking", speechtest::Number(1)), DISP_E_MEMBERNOTFOUND);
    EXPECT_EQ(d.Call(L"Speed", {}), DISP_E_MEMBERNOTFOUND);  // a property, not a method
    EXPECT_EQ(d.Speed(), 150);                              // nothing changed on the way
}

TEST_F(VoiceServerTest, RegisterAcceptsTheCallersNames) {
    Dispatch d(voice_);
    EXPECT_EQ(d.Call(L"Register", {speechtest::Text(L"Demo Site"), speechtest::Text(L"Demo App")}), S_OK);
    EXPECT_EQ(d.SetSpeed(150), S_OK);
    EXPECT_EQ(d.Speak(L"ready"), S_OK);
    EXPECT_TRUE(FallsSilent(d));
}

TEST_F(VoiceServerTest, SpeedIsKeptWithinTheSynthesiserRange) {
    Dispatch d(voice_);
    EXPECT_EQ(d.Speed(), 150);  // before any set
    struct Case {
        long set, read;
    };
    // The trainer's knob gives 50..290; the synthesiser speaks 80..450 words per minute.
    const Case cases[] = {{290, 290}, {50, 80}, {140, 140}, {80, 80}, {79, 80}, {450, 450}, {451, 450}, {0, 80},
                          {-5, 80}, {150, 150}};
    for (const Case& c : cases) {
        EXPECT_EQ(d.SetSpeed(c.set), S_OK) << c.set;
        EXPECT_EQ(d.Speed(), c.read) << c.set;
    }
    // A rate given as text is taken as its number, as automation callers expect.
    EXPECT_EQ(d.Put(L"Speed", speechtest::Text(L"170")), S_OK);
    EXPECT_EQ(d.Speed(), 170);
}

TEST_F(VoiceServerTest, SpeakReturnsBeforeTheAudioEndsAndIsSpeakingFallsToZero) {
    Dispatch d(voice_);
    ASSERT_EQ(d.IsSpeaking(), 0);
    auto start = std::chrono::steady_clock::now();
    HRESULT hr = d.Speak(L"This sentence takes a few seconds to say, far longer than the call that starts it.");
    auto latency = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    long right_after = d.IsSpeaking();
    ASSERT_EQ(hr, S_OK);
    // Still speaking when the call is back: the call did not wait for the audio.
    EXPECT_EQ(right_after, 1);
    RecordProperty("speak_latency_us", static_cast<int>(latency * 1000));
    std::printf("Speak call latency: %.3f ms\n", latency);

    VARIANT v;
    VariantInit(&v);
    ASSERT_EQ(Dispatch(voice_).Get(L"IsSpeaking", &v), S_OK);
    EXPECT_EQ(v.vt, VT_BOOL);
    EXPECT_NE(v.lVal & 0xFFFF, 0);  // a 16-bit truth value, the rest of the variant clear

    EXPECT_TRUE(FallsSilent(d));
    EXPECT_EQ(d.IsSpeaking(), 0);
}

TEST_F(VoiceServerTest, ASecondSpeakWhileSpeakingTakesOver) {
    Dispatch d(voice_);
    ASSERT_EQ(d.Speak(L"The first text is long enough to be still playing when the second one arrives."), S_OK);
    ASSERT_EQ(d.IsSpeaking(), 1);
    ASSERT_EQ(d.Speak(L"second"), S_OK);
    EXPECT_EQ(d.IsSpeaking(), 1);
    EXPECT_TRUE(FallsSilent(d));
    // And the voice is ready for the next text.
    ASSERT_EQ(d.Speak(L"third"), S_OK);
    EXPECT_EQ(d.IsSpeaking(), 1);
    EXPECT_TRUE(FallsSilent(d));
}

TEST_F(VoiceServerTest, EmptyOrBlankTextSaysNothing) {
    Dispatch d(voice_);
    for (const wchar_t* text : {L"", L"  ", L" \t "}) {
        EXPECT_EQ(d.Speak(text), S_OK);
        EXPECT_EQ(d.IsSpeaking(), 0) << "text of " << wcslen(text) << " blanks";
    }
    // A null string is the empty text too.
    VARIANT none;
    VariantInit(&none);
    none.vt = VT_BSTR;
    none.bstrVal = nullptr;
    EXPECT_EQ(d.Call(L"Speak", {none, speechtest::Number(16)}), S_OK);
    EXPECT_EQ(d.IsSpeaking(), 0);
}

TEST_F(VoiceServerTest, ChineseTextFromGbkIsSpokenWithoutHarm) {
    Dispatch d(voice_);
    // The trainer holds GBK text and converts it to UTF-16 for the engine.
    const char* gbk[] = {"我知道", " 单词 word ", "n.词；单词，字"};
    for (const char* text : gbk) {
        int n = MultiByteToWideChar(936, MB_ERR_INVALID_CHARS, text, -1, nullptr, 0);
        ASSERT_GT(n, 1);
        std::wstring wide(n - 1, L'\0');
        MultiByteToWideChar(936, MB_ERR_INVALID_CHARS, text, -1, wide.data(), n);
        ASSERT_EQ(d.Speak(wide), S_OK);
        EXPECT_TRUE(FallsSilent(d));
    }
    // Unpaired surrogates are no text anyone types, but must not hurt either.
    ASSERT_EQ(d.Speak(std::wstring(L"a\xD800z\xDC00")), S_OK);
    EXPECT_TRUE(FallsSilent(d));
}

TEST_F(VoiceServerTest, ObjectsOfOneProcessShareTheVoice) {
    IDispatch* second = nullptr;
    ASSERT_EQ(CoCreateInstance(speech::kVoiceClassId, nullptr, CLSCTX_INPROC_SERVER, speech::kVoiceInterfaceId,
                               reinterpret_cast<void**>(&second)),
              S_OK);
    Dispatch a(voice_), b(second);
    // The rate belongs to each object; the voice (and so IsSpeaking) to the process.
    ASSERT_EQ(a.SetSpeed(200), S_OK);
    EXPECT_EQ(b.Speed(), 150);
    ASSERT_EQ(a.Speak(L"shared voice"), S_OK);
    EXPECT_EQ(b.IsSpeaking(), 1);
    second->Release();
    // Releasing one object leaves the other speaking on.
    EXPECT_TRUE(FallsSilent(a));
    ASSERT_EQ(a.Speak(L"still here"), S_OK);
    EXPECT_EQ(a.IsSpeaking(), 1);
}

}  // namespace
