#pragma once

#include <optional>

#include "board/presentation/animation/shift_animation_controller.h"

namespace Kelvo::Lumora::Game {

class BlastAnimationController;
class MoveAnimationController;

// Starts the animations of tiles and keeps their handles, so as to re-aim flights when the tray shifts under them and
// to stop everything when the level is torn down.
class CoreGameAnimationView final : public Object {
 public:
  void Select(int cellId);
  void Unselect();

  void Move(int gridCellId, int slot, int memberId, std::function<void()> onComplete);
  void GlueMove(int gridCellId, int slot, int memberId, std::function<void()> onComplete);
  void UndoMove(const CellModel& gridCell, int slot, int memberId, std::function<void()> onComplete);

  void Blast(int firstSlot, std::function<void()> onComplete);
  void BlastAlternative(int firstSlot, std::function<void()> onComplete);

  void Shift(const TraySlide& slide, const ShiftCallbacks& callbacks = {});
  // Everything from that slot on, by one slot.
  void ShiftRight(int firstSlot, const ShiftCallbacks& callbacks);
  void CloseSlot(int emptiedSlot);

  // No completion runs.
  void StopAnimations();

 private:
  void ForgetFinished();

  Inject<MoveAnimationController> _moves{this};
  Inject<ShiftAnimationController> _shifts{this};
  Inject<BlastAnimationController> _blasts{this};
  Inject<IBlockersAnimationController> _blockers{this};
  Inject<GridView> _grid{this};
  std::vector<MoveAnimationHandle> _moveHandles;
  std::vector<AnimationHandle> _blastHandles;
  std::optional<SelectAnimationHandle> _selectHandle;
};

}  // namespace Kelvo::Lumora::Game
