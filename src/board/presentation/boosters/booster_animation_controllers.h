/*
 * Declares the animations that the boosters play on the board, and gathers them behind
 * ISinglePlayerGameAnimationView. SinglePlayerGameAnimationView injects one controller each for
 * the wand, the tile return and the shuffle, and passes its calls straight on to them. Only the
 * extra slot animation is declared as its own work. Lists that a Task needs are taken by value and
 * moved along, so the task does not lean on the caller's vector while it is suspended.
 */
#pragma once

#include "board/presentation/animation/animation_base.h"
#include "board/presentation/animation/i_single_player_game_animation_view.h"
#include "board/presentation/animation/tile_animations.h"

namespace Kelvo::Lumora::Game {

class BaseBlockerView;
class CoreBlockersController;
class TileReturnGridView;

// Bursts the tiles outwards, and gathers them in their new cells.
class ShuffleAnimationController final : public AnimationBase {
 public:
  Task<> Shuffle(ShuffleResult result);

 private:
  // Of the member that the model now has there.
  BaseCellMemberView& MemberViewOf(int cellId) const;
  Vec2 GetCenterOfArea(const std::vector<int>& cells) const;
  std::vector<Ref<BaseBlockerView>> FadeOutBlockers() const;
  bool HasStandingBlocker(const CellView& cell) const;
  void ShuffleTile(CellView& from, CellView& to, Vec2 center, int orderOffset);
  void SpawnShine(const CellView& cell, BaseCellMemberView& member);

  Inject<CoreBlockersController> _blockers{this};
};

// Flies tiles out of the tray into the sockets above it.
class TileReturnAnimationController final : public AnimationBase {
 public:
  // The lists belong to the task, but they hold plain pointers, so the cells themselves must
  // outlive the animation.
  Task<> Play(std::vector<CellModel*> cellsToReturn, std::vector<CellModel*> newCells);
  void ShiftLeftToFillEmpty();

 private:
  Task<> TileAnim(int slot, int newCellId, int socketIndex);

  Inject<TileReturnGridView> _sockets{this};
};

// Waves the wand, which draws three tiles together and makes them vanish.
class MagicWandAnimationController final : public AnimationBase {
 public:
  Task<> PlayWandAnim();
  Task<> Play(std::vector<SelectedCell> picks);
  void UpdateCells(const std::vector<SelectedCell>& picks);

 private:
  Tween Rise(TileView& tile, Vec2 place);

  Ref<TileAnimationBase> _wand;
};

class SinglePlayerGameAnimationView final : public AnimationBase, public ISinglePlayerGameAnimationView {
 public:
  Task<> PlayExtraSlotAnim() override;
  Task<> PlayMagicWandAnim() override { return _wand->PlayWandAnim(); }
  Task<> PlayMagicWandTileAnim(std::vector<SelectedCell> picks) override { return _wand->Play(std::move(picks)); }
  // Returns no task, so a reference to the caller's list is enough here.
  void MagicWandUpdateCells(const std::vector<SelectedCell>& picks) override { _wand->UpdateCells(picks); }
  Task<> PlayTileReturnAnim(std::vector<CellModel*> cellsToReturn, std::vector<CellModel*> newCells) override {
    return _tileReturn->Play(std::move(cellsToReturn), std::move(newCells));
  }
  void ShiftLeftToFillEmpty() override { _tileReturn->ShiftLeftToFillEmpty(); }
  Task<> Shuffle(ShuffleResult result) override { return _shuffle->Shuffle(std::move(result)); }

 private:
  // The forwarding methods use these three without a check, so they must be injected before the
  // first call.
  Inject<MagicWandAnimationController> _wand{this};
  Inject<TileReturnAnimationController> _tileReturn{this};
  Inject<ShuffleAnimationController> _shuffle{this};
};

}  // namespace Kelvo::Lumora::Game
