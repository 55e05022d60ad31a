// The obstacles that sit on tiles. A completed blocker stays on its cell without effect.
#pragma once

#include <string>
#include <vector>

#include "board/format/level_description.h"

namespace Kelvo::Lumora::Game {

struct BaseBlockerModel {
  BlockerType Type = BlockerType::None;

  std::string ToString() const;
};

template <BlockerType ModelKind>
struct BlockerModelOf : BaseBlockerModel {
  static constexpr BlockerType Kind = ModelKind;

  BlockerModelOf() : BaseBlockerModel{Kind} {}
};

struct ChainBlockerModel : BlockerModelOf<BlockerType::ChainBlocker> {
  bool IsCompleted = false;
};

// One record serves both cells of the pair.
struct GlueBlockerModel : BlockerModelOf<BlockerType::GlueBlocker> {
  int LeftCellId = 0;
  int RightCellId = 0;
  bool IsCompleted = false;
};

struct IceBlockerModel : BlockerModelOf<BlockerType::IceBlocker> {
  static constexpr int DefaultAmountToBreak = 3;

  int AmountToBreak = DefaultAmountToBreak;
  int CurrentStage = 0;
};

struct BombBlockerModel : BlockerModelOf<BlockerType::BombBlocker> {
  // Moves left.
  int Counter = 0;
  bool IsDefused = false;
  bool IsExploded = false;
};

struct GrassBlockerModel : BlockerModelOf<BlockerType::GrassBlocker> {
  static constexpr int MaxStage = 2;

  int CurrentStage = 0;

  int GetRemainingStateCount() const { return MaxStage - CurrentStage; }
};

struct FrogBlockerModel : BlockerModelOf<BlockerType::FrogBlocker> {
  bool IsCompleted = false;
};

enum class MoveSource { Tile, MagicWand, Glue };

// Tells the blockers why a tile leaves its cell.
struct MoveParameters {
  MoveSource Source = MoveSource::Tile;
  // The board cells that are emptied together: a glued pair, or the wand's picks. None for a plain move.
  std::vector<int> RemovedGridCells{};
};

}  // namespace Kelvo::Lumora::Game
