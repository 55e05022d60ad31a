// What a cell can hold. The records belong to the board's pool: a pointer to one is safe for as long as the board
// lives, but names another member once its tile has been cleared or the next level has been built.
#pragma once

#include <string>
#include <vector>

#include "board/format/level_description.h"

namespace Kelvo::Lumora::Game {

enum class CellMemberType { None, Tile, TileMaker, DummyCellMember };
enum class TileState { Idle, Shift, Move, Blast };

inline constexpr int NoBlastId = -1;

// A placeholder, which marks a cell that starts empty, is this record alone.
struct BaseCellMemberModel {
  // Unique within one build of a level.
  int id = 0;
  // The tile's kind, or the maker's icon.
  int data = 0;
  CellMemberType type = CellMemberType::None;
  // Stays with the record when it is reused.
  int poolId = 0;

  std::string ToString() const;
};

// Shared by the two copies of the tray: the logic copy writes the blast id, the view copy the state.
struct TileAnimationContainer {
  int blastId = NoBlastId;
  TileState state = TileState::Idle;
};

struct TileModel : BaseCellMemberModel {
  TileAnimationContainer animation;
};

struct TileMakerModel : BaseCellMemberModel {
  // Next one first.
  std::vector<uint16_t> tilesToSpawn;
  int spawnCellId = 0;
  bool isSpawning = false;
  // Used up and on its way off the board; then `isHidden`.
  bool isHiding = false;
  bool isHidden = false;

  bool IsCompleted() const { return tilesToSpawn.empty(); }
  int NextTileId() const { return IsCompleted() ? NoTileData : tilesToSpawn.front(); }
  void RemoveNextTile() { tilesToSpawn.erase(tilesToSpawn.begin()); }
  void AddUndoTile(int data) { tilesToSpawn.insert(tilesToSpawn.begin(), static_cast<uint16_t>(data)); }
};

}  // namespace Kelvo::Lumora::Game
