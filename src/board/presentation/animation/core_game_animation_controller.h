#pragma once

#include <set>

#include "board/core/board_presentation.h"
#include "engine/core.h"

namespace Kelvo::Lumora::Game {

class CollectableAreaViewModel;
class CoreGameAnimationView;
class GridView;
class LevelModel;
class ViewTrayController;
struct ShiftCallbacks;

// Replays the moves of the rules onto the tray's view copy at the pace of the animations, and decides there when a
// triple has landed and may blast.
class CoreGameAnimationController : public Object, public ICoreGameAnimationController {
 public:
  // A triple starts to blast.
  Event<> OnBlastAnimation;

  bool IsAnyAnimationInProgress() const override { return !_inProgress.empty() || !_inProgressShifts.empty(); }
  Task<> AwaitAnims() override;
  void StopAnimations() override;

  void Select(int cellId) override;
  void Unselect() override;
  void Move(int gridCellId, TileModel& tile, int blastId) override;
  void ReserveGlueMove(TileModel& tile, int blastId) override { Reserve(tile, blastId); }
  void GlueMove(int gridCellId, TileModel& tile) override;
  void UndoMove(CellModel& gridCell, TileModel& tile) override;
  void RespawnTileMaker(int makerCellId) override;
  void TileMakerUndo(int makerCellId, TileMakerModel& maker, CellModel& spawnCell) override;

 protected:
  // Counts the animation as in progress until it ends, however it does.
  Task<> Track(Task<> animation);
  void CheckBlast();

  Inject<CoreGameAnimationView> _view{this};
  Inject<ViewTrayController> _viewTray{this};
  Inject<CollectableAreaViewModel> _viewModel{this};
  Inject<LevelModel> _level{this};
  Inject<GridView> _grid{this};

 private:
  int Reserve(TileModel& tile, int blastId);
  void Land(TileModel& tile);
  void OnMoveCompleted(TileModel& tile);
  void OnBlastCompleted(int firstMemberId);
  ShiftCallbacks TrackedShift();

  // The member ids of flying tiles and of the first tiles of blasts, and a negative key for any other animation.
  std::set<int> _inProgress;
  std::set<int> _inProgressShifts;
  int _lastKey = 0;
};

}  // namespace Kelvo::Lumora::Game
