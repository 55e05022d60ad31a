#pragma once

#include "board/presentation/views/board_view.h"

namespace Kelvo::Lumora::Ui {
class IMainAudioController;
}

namespace Kelvo::Lumora::Game {

class CollectableAreaViewModel;

// What a board's animations share with nothing else. Tween ids are the process's, so a second board on the screen adds
// an offset of its own to the ids of its tiles' tweens.
struct AnimationCommonParameters final : Object {
  explicit AnimationCommonParameters(int offset = 0) : tweenOffset(offset) {}

  int tweenOffset;
};

// What every animation of tiles and blockers works with.
class AnimationBase : public Object {
 public:
  // Added to a member's id for the tween that slides its tile along the tray, so that a later slide of the same tile
  // can end the earlier one by it.
  static constexpr int ShiftTweenOffset = 15000;

 protected:
  // The lookups throw for an unknown id.
  TileView& GetViewFromMemberId(int memberId) const;
  CellView& GetCellViewFromCollectableArea(int slot) const { return _tray->GetCell(slot); }
  CellView& GetCellViewFromGrid(int cellId) const { return _grid->GetCellView(cellId); }

  // Screen pixels to one pixel of the board.
  float RootScale() const { return _board->GetNode().WorldScale().x; }
  // The scale at which a tile below the grid's level parent matches the tray.
  float GetTargetTileSize() const { return _tray->GetNode().Scale().x / _grid->GetNode().Scale().x; }
  // Lights up those cells below this one that nothing else covers.
  void EnableChildrenViews(const CellModel& cell) const;

  Inject<BoardView> _board{this};
  Inject<GridView> _grid{this};
  Inject<CollectableAreaView> _tray{this};
  Inject<TileAnimationPool> _animationPool{this};
  Inject<LevelModel> _level{this};
  Inject<CollectableAreaViewModel> _viewModel{this};
  Inject<Ui::IMainAudioController> _audio{this};
};

// The unit vector from one point to another; zero if they coincide.
Vec2 DirectionBetween(Vec2 from, Vec2 to);

// In skip mode tiles land in the tray at once, and glue breaks unseen. A tutorial uses it to set its scene.
class TileAnimationSkipController final : public Object {
 public:
  void SetSkipMode(bool skip) { _skip = skip; }
  bool SkipMoveAnimation() const { return _skip; }

 private:
  bool _skip = false;
};

}  // namespace Kelvo::Lumora::Game
