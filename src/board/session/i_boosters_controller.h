#pragma once

#include "board/model/booster_type.h"
#include "engine/runtime/event.h"

namespace Kelvo::Lumora::Tutorials {
struct BoosterTutorialData;
}

namespace Kelvo::Lumora::Game {

// Stands between a press on the booster bar and the booster's rules.
class IBoostersController {
 public:
  virtual ~IBoostersController() = default;

  // Raised when a booster starts to act.
  Event<> OnBoosterUsed;

  // With `notifyNoUse` a booster that cannot act says why. A press on a busy board is dropped.
  virtual void OnBoosterClicked(BoosterType type, bool notifyNoUse) = 0;
  // The undo that saves a level after a blocker failed. After a bomb it is paid for even when the failing move matched
  // and so cannot be taken back, since the bomb is defused all the same.
  virtual void UndoFailingMove() = 0;

  virtual void SetBoosterDisableState(BoosterType type, bool disabled) = 0;
  // Refreshes the locked and the disabled look of every button.
  virtual void UpdateBoosterStates() = 0;

  // This switch follows the board's input.
  virtual void BlockBoosterInput() = 0;
  virtual void UnblockBoosterInput() = 0;

  // For the tutorial, which lets one booster act, free of charge for its next press.
  virtual void BlockAllBoosters() = 0;
  virtual void UnblockAllBoosters() = 0;
  virtual void BlockBooster(BoosterType type) = 0;
  virtual void UnblockBooster(BoosterType type) = 0;
  virtual void AddBoosterToFreeSpend(BoosterType type) = 0;
  virtual void RemoveBoosterFromFreeSpend(BoosterType type) = 0;
  // Of the booster that unlocks at this level, or null.
  virtual Tutorials::BoosterTutorialData* GetTutorialData() const = 0;
};

}  // namespace Kelvo::Lumora::Game
