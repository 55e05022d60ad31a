#pragma once

#include "board/model/collectable_area_model.h"
#include "board/model/level_model.h"
#include "board/presentation/views/grid_view.h"
#include "tutorials/views/tutorial_pointer_base.h"

namespace Kelvo::Lumora::Tutorials {

// A hand that taps on the board's cells.
class BoardPointer : public TutorialPointerBase {
 protected:
  BoardPointer();

  // Null for no tap.
  virtual const Game::CellModel* ChooseCell() = 0;

  Inject<Game::LevelModel> _level{this};

 private:
  std::optional<Vec2> GetNextPosition() final;

  Inject<Game::GridView> _grid{this};
};

// Taps the given cells in turn, but for those that have been emptied.
class TilePointer final : public BoardPointer {
 public:
  void Init(std::vector<int> cellIds) { _cellIds = std::move(cellIds); }

 private:
  const Game::CellModel* ChooseCell() override;

  std::vector<int> _cellIds;
  size_t _tileCounter = 0;
};

// Taps a free tile of which a triple can be had, preferring the kinds in the tray.
class GameTutorialPointer final : public BoardPointer {
 private:
  const Game::CellModel* ChooseCell() override;

  Inject<Game::CollectableAreaLogicModel> _tray{this};
};

// Runs the first level's hand. Repeated starts and stops are harmless.
class FirstLevelPointerController final : public Object {
 public:
  void StartTutorial();
  void StopTutorial();
  void OnCellUp() { _pointer->ResetTimer(); }

 private:
  Inject<GameTutorialPointer> _pointer{this};
  bool _isActive = false;
};

}  // namespace Kelvo::Lumora::Tutorials
