#pragma once

#include "board/model/cell_model.h"
#include "engine/runtime/event.h"
#include "engine/runtime/inject.h"

namespace Kelvo::Lumora::Game {

class GameRecorder;
class IBoardView;
class LevelGenerator;
class LevelModel;

// An uncovered tile maker puts its next tile into the cell below it whenever that is empty, and leaves the board with
// its last one.
class TileMakerController final : public Object {
 public:
  // The last pending spawn or departure has ended.
  Event<> OnSettled;

  // A maker is spawning or leaving, or is about to.
  bool IsBusy() const;

  // Lets every maker fill its cell. A board calls this when play starts.
  void HandleLevelShow();
  // Serves the makers above and beneath a cell that has been emptied. The first spawn is in the models on return.
  void HandleTileMaker(const CellModel& cell);
  // The makers above and beneath the cell.
  std::vector<int> GetRelatedTileMakers(const CellModel& cell) const;
  // Serves these makers all at once.
  void HandleSelectedTileMakers(std::span<const int> makerCellIds);
  void HandleCellDown(const CellModel& cell);

  // The cell covers its children, or no longer does, in the models and in the views.
  void CoverChildren(const CellModel& cell);
  void UncoverChildren(const CellModel& cell);

 private:
  // Counts the flow as work in hand until it ends.
  Task<> Track(std::function<Task<>()> startFlow);
  void Serve(std::vector<int> makerCellIds);
  Task<> ServeInTurn(std::vector<int> makerCellIds);
  bool CanSpawn(const CellModel& makerCell) const;
  Task<> Spawn(int makerCellId);
  Task<> Despawn(int makerCellId);

  Inject<LevelModel> _level{this};
  Inject<LevelGenerator> _generator{this};
  Inject<GameRecorder> _recorder{this};
  Inject<IBoardView> _view{this};
  // The flows of one build of the level that have not ended.
  int _pendingCount = 0;
  int _pendingGeneration = 0;
};

}  // namespace Kelvo::Lumora::Game
