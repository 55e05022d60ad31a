/*
 * Declares the controller of the practice run that comes before a level with new blockers. It
 * keeps no progress in fields of its own: the state is in the injected model, and the other
 * injected objects supply the level, the config, the player and the saving.
 */
#pragma once

#include "tutorials/i_new_blocker_tutorial_game_controller.h"
#include "tutorials/new_blocker_tutorial_model.h"

namespace Kelvo::Lumora::Analytics {
class FirebaseRecommendedAnalytics;
}
namespace Kelvo::Lumora::Game {
class LevelModel;
}
namespace Kelvo::Lumora::Player {
class FeatureTutorialController;
class PlayerModel;
}  // namespace Kelvo::Lumora::Player

namespace Kelvo::Lumora::Tutorials {

class NewBlockerTutorialConfig;
class NewBlockerTutorialRootController;

class NewBlockerTutorialGameController final : public Object, public INewBlockerTutorialGameController {
 public:
  bool IsFlowActive() const override { return _run->IsFlowActive(); }
  bool IsCompleted() const override { return _run->IsCompleted(); }
  // Needs a run with a level left to play: at() throws std::out_of_range once currentLevel is past
  // the last id, or if the list is empty.
  std::string GetNextLevelId() const override { return _run->tutorialLevelIds.at(_run->currentLevel); }
  // True if a run is active after the call, whether it was under way already or has just been
  // planned.
  bool CheckNextLevelForNewBlockers() override;
  void UpdateToNextTutorialLevel() override;
  void CompleteTutorials(const std::vector<Game::BlockerType>& blockers) override;

 private:
  std::vector<Game::BlockerType> GetNewBlockerTypes() const;
  bool IsNewBlocker(Game::BlockerType type) const;
  NewBlockerTutorialRun PlanRun() const;
  // Replaces the whole run and saves it; an empty run clears it.
  void SetRun(NewBlockerTutorialRun run);

  Inject<NewBlockerTutorialModel> _run{this};
  Inject<NewBlockerTutorialRootController> _root{this};
  Inject<NewBlockerTutorialConfig> _config{this};
  Inject<Player::FeatureTutorialController> _featureTutorials{this};
  Inject<Game::LevelModel> _level{this};
  Inject<Player::PlayerModel> _player{this};
  Inject<Analytics::FirebaseRecommendedAnalytics> _analytics{this};
};

}  // namespace Kelvo::Lumora::Tutorials
