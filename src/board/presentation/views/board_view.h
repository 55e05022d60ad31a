#pragma once

#include "board/core/board_presentation.h"
#include "board/presentation/animation/tile_animation_pool.h"
#include "board/presentation/views/collectable_area_view.h"
#include "board/presentation/views/grid_view.h"
#include "board/presentation/views/level_view_pool.h"
#include "board/presentation/views/tile_return_grid_view.h"

namespace Kelvo::Lumora::Services {
class IHaptic;
}

namespace Kelvo::Lumora::Game {

// The root of the template "Board": one board with its own tray and pools, at any position and scale.
class BoardView final : public Component, public IBoardView {
 public:
  GridView& Grid() const { return *_grid; }
  CollectableAreaView& Tray() const { return *_tray; }
  TileReturnGridView& TileReturn() const { return *_tileReturn; }
  LevelViewPool& Views() const { return *_views; }
  TileAnimationPool& Effects() const { return *_effects; }
  // For tiles that are blasting: above all else, and not moving with the grid or the tray.
  Node& BlastParent() const { return *_blasts; }
  // A dim that covers the tray can put the blasts under it too; without an order they go back to their own.
  void SetBlastOrder(std::optional<int> order) { _blasts->SetSortingOrder(order ? order : _blastOrder); }

  void DespawnAll() override;
  Task<> GenerateLevel() override { return _grid->GenerateLevel(); }
  void EnableView(int cellId, bool animate) override;
  void DisableView(int cellId, bool animate, float duration) override;
  bool IsMemberViewNull(int cellId) const override;
  void PlayTapHaptic() override;
  void SelectTileMaker(int makerCellId) override;
  Task<> SpawnNextTile(int makerCellId, TileModel tile, int remainingTileCount) override;
  Task<> HideTileMaker(int makerCellId) override;
  void DespawnUndoTile(int memberId) override;

 private:
  void OnAwake() override { _blastOrder = _blasts->SortingOrder(); }

  Inject<Services::IHaptic> _haptic{this};
  Child<GridView> _grid{this, "Grid"};
  Child<CollectableAreaView> _tray{this, "Tray"};
  Child<TileReturnGridView> _tileReturn{this, "TileReturn"};
  Child<LevelViewPool> _views{this, "ViewPool"};
  Child<TileAnimationPool> _effects{this, "EffectPool"};
  Child<Node> _blasts{this, "Blasts"};
  std::optional<int> _blastOrder;
};

}  // namespace Kelvo::Lumora::Game
