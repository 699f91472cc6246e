// Timings of the speech server's parts (not a test): opening espeak-ng, synthesising a word and
// a sentence into memory, the Speak call and the time until playback has ended.
#include <windows.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "SpeechTestSupport.h"
#include "speech/Speaker.h"
#include "speech/Synthesizer.h"

namespace {

// Milliseconds on steady_clock since `since`, kept fractional.
double Ms(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - since).count();
}

// Synthesises `text` `rounds` times and prints the mean time per round. samples is reset each
// round, so it counts only the last round. The audio length is samples * 1000 / SampleRate, so
// 22050 samples at 22050 Hz give 1000 ms. The speed is that length divided by the mean round time.
void Synthesis(speech::Synthesizer& synthesizer, const char* text, int rounds) {
    size_t samples = 0;
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < rounds; ++i) {
        samples = 0;
        synthesizer.Synthesize(text, 150, [&](const short*, size_t n) {
            samples += n;
            return true;
        });
    }
    double each = Ms(start) / rounds;
    double audio = samples * 1000.0 / synthesizer.SampleRate();
    std::printf("synthesis of \"%s\": %.2f ms for %.0f ms of audio (%.0fx real time)\n", text, each, audio,
                audio / each);
}

}  // namespace

// The Synthesizer lives in an inner block, so it is destroyed before the Speaker starts. Either
// one failing to open prints its error and ends the program with 1.
int main() {
    const std::wstring folder = speechtest::ServerFolder();
    {
        speech::Synthesizer synthesizer;
        std::string error;
        auto start = std::chrono::steady_clock::now();
        if (!synthesizer.Open(folder, &error)) {
            std::printf("open failed: %s\n", error.c_str());
            return 1;
        }
        std::printf("espeak-ng open with voice %s: %.1f ms\n", speech::Synthesizer::kVoice, Ms(start));
        Synthesis(synthesizer, "vocabulary", 50);
        Synthesis(synthesizer, "word", 50);
        Synthesis(synthesizer, "The quick brown fox jumps over the lazy dog.", 20);
    }

    std::string error;
    auto start = std::chrono::steady_clock::now();
    std::unique_ptr<speech::Speaker> speaker = speech::Speaker::Start(folder, &error);
    if (!speaker) {
        std::printf("speaker failed: %s\n", error.c_str());
        return 1;
    }
    std::printf("speaker start: %.1f ms\n", Ms(start));
    // Every call's time counts toward the mean, and the slowest call is kept in worst.
    double worst = 0, total = 0;
    const int rounds = 20;
    for (int i = 0; i < rounds; ++i) {
        auto call = std::chrono::steady_clock::now();
        speaker->Speak(L"vocabulary", 150);
        double ms = Ms(call);
        total += ms;
        if (ms > worst) worst = ms;
        auto play = std::chrono::steady_clock::now();
        while (speaker->IsSpeaking()) Sleep(1);
        if (i == 0) std::printf("one word from Speak to the end of playback: %.0f ms\n", Ms(play));
    }
    std::printf("Speak call latency: %.3f ms on average, %.3f ms at most (%d calls)\n", total / rounds, worst, rounds);
    return 0;
}
