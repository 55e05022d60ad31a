// The obstacles that sit on tiles. A completed blocker stays on its cell without effect.
#pragma once

#include <string>
#include <vector>

#include "board/format/level_description.h"

namespace Kelvo::Lumora::Game {

struct BaseBlockerModel {
  BlockerType type = BlockerType::None;

  std::string ToString() const;
};

template <BlockerType ModelKind>
struct BlockerModelOf : BaseBlockerModel {
  static constexpr BlockerType Kind = ModelKind;

  BlockerModelOf() : BaseBlockerModel{Kind} {}
};

struct ChainBlockerModel : BlockerModelOf<BlockerType::ChainBlocker> {
  bool isCompleted = false;
};

// One record serves both cells of the pair.
struct GlueBlockerModel : BlockerModelOf<BlockerType::GlueBlocker> {
  int leftCellId = 0;
  int rightCellId = 0;
  bool isCompleted = false;
};

struct IceBlockerModel : BlockerModelOf<BlockerType::IceBlocker> {
  static constexpr int DefaultAmountToBreak = 3;

  int amountToBreak = DefaultAmountToBreak;
  int currentStage = 0;
};

struct BombBlockerModel : BlockerModelOf<BlockerType::BombBlocker> {
  // Moves left.
  int counter = 0;
  bool isDefused = false;
  bool isExploded = false;
};

struct GrassBlockerModel : BlockerModelOf<BlockerType::GrassBlocker> {
  static constexpr int MaxStage = 2;

  int currentStage = 0;

  int GetRemainingStateCount() const { return MaxStage - currentStage; }
};

struct FrogBlockerModel : BlockerModelOf<BlockerType::FrogBlocker> {
  bool isCompleted = false;
};

enum class MoveSource { Tile, MagicWand, Glue };

// Tells the blockers why a tile leaves its cell.
struct MoveParameters {
  MoveSource source = MoveSource::Tile;
  // The board cells that are emptied together: a glued pair, or the wand's picks. None for a plain move.
  std::vector<int> removedGridCells{};
};

}  // namespace Kelvo::Lumora::Game
