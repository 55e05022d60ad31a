/*
 * Sends the recorded moves of the current level when that level is among the tracked ones, and
 * logs how it went. False can mean either that the level is not tracked or that the sending
 * failed; only the log tells them apart.
 */
#include "board/session/send_fail_level_task.h"

#include <algorithm>

#include "app/player/player_model.h"
#include "board/history/game_recorder.h"
#include "board/model/level_fail_tracking_model.h"
#include "foundation/log/kelvo_logger.h"
#include "protocol/commands/send_replay_web_command.h"

namespace Kelvo::Lumora::Game {

Task<bool> SendFailLevelTask::Execute() {
  KelvoLogger::Info("[SendFailLevelTask] Execute");
  const int level = _player->NextLevel();
  if (std::ranges::count(_tracking->trackedLevels, level) == 0) {
    KelvoLogger::Info("[SendFailLevelTask] Tracked levels don't contain level: {0}", level);
    co_return false;
  }
  KelvoLogger::Info("[SendFailLevelTask] Tracked levels contain level: {0}", level);
  // The history is read as an argument, before the wait for the reply begins. The reply counts as
  // success if it converts to true.
  const bool isSent = static_cast<bool>(co_await _command->Send(_recorder->GetGameHistoryLog(), level));
  KelvoLogger::Info(isSent ? "[SendFailLevelTask] success" : "[SendFailLevelTask] failed to send");
  co_return isSent;
}

}  // namespace Kelvo::Lumora::Game
