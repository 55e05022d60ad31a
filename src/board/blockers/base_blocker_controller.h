#pragma once

#include "board/core/board_presentation.h"
#include "board/model/level_model.h"

namespace Kelvo::Lumora::Game {

class CoreBlockersController;

// The rules of one kind of blocker. Only `CoreBlockersController` calls them, and only with models of that kind.
class BaseBlockerController : public Object {
 public:
  virtual bool IsCompleted(const BaseBlockerModel& model) const = 0;
  // Whether it refuses a tap on its cell.
  virtual bool IsBlocking(const BaseBlockerModel& model) const { return !IsCompleted(model); }
  // Clears the cell's blocker at once, because the wand takes its tile.
  virtual void CompleteBlocker(CellModel& cell) = 0;

  // A level with this kind has been built.
  virtual void PreparesForReuse() {}
  // A tile is about to leave `cell`.
  virtual void HandleMove(CellModel& cell, const MoveParameters& parameters) = 0;
  // A glued pair is about to move; `HandleMove` follows for each of its cells.
  virtual void HandleGlueMove(CellModel& /*tappedCell*/) {}
  // The tiles of the last move are back on their cells.
  virtual void HandleUndoMove() {}
  // The player goes on after this kind has failed the level.
  virtual void HandleFailUndo() {}

 protected:
  // The cell's blocker if it is a `Model` that has not been completed. `cell` may be null.
  template <class Model>
  Model* LiveBlocker(const CellModel* cell) const {
    Model* model = cell ? cell->Blocker<Model>() : nullptr;
    return model && !IsCompleted(*model) ? model : nullptr;
  }

  Inject<LevelModel> _level{this};
  Inject<CoreBlockersController> _blockers{this};
  Inject<IBlockersAnimationController> _animations{this};
};

}  // namespace Kelvo::Lumora::Game
