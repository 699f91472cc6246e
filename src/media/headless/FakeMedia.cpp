/*
 * Stands in for the media device without any sound. Each player's FakePlayer registers itself in
 * g_players and writes every request into g_calls; a failure requested by the test is thrown from
 * that log step. Plays end through Finish, Stop, a second Play, StartRecording, or a timer on the
 * virtual clock. Every end is posted to the application loop and guarded by a weak pointer to the
 * current open session, so a Close or a reopen silently drops reports that are still pending.
 * Recording only measures time; Save writes zero-filled PCM of that length.
 */
#include "media/headless/FakeMedia.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>

#include "base/FileStream.h"
#include "base/Files.h"
#include "media/Wave.h"
#include "ui/Application.h"
#include "ui/Errors.h"
#include "ui/Timer.h"
#include "ui/headless/Host.h"

namespace media::headless {

const char* const kFileNotFoundText = "The specified file cannot be found. Make sure the path and filename are correct.";
const char* const kDeviceFailedText = "The specified device is not open or is not recognized by MCI.";

namespace {

class FakePlayer;

// The live fakes in creation order; Players and FindPlayer walk this list.
std::vector<FakePlayer*> g_players;
std::vector<Call> g_calls;
int g_play_duration = 0;
// One pending failure at most: g_fail_kind matters only while this flag is set.
bool g_fail_pending = false;
CallKind g_fail_kind = CallKind::Open;

// Time comes from the headless host's virtual clock, so tests move it explicitly.
std::int64_t NowMs() { return ui::headless::Host::Get().Elapsed(); }

class FakePlayer : public PlayerImpl {
public:
    explicit FakePlayer(MediaPlayer& player) : player_(player) { g_players.push_back(this); }
    ~FakePlayer() override { g_players.erase(std::remove(g_players.begin(), g_players.end(), this), g_players.end()); }

    MediaPlayer& Player() const { return player_; }
    bool IsPlaying() const { return mode_ == PlayerMode::Playing; }

    void Open() override {
        Note(CallKind::Open);
        const std::string& file = player_.FileName();
        if (file.empty() || !base::FileExists(file)) throw MediaError(kFileNotFoundText);
        ReadHeader(file);
        // A fresh token for each open; posted reports hold only a weak pointer to it.
        session_ = std::make_shared<int>(0);
        mode_ = PlayerMode::Stopped;
        // -1 means nothing was recorded yet, so Length falls back to the file's length or the play
        // duration.
        recorded_ms_ = -1;
    }

    void Close() override {
        Note(CallKind::Close);
        session_.reset();  // reports already posted for this device are dropped
        if (timer_) timer_->SetEnabled(false);
        mode_ = PlayerMode::NotReady;
    }

    void Play() override {
        Note(CallKind::Play);
        // A running recording or play is ended first; the Aborted report is posted before anything
        // the new play posts.
        if (mode_ == PlayerMode::Recording) EndRecording();
        if (mode_ == PlayerMode::Playing) EndPlay(NotifyValue::Aborted);
        mode_ = PlayerMode::Playing;
        play_start_ms_ = NowMs();
        // With duration 0, no timer is armed and the play waits for Finish, Stop or another Play.
        if (g_play_duration > 0) {
            if (!timer_) {
                timer_ = std::make_unique<ui::Timer>();
                timer_->SetEnabled(false);
                timer_->OnTimer = [this](ui::Object*) {
                    // The timer may fire after the play has already ended another way; the
                    // IsPlaying check keeps it from reporting twice.
                    if (IsPlaying()) EndPlay(NotifyValue::Successful);
                };
            }
            // Disabling before enabling restarts the interval from now, instead of keeping the
            // time left from an earlier play.
            timer_->SetEnabled(false);
            timer_->SetInterval(g_play_duration);
            timer_->SetEnabled(true);
        }
    }

    void Stop() override {
        Note(CallKind::Stop);
        if (mode_ == PlayerMode::Playing) EndPlay(NotifyValue::Aborted);
        if (mode_ == PlayerMode::Recording) EndRecording();
    }

    void StartRecording() override {
        Note(CallKind::Record);
        // Starting to record cuts a running play short, with Aborted.
        if (mode_ == PlayerMode::Playing) EndPlay(NotifyValue::Aborted);
        mode_ = PlayerMode::Recording;
        record_start_ms_ = NowMs();
        recorded_ms_ = 0;
    }

    void Save() override {
        Note(CallKind::Save);
        // Saving during a recording measures it up to now but leaves the mode at Recording.
        if (mode_ == PlayerMode::Recording) recorded_ms_ = static_cast<int>(NowMs() - record_start_ms_);
        // A zero-channel or sub-byte format would give alignment 0; 1 avoids dividing by zero.
        const std::uint32_t align = format_.BlockAlign() == 0 ? 1 : format_.BlockAlign();
        // For example, 1500 ms at 44100 Hz, stereo, 16 bits: 1500 × 176400 / 1000 = 264600 bytes,
        // already a multiple of the alignment of 4.
        std::uint64_t bytes = static_cast<std::uint64_t>(std::max(0, recorded_ms_)) * format_.ByteRate() / 1000;
        const auto data = static_cast<std::uint32_t>(bytes - bytes % align);
        std::string wav = WaveHeader(format_, data);
        wav.append(data, '\0');
        try {
            base::WriteFileBytes(player_.FileName(), wav);
        } catch (const base::Error& e) {
            // File-system errors reach the caller as a device error carrying the same text.
            throw MediaError(e.what());
        }
    }

    PlayerMode Mode() const override { return mode_; }

    int Length() const override {
        // A recording's length wins, then the length read from the file's header, then the
        // configured play duration.
        if (recorded_ms_ >= 0) return recorded_ms_;
        return file_length_ms_ >= 0 ? file_length_ms_ : g_play_duration;
    }

