#pragma once

#include <array>

#include "board/model/cell_model.h"
#include "engine/runtime/event.h"
#include "engine/runtime/inject.h"

namespace Kelvo::Lumora::Game {

class LevelModelPool;

// The board of the level being played. Every list of cells is in the order of creation, on which rules depend.
class LevelModel final : public Object {
 public:
  using Cells = std::vector<CellModel*>;

  static constexpr int TileReturnSocketCount = 3;

  // Each carries a member id, and is raised while `FindMember` still knows it.
  Event<int> OnTileAdd;
  Event<int> OnTileRemove;

  const std::string& LevelId() const { return _levelId; }
  const std::vector<TileSetModel>& Tilesets() const { return _tilesets; }
  const LevelProperties& Properties() const { return _properties; }
  // Changes with every build. A flow that waits compares it afterwards, and ends if its level is gone.
  int Generation() const { return _generation; }

  // The top, bottom and tile-return cells; not the tray's.
  const Cells& CellModels() const { return _cellModels; }
  const Cells& TopCells() const { return _topCells; }
  const Cells& BottomCells() const { return _bottomCells; }
  const Cells& TileReturnCells() const { return _tileReturnCells; }
  const Cells& TileMakerCells() const { return _tileMakerCells; }
  // Completed blockers too, and a glued pair by its left cell.
  Cells CellsWithBlocker(BlockerType type) const;
  // In the order in which the level first has them.
  const std::vector<BlockerType>& BlockerTypes() const { return _blockerTypes; }
  int LastCellId() const { return _lastCellId; }

  CellModel* FindCell(int id) const;
  // Throws std::out_of_range for an unknown id.
  CellModel& GetCellModel(int id) const;
  CellModel* FindNeighbor(const CellModel& cell, NeighborPositionType position) const;
  // A tile or a maker that has not been removed.
  BaseCellMemberModel* FindMember(int memberId) const;

  // These two include the tiles still inside makers.
  int TotalTileCount() const { return _totalTileCount; }
  int RemainingTileCount() const { return _remainingTileCount; }
  // Tiles on the board and in the tray, plus one for each cell that started empty.
  int CurrentTileCount() const { return _currentTileCount; }
  // Follows `RemainingTileCount` as the player sees the triples go.
  int RemainingTileViewCount() const { return _remainingTileViewCount; }
  int UniqueTileCount() const { return _uniqueTileCount; }
  bool IsAnyTileLeft() const { return _remainingTileCount > 0; }

  // Building: `ResetModel`, then the members and cells, then `SetData`.
  void ResetModel();
  void AddMember(BaseCellMemberModel& member);
  void AddCell(CellModel& cell);
  void SetData(const LevelDescription& level);

  void InvokeOnTileAdd(int memberId);
  void InvokeOnTileRemove(std::span<const int> memberIds);
  // Reverses `InvokeOnTileAdd` and drops the tile.
  void TakeBackTile(TileModel& tile);
  void DecreaseRemainingTileViewCount(int amount);
  // Gives a cleared tile back to the pool.
  void RemoveMemberModel(TileModel& tile);

  // The cell stops, or starts again, covering its children.
  void RemoveParentChildRelations(const CellModel& cell);
  void AddParentChildRelations(const CellModel& cell);

  // The changes below must happen at a certain moment of an animation, so it is the presentation that calls them.

  // When the board is drawn: empties the cells that hold a placeholder.
  void ClearPlaceholders();
  // When the wand lifts its picks: takes their cells out of the covering for good, except one that a maker will refill.
  // Returns the cells that lost a parent.
  std::vector<int> ClearTileRelations(std::span<const SelectedCell> picks);
  // When a returned tile lands: its new cell covers the socket's earlier cells, which are returned.
  std::vector<int> StackReturnedCell(CellModel& cell, int socketIndex);

 private:
  Inject<LevelModelPool> _pool{this};

  std::string _levelId;
  std::vector<TileSetModel> _tilesets;
  LevelProperties _properties;
  int _generation = 0;

  Cells _cellModels;
  Cells _topCells;
  Cells _bottomCells;
  Cells _tileReturnCells;
  Cells _tileMakerCells;
  Cells _cellOfId;
  std::vector<BaseCellMemberModel*> _memberOfId;
  std::vector<BlockerType> _blockerTypes;
  std::array<std::vector<int>, TileReturnSocketCount> _socketCells;
  int _lastCellId = 0;

  int _totalTileCount = 0;
  int _remainingTileCount = 0;
  int _currentTileCount = 0;
  int _remainingTileViewCount = 0;
  int _uniqueTileCount = 0;
};

}  // namespace Kelvo::Lumora::Game
