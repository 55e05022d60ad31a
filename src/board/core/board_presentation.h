// Everything that the rules ask of whoever shows a board. The models change first; these calls follow.
//
// An implementation owes the rules a few model changes that belong to a moment of an animation. Each is one function:
// `LevelModel::ClearPlaceholders`, `ClearTileRelations` and `StackReturnedCell`, and those of `ViewTrayController`.
// `InstantPresentation` is the shortest complete example.
#pragma once

#include <vector>

#include "board/model/cell_model.h"
#include "engine/runtime/task.h"

namespace Kelvo::Lumora::Game {

// The board and the tray as a whole, and their cells by id.
class IBoardView {
 public:
  virtual ~IBoardView() = default;

  // Before a build: gives back every view of the board and of the tile-return area, and resets the tray.
  virtual void DespawnAll() = 0;
  // After a build: loads the tilesets, clears the placeholders and draws the board.
  virtual Task<> GenerateLevel() = 0;

  // The free and the covered look of a cell. `EnableView` does nothing for a cell that is still covered.
  virtual void EnableView(int cellId, bool animate) = 0;
  virtual void DisableView(int cellId, bool animate, float duration) = 0;
  // The view of the cell's last tile has left it.
  virtual bool IsMemberViewNull(int cellId) const = 0;
  // Felt when a tile or a maker is pressed.
  virtual void PlayTapHaptic() = 0;

  virtual void SelectTileMaker(int makerCellId) = 0;
  // Ends when the tile is shown in the maker's spawn cell.
  virtual Task<> SpawnNextTile(int makerCellId, TileModel tile, int remainingTileCount) = 0;
  virtual Task<> HideTileMaker(int makerCellId) = 0;
  // After `TileMakerUndo`: gives back the view of the tile that went into its maker.
  virtual void DespawnUndoTile(int memberId) = 0;
};

// The flights of tiles between board and tray, which it applies to the tray's view copy.
class ICoreGameAnimationController {
 public:
  virtual ~ICoreGameAnimationController() = default;

  // Includes the sliding of the tray, for which `AwaitAnims` does not wait.
  virtual bool IsAnyAnimationInProgress() const = 0;
  virtual Task<> AwaitAnims() = 0;
  virtual void StopAnimations() = 0;

  virtual void Select(int cellId) = 0;
  virtual void Unselect() = 0;

  virtual void Move(int gridCellId, TileModel& tile, int blastId) = 0;
  // A glued tile takes its slot at once and flies when the glue has broken.
  virtual void ReserveGlueMove(TileModel& tile, int blastId) = 0;
  virtual void GlueMove(int gridCellId, TileModel& tile) = 0;
  virtual void UndoMove(CellModel& gridCell, TileModel& tile) = 0;

  // The undo of a spawn. The rules follow each of these with `AwaitAnims`.
  virtual void RespawnTileMaker(int makerCellId) = 0;
  // The tile is still in `spawnCell`, and its kind is back in the maker's list.
  virtual void TileMakerUndo(int makerCellId, TileMakerModel& maker, CellModel& spawnCell) = 0;
};

// The member that was in `oldCells[i]` is now in `newCells[i]`.
struct ShuffledCells {
  std::vector<int> oldCells;
  std::vector<int> newCells;
};

struct ShuffleResult {
  // The top and tile-return cells, and the free bottom cells.
  ShuffledCells top;
  // The covered bottom cells.
  ShuffledCells bottom;
  // The top cells that hold a member.
  std::vector<int> topCenterCells;
};

// The boosters, which only the single-player board has. Each counts as an animation in progress.
// The tray cells passed here are the logic copy's, which keep their tiles until the task has ended.
class ISinglePlayerGameAnimationController {
 public:
  virtual ~ISinglePlayerGameAnimationController() = default;

  // `newCells[i]` holds the tile of `cellsToReturn[i]`. The tiles take the sockets in their order in the tray.
  virtual Task<> PlayTileReturnAnim(std::vector<CellModel*> cellsToReturn, std::vector<CellModel*> newCells) = 0;
  virtual Task<> ExtraSlotAnim() = 0;
  virtual Task<> MagicWandAnim() = 0;
  virtual Task<> MagicWandTileAnim(std::vector<SelectedCell> picks) = 0;
  virtual Task<> Shuffle(ShuffleResult result) = 0;
};

// Changes no model. The `FadeOut` forms are for covered cells.
class IBlockersAnimationController {
 public:
  virtual ~IBlockersAnimationController() = default;

  virtual Task<> AwaitAnims() = 0;

  // A press on a blocked cell, and on a glued pair; `Unselect` ends the second.
  virtual void BlockerSelect(int cellId) = 0;
  virtual void GlueSelect(int cellId) = 0;
  virtual void Unselect() = 0;

  virtual void BreakChain(int cellId) = 0;
  virtual void FadeOutBreakChain(int cellId) = 0;

  virtual void GlueComplete(int cellId) = 0;
  virtual Task<> BreakGlue(int cellId, int leftMemberId, int rightMemberId) = 0;

  virtual void BreakIceStage(int cellId) = 0;
  virtual void FadeOutBlocker(int cellId) = 0;

  virtual void UpdateBombCounter(int cellId) = 0;
  virtual void DefuseBomb(int cellId) = 0;
  virtual void ExplodeBomb(int cellId) = 0;
  virtual void RespawnTileForBomb(int cellId) = 0;

  virtual void GrassUpdateStage(int cellId) = 0;
  virtual void GrassCompleteStage(int stage, int cellId) = 0;
  virtual void FadeOutCompleteGrass(int cellId) = 0;

  // Called just before the two cells exchange their blockers.
  virtual Task<> FrogJump(int sourceCellId, int targetCellId) = 0;
  virtual void FrogExit(int cellId) = 0;
  virtual void FadeOutCompleteFrog(int cellId) = 0;
};

// The bar of the level clock.
class ITimerBlockerView {
 public:
  virtual ~ITimerBlockerView() = default;

  // Ends, after a tap if one is asked for, at the moment the clock is to start.
  virtual Task<> Show(int duration, bool tapToContinue) = 0;
  virtual void OnClockUpdated(float remaining) = 0;
  virtual Task<> AddPlayOnDuration(float remaining) = 0;
  virtual Task<> HideBar(float duration) = 0;
  virtual void SetTopBarVisibility(bool isVisible) = 0;
  // These three concern the bar's own animations.
  virtual void Pause() = 0;
  virtual void Resume() = 0;
  virtual Task<> AwaitAnims() = 0;
};

}  // namespace Kelvo::Lumora::Game