    int Position() const override {
        // Clamped to Length; when Length is 0 (no header length and duration 0), the position
        // stays 0 while playing.
        if (mode_ == PlayerMode::Playing) return static_cast<int>(std::min<std::int64_t>(NowMs() - play_start_ms_, Length()));
        if (mode_ == PlayerMode::Recording) return static_cast<int>(NowMs() - record_start_ms_);
        return recorded_ms_ >= 0 ? recorded_ms_ : 0;
    }

    void DisplayChanged() override {}

    // The current play ends with `value`; its report is posted.
    void EndPlay(NotifyValue value) {
        // The mode changes before the report is posted, so IsPlaying is already false when the
        // report runs.
        mode_ = PlayerMode::Stopped;
        if (timer_) timer_->SetEnabled(false);
        // Close resets session_ and Open replaces it, so this lock fails for any report of an
        // earlier session.
        std::weak_ptr<int> session = session_;
        MediaPlayer* player = &player_;
        ui::App().Post([session, player, value] {
            if (session.lock()) player->ReportEnd(value);
        });
    }

private:
    // Logs the call; a failure the test asked for is thrown here, before the call has any effect.
    void Note(CallKind kind) {
        // The call is logged before the failure check, so a failed call still appears in Calls and
        // Log.
        g_calls.push_back({kind, &player_, player_.Name(), player_.FileName(), player_.Display()});
        if (g_fail_pending && g_fail_kind == kind) {
            // The failure is one-shot: only the first matching call throws.
            g_fail_pending = false;
            throw MediaError(kDeviceFailedText);
        }
    }

    void EndRecording() {
        recorded_ms_ = static_cast<int>(NowMs() - record_start_ms_);
        mode_ = PlayerMode::Stopped;
    }

    void ReadHeader(const std::string& file) {
        // Each open starts from the default format, so a file without a readable header plays with
        // it.
        format_ = WaveFormat{};
        file_length_ms_ = -1;
        const std::string bytes = ReadWaveHead(file);
        WaveHead head;
        // Fewer than 44 bytes or no RIFF/WAVE signature keeps the default format and an unknown
        // length.
        if (bytes.size() < 44 || !ParseWaveHead(bytes, head)) return;
        format_ = head.format;
        // For example, 88200 data bytes at 176400 bytes per second give 500 ms.
        if (head.has_data && format_.ByteRate() > 0 && head.data_bytes > 0)
            file_length_ms_ = static_cast<int>(static_cast<std::uint64_t>(head.data_bytes) * 1000 / format_.ByteRate());
    }

    MediaPlayer& player_;
    PlayerMode mode_ = PlayerMode::NotReady;
    std::shared_ptr<int> session_;
    std::unique_ptr<ui::Timer> timer_;
    std::int64_t play_start_ms_ = 0;
    std::int64_t record_start_ms_ = 0;
    int recorded_ms_ = -1;
    int file_length_ms_ = -1;
    WaveFormat format_;
};

// A linear search through the live fakes; null when the player's device is not a fake.
FakePlayer* FakeOf(const MediaPlayer& player) {
    for (FakePlayer* p : g_players)
        if (&p->Player() == &player) return p;
    return nullptr;
}

const char* KindName(CallKind kind) {
    switch (kind) {
        case CallKind::Open: return "Open";
        case CallKind::Close: return "Close";
        case CallKind::Play: return "Play";
        case CallKind::Stop: return "Stop";
        case CallKind::Record: return "Record";
        case CallKind::Save: return "Save";
    }
    return "?";
}

}  // namespace

// Only the log and the settings are cleared; the live players and the wave volume stay as they
// are.
void Reset() {
    g_calls.clear();
    g_play_duration = 0;
    g_fail_pending = false;
}

void FailNext(CallKind kind) {
    g_fail_pending = true;
    g_fail_kind = kind;
}

const std::vector<Call>& Calls() { return g_calls; }

std::vector<std::string> Log() {
    std::vector<std::string> out;
    for (const Call& c : g_calls) {
        std::string line = std::string(KindName(c.kind)) + " " + c.player_name;
        // Only Open and Save lines carry the file name.
        if (c.kind == CallKind::Open || c.kind == CallKind::Save) line += " " + c.file;
        out.push_back(line);
    }
    return out;
}

std::vector<MediaPlayer*> Players() {
    std::vector<MediaPlayer*> out;
    for (FakePlayer* p : g_players) out.push_back(&p->Player());
    return out;
}

MediaPlayer* FindPlayer(const std::string& name) {
    for (FakePlayer* p : g_players)
        if (p->Player().Name() == name) return &p->Player();
    return nullptr;
}

// A negative time is treated as 0, which turns the self-ending play off.
void SetPlayDuration(int ms) { g_play_duration = std::max(0, ms); }

void Finish(MediaPlayer& player, NotifyValue value) {
    FakePlayer* fake = FakeOf(player);
    // A closed player or one that is not playing is a misuse by the test, not a device error.
    if (fake == nullptr || !player.IsOpen() || !fake->IsPlaying())
        throw ui::UsageError("the player " + player.Name() + " is not playing");
    fake->EndPlay(value);
    // Pumping the loop runs the just-posted report now, so OnNotify has fired when Finish returns.
    ui::App().ProcessMessages();
}

bool Playing(const MediaPlayer& player) {
    FakePlayer* fake = FakeOf(player);
    return fake != nullptr && player.IsOpen() && fake->IsPlaying();
}

std::unique_ptr<PlayerImpl> CreateFakePlayer(MediaPlayer& player) { return std::make_unique<FakePlayer>(player); }

}  // namespace media::headless
