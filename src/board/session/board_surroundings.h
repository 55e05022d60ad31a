#pragma once

#include <string_view>

#include "board/format/level_description.h"
#include "board/model/booster_type.h"
#include "engine/runtime/task.h"
#include "tutorials/tutorial_type.h"

namespace Kelvo::Lumora::Game {

// What the single-player board asks of the scene around it.
class IBoardHost {
 public:
  virtual ~IBoardHost() = default;

  virtual Task<> PlayEntranceAnim(bool animateBlur) = 0;
  // Switches the header's buttons and the event icons along with the board.
  virtual void SetInteraction(bool isInteractable) = 0;
  // Ends when the popup has closed.
  virtual Task<> ShowInsufficientBoosterPopup(BoosterType type) = 0;

  // At the moment of a loss: sends the history if the level is tracked.
  virtual void SendFailLevel() = 0;
  // At the moment of a win: what the features play on the board stops. Ends when their animations have.
  virtual Task<> StopForWin() = 0;
  // Right after: the win is the player's before the board comes to rest.
  virtual void CommitWin() = 0;
  // Once the board has come to rest: what follows a loss, and a win.
  virtual Task<> LevelFail() = 0;
  virtual Task<> LevelComplete() = 0;
};

// What it reports.
class IBoardAnalytics {
 public:
  virtual ~IBoardAnalytics() = default;

  virtual void LevelStart(bool isPlayOn) = 0;
  virtual void LevelEnd(std::string_view result) = 0;
  virtual void BoosterUsed(int boosterId, int remainingBoosterCount) = 0;
};

// What it asks of the tutorials.
class IBoardTutorials {
 public:
  virtual ~IBoardTutorials() = default;

  // `None` unless a tutorial's steps are running.
  virtual Tutorials::TutorialType RunningTutorial() const = 0;
  virtual Task<> StartTutorial(Tutorials::TutorialType type) = 0;
  // Ends with the running tutorial.
  virtual Task<> GetTutorialCompleteAwaiter() = 0;
  virtual void CancelTutorial() = 0;

  // A level has taught this blocker. Completes its feature tutorial, unless the practice levels are being played.
  virtual void OnBlockerTaught(BlockerType type) = 0;
  // Every release, also while the board takes no input: for the first-level pointer, then for the tile tutorial.
  virtual void OnCellUp(int cellId) = 0;
};

}  // namespace Kelvo::Lumora::Game
