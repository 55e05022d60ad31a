/*
 * Stores the player's next level at each level change and compares that note with the player
 * loaded at a later start. A mismatch sets two stored flags: one keeps later runs from tracking,
 * the other asks for a report, which goes out after a login and is cleared once the sending has
 * succeeded.
 */
#include "app/player/out_of_sync_progress_lost_tracker.h"

#include "app/network/progress_loss_feedback_web_command.h"
#include "app/player/player_model.h"
#include "engine/runtime/signal_bus.h"
#include "foundation/log/kelvo_logger.h"
#include "protocol/commands/auth_command_response_signal.h"

namespace Kelvo::Lumora::Player {
namespace {

constexpr std::string_view CanTrackKey = "CanTrackOutOfSyncProgressLostKey";
constexpr std::string_view LevelKey = "OutOfSyncProgressLevelKey";
constexpr std::string_view InformServerKey = "OutOfSyncProgressInformKey";
constexpr int NoLevel = -1;

}  // namespace

void OutOfSyncProgressLostTracker::Execute(bool shouldIgnoreCheck) {
  if (_persistence->GetBool(CanTrackKey, true)) {
    KelvoLogger::Info("[OutOfSyncProgressLostTracker][ListenLevelUpdate]");
    _player->OnPlayerLevelUpdated.Subscribe(this, &OutOfSyncProgressLostTracker::OnPlayerLevelUpdated);
    if (shouldIgnoreCheck) {
      // The former account's level would look like a loss at the next start.
      SaveLevelToDisk();
    } else {
      CheckProgressLost();
    }
  }
  // Read after the check, which may just have set it, so a loss found now can be reported at this
  // run's next login.
  if (_persistence->GetBool(InformServerKey)) {
    _signals->On<Network::AuthCommandResponseSignal>().Subscribe(this, &OutOfSyncProgressLostTracker::OnAuthCompleted);
  }
}

void OutOfSyncProgressLostTracker::CheckProgressLost() {
  const int levelInDisk = _persistence->GetInt(LevelKey, NoLevel);
  KelvoLogger::Info("[OutOfSyncProgressLostTracker] CheckProgressLost->levelInDisk => {0}", levelInDisk);
  // Without a note there is nothing to compare, and none is written here.
  if (levelInDisk == NoLevel) return;
  KelvoLogger::Info("[OutOfSyncProgressLostTracker] Compare parsedLevel:{0} => levelInDisk: {1}", _player->NextLevel(),
                    levelInDisk);
  // Any difference counts, in either direction: a note of 12 is a mismatch for a player at 9 and
  // for one at 14.
  if (levelInDisk == _player->NextLevel()) return;

  KelvoLogger::Info("[OutOfSyncProgressLostTracker] [StopListening]");
  _player->OnPlayerLevelUpdated.Unsubscribe(this);
  KelvoLogger::Info("[OutOfSyncProgressLostTracker] OnProgressLostIssueTracked");
  _persistence->SetBool(CanTrackKey, false);
  _persistence->SetBool(InformServerKey, true);
  _persistence->Persist();
}

void OutOfSyncProgressLostTracker::OnPlayerLevelUpdated() {
  KelvoLogger::Info("[OutOfSyncProgressLostTracker][OnPlayerLevelUpdated] level:{0}", _player->NextLevel());
  SaveLevelToDisk();
}

void OutOfSyncProgressLostTracker::SaveLevelToDisk() {
  _persistence->SetInt(LevelKey, _player->NextLevel());
  _persistence->Persist();
}

Task<> OutOfSyncProgressLostTracker::OnAuthCompleted() {
  // Dropped before the wait, so that a second login during the request does not send another
  // report.
  _signals->On<Network::AuthCommandResponseSignal>().Unsubscribe(this);
  // A failed report leaves the flag set, and the next Execute subscribes again.
  if (!co_await _reportCommand->Send()) co_return;
  _persistence->SetBool(InformServerKey, false);
  _persistence->Persist();
}

}  // namespace Kelvo::Lumora::Player
