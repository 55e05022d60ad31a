#pragma once

#include "board/boosters/i_booster_controller.h"
#include "engine/runtime/event.h"
#include "engine/runtime/inject.h"

namespace Kelvo::Lumora::Game {

class CollectableAreaLogicModel;
class CollectableAreaViewModel;
class GameInputListener;
class GameRecorder;
class ISinglePlayerGameAnimationController;

// Gives the tray one more slot, once in a level.
class ExtraSlotBoosterController final : public Object, public IBoosterController {
 public:
  Event<> OnExtraSlotBoosterUsed;

  bool CanUse() const override;
  Task<> Use() override;
  // Takes the slot away again when the level is left or replayed.
  void ResetCollectableArea();

 private:
  Inject<CollectableAreaLogicModel> _logicModel{this};
  Inject<CollectableAreaViewModel> _viewModel{this};
  Inject<GameInputListener> _inputListener{this};
  Inject<GameRecorder> _recorder{this};
  Inject<ISinglePlayerGameAnimationController> _animations{this};
};

}  // namespace Kelvo::Lumora::Game
