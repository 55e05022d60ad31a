#pragma once

#include <unordered_map>

#include "board/presentation/views/cell_view.h"

namespace Kelvo::Lumora::Game {

class LevelModel;
class LevelViewPool;
class SpriteAtlasCache;
class TileDataMappingModel;
class TileMakerView;
class TileReturnGridView;
class TileView;
class TilesetContainer;

// Draws the level's cells, and is where animations find the views that they move.
class GridView final : public Component {
 public:
  // By member id, and by cell id. They are emptied with the board; a view that is despawned earlier keeps its entry.
  std::unordered_map<int, Ref<BaseCellMemberView>> memberViews;
  std::unordered_map<int, Ref<CellView>> cellViews;
  std::unordered_map<int, Ref<BaseBlockerView>> blockerViews;

  Task<> GenerateLevel();
  void DespawnAll();
  // Shows a tile of that kind below `parent`, and enters it into `memberViews`.
  TileView& SpawnTile(Node& parent, int memberId, int data);

  // Throws for an unknown id.
  CellView& GetCellView(int cellId) const { return *cellViews.at(cellId); }
  // These give null if there is no such view.
  BaseCellMemberView* GetMemberView(int memberId) const;
  TileView* GetTileView(int memberId) const;
  TileMakerView* GetTileMakerView(int cellId) const;

  // For tiles that have left their cells, and for effects. Both are drawn over the board and the tray, and coincide
  // with the grid's own node, which is the one that carries the grid's position and scale.
  Node& LevelParent() const { return *_levelParent; }
  Node& ParticleParent() const { return *_particleParent; }

  // The position that centres the level's cells in the space above the tray.
  Vec2 GetAdjustedLocalPosition() const;
  void SetScreenOffPosition();
  void DrawOverCollectableArea(bool canDraw);

 private:
  void SpawnCell(const CellModel& cell);
  BaseCellMemberView& SpawnMember(Node& parent, const CellModel& cell);
  Node& ResolveParent(const CellModel& cell) const;
  std::string ResolveName(int data) const;

  Inject<LevelModel> _level{this};
  Inject<LevelViewPool> _pool{this};
  Inject<TilesetContainer> _tilesets{this};
  Inject<TileDataMappingModel> _mapping{this};
  Inject<SpriteAtlasCache> _sprites{this};
  Inject<TileReturnGridView> _tileReturn{this};
  Child<Node> _layers{this, "Layers"};
  Child<Node> _topLayers{this, "TopLayers"};
  Child<Node> _bottomLayers{this, "BottomLayers"};
  Child<Node> _levelParent{this, "Flights"};
  Child<Node> _particleParent{this, "Particles"};
  // Of the cells' positions.
  std::optional<Rect> _extents;
};

}  // namespace Kelvo::Lumora::Game
