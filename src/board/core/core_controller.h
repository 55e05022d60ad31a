#pragma once

#include <optional>

#include "engine/runtime/event.h"
#include "engine/runtime/inject.h"

namespace Kelvo::Lumora::Game {

class CollectableAreaViewModel;
class CoreBlockersController;
class GameModel;
class IBlockersAnimationController;
class ICoreGameAnimationController;
class LevelFailController;
class LevelModel;
class TileController;
class TileMakerController;
struct CellModel;

// Decides whether a tap is allowed, performs it, and then decides whether the level has ended. A subclass says what
// happens when it has. Any id may be passed: a tap that cannot be made is refused with a log line.
class CoreController : public Object, public IInitializable {
 public:
  // Raised for each accepted tap, with its cell id, before the move.
  Event<int> OnCellUpValidated;
  // Raised after the move and before the level-end check.
  Event<> OnGameStateUpdated;

  void Initialize() override;

  void OnCellDown(int cellId);
  void OnCellUp(int cellId);
  // The win comes first, so the tap that clears the last tiles wins whatever else it does.
  void CheckLevelEnd();

  // The reason is in the `GameModel`.
  virtual void LevelFail() = 0;
  virtual void LevelComplete() = 0;

 protected:
  Inject<GameModel> _gameModel{this};
  Inject<ICoreGameAnimationController> _animations{this};
  Inject<IBlockersAnimationController> _blockerAnimations{this};

 private:
  bool IsCellUpValid(int cellId);
  void Deselect();
  void OnTileMakersSettled();

  Inject<LevelModel> _level{this};
  Inject<CollectableAreaViewModel> _viewTray{this};
  Inject<CoreBlockersController> _blockers{this};
  Inject<LevelFailController> _failController{this};
  Inject<TileController> _tiles{this};
  Inject<TileMakerController> _tileMakers{this};
  // The build of the level in which "no tile can be tapped" waits for the tile makers.
  std::optional<int> _heldVerdictGeneration;
};

}  // namespace Kelvo::Lumora::Game
