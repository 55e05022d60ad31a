/*
 * Lengthens the tray by one slot, and takes that slot away again on reset. The logic model and the
 * view model are changed together both times, so that they agree on the length.
 */
#include "board/boosters/extra_slot_booster_controller.h"

#include "board/core/board_presentation.h"
#include "board/core/game_input.h"
#include "board/history/game_recorder.h"
#include "board/model/collectable_area_model.h"

namespace Kelvo::Lumora::Game {

bool ExtraSlotBoosterController::CanUse() const {
  // A limit above the default means that the extra slot is already there.
  return _logicModel->GameOverLimit() <= CollectableAreaModel::DefaultGameOverLimit;
}

Task<> ExtraSlotBoosterController::Use() {
  _recorder->AddAction(ExtraSlotAction{});
  OnExtraSlotBoosterUsed.Raise();
  _logicModel->AddSlot();
  _viewModel->AddSlot();

  // Whoever had switched the taps off before also switches them on again.
  const bool wasDeactive = _inputListener->IsLayerDeactive();
  _inputListener->BlockInputLayer(true);
  // Runs however the coroutine ends, also by an exception, and by then the controller itself may
  // be gone.
  const Finally unblock([&] {
    if (IsAlive() && !wasDeactive) _inputListener->BlockInputLayer(false);
  });
  co_await _animations->ExtraSlotAnim();
}

void ExtraSlotBoosterController::ResetCollectableArea() {
  _logicModel->RemoveSlot();
  _viewModel->RemoveSlot();
}

}  // namespace Kelvo::Lumora::Game
