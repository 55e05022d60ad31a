#pragma once

namespace Kelvo::Lumora::Cards {

// Decides when the card collection is introduced.
class ICardCollectionTutorialMainController {
 public:
  virtual ~ICardCollectionTutorialMainController() = default;

  // After a pass of the live events: queues the tutorial once the player's level has reached the unlock.
  virtual void TryShowTutorial() = 0;
  // After a win that has moved the player's level on: queues it when the level reached is the unlock, without the
  // popup. The practice levels of a new blocker move no level, and so bring no tutorial.
  virtual void TryShowTutorialAfterGame() = 0;
  virtual void MarkTutorialAsCompleted() = 0;
  // Drops a running card collection tutorial, and lets the start-up queue it again.
  virtual void TryCancelTutorial() = 0;
  // The footer's button was tapped; the step that points at it waits for that.
  virtual void OnIconClicked() = 0;
};

}  // namespace Kelvo::Lumora::Cards
