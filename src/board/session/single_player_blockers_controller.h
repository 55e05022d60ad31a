#pragma once

#include "board/blockers/core_blockers_controller.h"
#include "board/session/i_single_player_blockers_controller.h"
#include "engine/runtime/event.h"
#include "foundation/persistence/i_data_persistence_with_deletion_list.h"
#include "tutorials/tutorial_type.h"

namespace Kelvo::Lumora::Tutorials {
class BlockerTutorialConfig;
}

namespace Kelvo::Lumora::Game {

class GameModel;
class IBoardTutorials;
class TileController;
class TimerBlockerController;

// Adds the level clock and the blockers' tutorials to the blockers.
class SinglePlayerBlockersController final : public CoreBlockersController, public ISinglePlayerBlockersController {
 public:
  void PrepareForReuse() override;
  void Init() override;

  // While the level is shown, in this order. The first also arms the tutorials that wait for a situation.
  Task<> TryShowTutorial();
  Task<> TryShowTimerBlocker();
  // Tops the clock up; the caller resumes it.
  Task<> ProcessPlayOn();

  void PauseTimer(bool pauseAnimations) override;
  void ResumeTimer() override;
  const Tutorials::TileTutorialData* GetTutorialData() const override;
  Tutorials::BlockerRangeTutorialData* GetRangeTutorialData() const override;

 private:
  void TryRegisterRangeTutorial();
  Task<> OnConditionMet(Tutorials::TutorialType type);
  Task<> RunTutorial(Tutorials::TutorialType type);

  Inject<TimerBlockerController> _clock{this};
  Inject<TileController> _tiles{this};
  Inject<GameModel> _gameModel{this};
  Inject<IBoardTutorials> _tutorials{this};
  Inject<Tutorials::BlockerTutorialConfig> _config{this};
  Inject<IDataPersistenceWithDeletionList> _persistence{this};
};

}  // namespace Kelvo::Lumora::Game
