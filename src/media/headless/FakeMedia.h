#pragma once
#include <memory>
#include <string>
#include <vector>

#include "media/MediaPlayer.h"

namespace ui {
class WinControl;
}

// The headless media device: no sound, no video; the test decides when a play ends (Finish), or
// a play ends by itself after a set time on the virtual clock. Ends are reported as the real
// device reports them under Wine: as posted work, run by the next pump of the loop
// (Host::Advance, Application::ProcessMessages).
namespace media::headless {

// The device of one player, for the headless media backend.
std::unique_ptr<PlayerImpl> CreateFakePlayer(MediaPlayer& player);

// What opening a file that does not exist throws (the platform's text for that error).
extern const char* const kFileNotFoundText;

enum class CallKind { Open, Close, Play, Stop, Record, Save };

// One request to a player, as it reached the device.
struct Call {
    CallKind kind = CallKind::Open;
    const MediaPlayer* player = nullptr;
    std::string player_name;
    std::string file;  // the player's file name at the time of the call
    const ui::WinControl* display = nullptr;
};

// Forgets the calls and the pending failure and sets the play duration back to 0; tests call it
// when they start.
void Reset();

const std::vector<Call>& Calls();
// The calls as "Open MediaPlayer1 <file>" lines ("Close MyPlayer1" for the kinds that take no
// file), in order.
std::vector<std::string> Log();

// The players that exist now, oldest first.
std::vector<MediaPlayer*> Players();
MediaPlayer* FindPlayer(const std::string& name);

// Virtual milliseconds after which a play ends by itself as Successful; 0 (the start value):
// a play ends only by Finish, Stop, a second Play or Close.
void SetPlayDuration(int ms);

// Ends the current play of the player with `value` and runs the posted report at once, as the
// loop's next pump would. ui::UsageError when the player is not playing.
void Finish(MediaPlayer& player, NotifyValue value = NotifyValue::Successful);
bool Playing(const MediaPlayer& player);

// What a failing call throws (a device error's text).
extern const char* const kDeviceFailedText;
// The next call of `kind` to any player throws MediaError(kDeviceFailedText) and does nothing
// else; Reset clears it.
void FailNext(CallKind kind);

}  // namespace media::headless
