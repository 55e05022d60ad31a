#pragma once

#include <string_view>

#include "engine/runtime/task.h"

namespace Kelvo::Lumora::Game {

// What a feature hears of a level's life. A feature implements the calls it cares for and binds itself under this
// interface in its own installer: in the main scene's scope, or in the game scene's for what lives on one board.
//
//   scope.Bind<LeagueMainController, ILeagueMainController, Game::ILevelLifecycle>().Export();
//
// `LevelResultListener` calls the bound ones in the order of the table "LevelLifecycleOrder" by the names that the
// features give. One that the table's common order does not list comes after those it lists; a moment with a list of
// its own is heard only by the features on that list. A feature that is not there is not called. A failure stops the
// calls of that moment and reaches the level's flow.
class ILevelLifecycle {
 public:
  virtual ~ILevelLifecycle() = default;

  // The name under which the table lists the feature.
  virtual std::string_view LifecycleName() const = 0;

  // In the order of one attempt.
  // Before the board comes in, on every show of a level.
  virtual void OnPrepareLevel() {}
  // After the board's own tutorials; awaited one after another.
  virtual Task<> TryShowLevelTutorial() { return {}; }
  // After the tutorials and before the level clock shows, on every show: so also on a replay.
  virtual void OnShowLevel() {}
  // The player may tap.
  virtual void OnLevelStarted() {}

  // A win, in the order of its steps. At the winning tap: what moves on the board stops, and the win waits for it.
  virtual Task<> OnWinningTap() { return {}; }
  // The win is the player's and is about to pay.
  virtual void OnLevelWon() {}
  // Right after the win's pay. The player's next level is still the one just won.
  virtual void OnLevelCompleted() {}
  // The player's next level has moved past the win.
  virtual void OnLevelAdvanced(int /*nextLevel*/) {}
  // Back in the town after a win, while the level-complete screen has just gone; awaited one after another.
  virtual Task<> CelebrateWinInTown() { return {}; }

  // A loss or a departure. The retry popup is about to show after a failed attempt.
  virtual void OnShowReplayPopup() {}
  // The player left the level through the exit.
  virtual void OnExitConfirmed() {}

  // The level goes away: for a replay, or for the town.
  virtual void OnLevelStopped() {}
  // The town is back and the queue is in its context; awaited one after another.
  virtual Task<> OnBackInTown() { return {}; }
};

}  // namespace Kelvo::Lumora::Game
