#pragma once

namespace Kelvo::Lumora::Game {

// Tells the features around the game what became of a level.
class ILevelResultListener {
 public:
  virtual ~ILevelResultListener() = default;

  // The player's next level is still the one just won.
  virtual void OnLevelCompleted() = 0;
  virtual void OnExitConfirmed() = 0;
  // For every attempt.
  virtual void OnShowLevel() = 0;
  virtual void OnShowReplayPopup() = 0;
};

}  // namespace Kelvo::Lumora::Game
