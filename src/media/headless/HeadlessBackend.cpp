/*
 * Plugs the headless fakes into the media backend interface. Players, wave volume and speech each
 * go to their fake counterpart, and peer registration does nothing.
 */
#include "media/Backend.h"
#include "media/headless/FakeMedia.h"
#include "media/headless/FakeWaveVolume.h"
#include "media/speech/headless/FakeSpeech.h"

namespace media {
namespace {

class HeadlessBackend : public Backend {
public:
    std::unique_ptr<PlayerImpl> CreatePlayer(MediaPlayer& player) override { return headless::CreateFakePlayer(player); }
    bool GetWaveVolume(std::uint32_t& volume) override { return headless::GetFakeVolume(volume); }
    bool SetWaveVolume(std::uint32_t volume) override { return headless::SetFakeVolume(volume); }
    std::unique_ptr<SpeechEngine> CreateSpeechEngine() override { return headless::CreateFakeEngine(); }
    // The headless ui backend makes no peers.
    void RegisterPeers() override {}
};

}  // namespace

Backend& CurrentBackend() {
    // A function-local static, built on the first call and shared by every player from then on.
    static HeadlessBackend backend;
    return backend;
}

}  // namespace media
