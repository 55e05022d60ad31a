#pragma once

#include "board/model/cell_model.h"
#include "engine/runtime/inject.h"

namespace Kelvo::Lumora::Game {

class BaseBlockerController;
class BombBlockerController;
class ChainBlockerController;
class FrogBlockerController;
class GlueBlockerController;
class GrassBlockerController;
class IceBlockerController;
class LevelModel;

// The one door to the blockers' rules: answers for any blocker, and tells the kinds that the level has of each move.
class CoreBlockersController : public Object {
 public:
  // Before and after a build.
  virtual void PrepareForReuse() { _active.clear(); }
  virtual void Init();
  // Two boards with one seed make the same frog jumps for the same moves.
  void InitSeeds(int seed);

  bool IsBlocking(const BaseBlockerModel& model) const;
  bool IsCompleted(const BaseBlockerModel& model) const;
  bool IsBlocked(const CellModel& cell) const { return cell.HasBlocker() && IsBlocking(*cell.blockerModel); }
  // The cell holds a tile that is neither covered nor blocked.
  bool CanTap(const CellModel& cell) const { return cell.Tile() && !cell.HasParent() && !IsBlocked(cell); }
  // Frogs are jumping.
  bool IsAnyBlockerInProgress() const;

  // The kind of blocker, grass before chain, that could never be cleared after a tap on `cell`; or `None`.
  BlockerType CheckAnyNeighbourBlockerFailedOnMove(const CellModel& cell) const;
  bool WillTileMakerSpawnNewTileForCell(const CellModel& cell) const;
  // The cell, which may be null, holds a tile or will be given one.
  bool IsCellHasPlayableTile(const CellModel* cell) const;

  // See `BaseBlockerController`.
  void HandleMove(CellModel& cell, const MoveParameters& parameters);
  void HandleGlueMove(CellModel& tappedCell);
  void HandleUndoMove();
  void CompleteBlocker(CellModel& cell);
  void HandleFailUndo(BlockerType failBlockerType);

 protected:
  Inject<LevelModel> _level{this};

 private:
  BaseBlockerController& GetBlockerController(BlockerType type) const;

  Inject<ChainBlockerController> _chain{this};
  Inject<GlueBlockerController> _glue{this};
  Inject<IceBlockerController> _ice{this};
  Inject<BombBlockerController> _bomb{this};
  Inject<GrassBlockerController> _grass{this};
  Inject<FrogBlockerController> _frog{this};
  std::vector<BaseBlockerController*> _active;
};

}  // namespace Kelvo::Lumora::Game
