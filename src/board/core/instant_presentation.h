/*
 * Lets one object answer for five presentation interfaces, so that the rules can run on a board
 * that is not drawn. The overrides with a body in the source file change the level or the tray's
 * view copy. Most of the inline ones do nothing or return an empty task, and `FrogJump` alone
 * waits for a frame.
 */
#pragma once

#include "board/core/board_presentation.h"
#include "engine/runtime/scope.h"

namespace Kelvo::Lumora::Game {

// Forward declarations are enough, since the bodies that use these classes are in the source file.
class CollectableAreaViewModel;
class LevelModel;
class ViewTrayController;

// Shows nothing, and makes the model changes that a presentation owes without waiting for any animation. The few waits
// on which the order of the rules depends take one frame.
class InstantPresentation : public Object,
                            public IBoardView,
                            public ICoreGameAnimationController,
                            public ISinglePlayerGameAnimationController,
                            public IBlockersAnimationController,
                            public ITimerBlockerView {
 public:
  // The level generator calls this last, when the cells are already in the level.
  Task<> GenerateLevel() override;
  // `blastId` names the triple that the tile completes, or is `NoBlastId`.
  void Move(int gridCellId, TileModel& tile, int blastId) override;
  // Gives the tile its slot but leaves it in the `Move` state, so it cannot blast before
  // `GlueMove` lands it.
  void ReserveGlueMove(TileModel& tile, int blastId) override;
  // Must follow `ReserveGlueMove` for the same tile.
  void GlueMove(int gridCellId, TileModel& tile) override;
  // The tile gives up its slot and lands in the same call, so it does not stay in the `Move`
  // state.
  void UndoMove(CellModel& gridCell, TileModel& tile) override;
  // The cells in `newCells` must already hold their tiles, and the tray's view copy must still
  // hold them too.
  Task<> PlayTileReturnAnim(std::vector<CellModel*> cellsToReturn, std::vector<CellModel*> newCells) override;
  // The picks may mix tiles on the grid with tiles in the tray.
  Task<> MagicWandTileAnim(std::vector<SelectedCell> picks) override;
  // The second tile of a glued pair must find the frogs still in the air.
  Task<> FrogJump(int, int) override { return NextFrame(); }

  bool IsMemberViewNull(int) const override { return true; }
  // Tray changes are complete when their call returns, so there is no flight or blast to report.
  bool IsAnyAnimationInProgress() const override { return false; }

  // The empty task stands for an animation of no length.
  Task<> SpawnNextTile(int, TileModel, int) override { return {}; }
  Task<> HideTileMaker(int) override { return {}; }
  Task<> AwaitAnims() override { return {}; }
  Task<> ExtraSlotAnim() override { return {}; }
  Task<> MagicWandAnim() override { return {}; }
  Task<> Shuffle(ShuffleResult) override { return {}; }
  Task<> BreakGlue(int, int, int) override { return {}; }
  Task<> Show(int, bool) override { return {}; }
  Task<> AddPlayOnDuration(float) override { return {}; }
  Task<> HideBar(float) override { return {}; }

  // From here on the calls leave the models untouched as well.
  void DespawnAll() override {}
  void EnableView(int, bool) override {}
  void DisableView(int, bool, float) override {}
  void PlayTapHaptic() override {}
  void SelectTileMaker(int) override {}
  void DespawnUndoTile(int) override {}
  void StopAnimations() override {}
  void Select(int) override {}
  void Unselect() override {}
  void RespawnTileMaker(int) override {}
  void TileMakerUndo(int, TileMakerModel&, CellModel&) override {}
  void BlockerSelect(int) override {}
  void GlueSelect(int) override {}
  void BreakChain(int) override {}
  void FadeOutBreakChain(int) override {}
  void GlueComplete(int) override {}
  void BreakIceStage(int) override {}
  void FadeOutBlocker(int) override {}
  void UpdateBombCounter(int) override {}
  void DefuseBomb(int) override {}
  void ExplodeBomb(int) override {}
  void RespawnTileForBomb(int) override {}
  void GrassUpdateStage(int) override {}
  void GrassCompleteStage(int, int) override {}
  void FadeOutCompleteGrass(int) override {}
  void FrogExit(int) override {}
  void FadeOutCompleteFrog(int) override {}
  void OnClockUpdated(float) override {}
  void SetTopBarVisibility(bool) override {}
  void Pause() override {}
  void Resume() override {}

 private:
  Inject<LevelModel> _level{this};
  Inject<ViewTrayController> _viewTray{this};
  // Only read here, to get from a slot to its tile and back. Changes to it go through `_viewTray`.
  Inject<CollectableAreaViewModel> _viewModel{this};
};

// Binds an `InstantPresentation`, or a test's subclass of it, as all of a board's presentation.
template <class Presentation = InstantPresentation>
void InstallInstantPresentation(Scope& scope) {
  // The implementation comes first, then the interfaces it is bound to. A subclass that overrides
  // one method therefore serves under all five.
  scope.Bind<Presentation, IBoardView, ICoreGameAnimationController, ISinglePlayerGameAnimationController,
             IBlockersAnimationController, ITimerBlockerView>();
}

}  // namespace Kelvo::Lumora::Game
