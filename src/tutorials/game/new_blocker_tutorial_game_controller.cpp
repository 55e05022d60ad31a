/*
 * Plans a run of practice levels for blockers the player has not been taught, and follows it to
 * its reward. CheckNextLevelForNewBlockers builds the run from the level's blockers and the
 * config, GetNextLevelId names the level to play, and UpdateToNextTutorialLevel moves on by one.
 * The last step marks the blockers as taught and pays the coins. The run lives in an injected
 * model, and the root controller writes it to persistence after it changes.
 */
#include "tutorials/game/new_blocker_tutorial_game_controller.h"

#include <charconv>

#include "analytics/firebase_recommended_analytics.h"
#include "app/player/player_model.h"
#include "app/player/unlocks/feature_tutorial_controller.h"
#include "board/model/level_model.h"
#include "tutorials/new_blocker_tutorial_config.h"
#include "tutorials/new_blocker_tutorial_root_controller.h"

namespace Kelvo::Lumora::Tutorials {

using Game::BlockerType;
using Player::FeatureTutorial;
using Player::FeatureTutorialController;

namespace {

constexpr int CoinRewardPerLevel = 50;

// "id_007" is "id_7". Nothing for an id without a number.
std::optional<std::string> NormalizeLevelId(std::string_view id) {
  constexpr std::string_view Prefix = "id_";
  // The prefix alone, "id_", holds no number.
  if (id.size() <= Prefix.size()) return std::nullopt;
  int number = 0;
  const auto [end, error] = std::from_chars(id.begin() + Prefix.size(), id.end(), number);
  // The number must reach the end of the id: "id_12a" gives nothing, and neither does a number too
  // large for an int.
  if (error != std::errc() || end != id.end()) return std::nullopt;
  return std::string(Prefix) + std::to_string(number);
}

}  // namespace

bool NewBlockerTutorialGameController::CheckNextLevelForNewBlockers() {
  if (IsFlowActive()) return true;
  // A finished run is cleared even when no new one follows, so its levels and reward do not linger
  // in the model.
  if (IsCompleted()) SetRun({});
  if (NewBlockerTutorialRun run = PlanRun(); run.IsFlowActive()) SetRun(std::move(run));
  return IsFlowActive();
}

void NewBlockerTutorialGameController::UpdateToNextTutorialLevel() {
  ++_run->currentLevel;
  // The win's coins are already committed: the step lands now, or the practice level is played and paid again.
  if (!IsCompleted()) {
    _root->CommitToPersistence();
    return;
  }
  // Written before the grant, whose save commits it with the coins, so that the run's end and its reward land at once.
  _root->SaveToPersistence();
  CompleteTutorials(_run->newBlockerTypes);
  _player->Update({.coinToAdd = _run->rewardCoins});
  _analytics->EarnVirtualCurrency(Analytics::EarnLocation::NewBlockerTutorial, _run->rewardCoins);
}

void NewBlockerTutorialGameController::CompleteTutorials(const std::vector<BlockerType>& blockers) {
  std::vector<FeatureTutorial> tutorials;
  for (const BlockerType blocker : blockers) {
    // The server refuses a whole sync that names `None`.
    const FeatureTutorial tutorial = FeatureTutorialController::GetTutorialTypeFromBlockerType(blocker);
    if (tutorial != FeatureTutorial::None) tutorials.push_back(tutorial);
  }
  if (!tutorials.empty()) _featureTutorials->CompleteTutorials(tutorials);
}

std::vector<BlockerType> NewBlockerTutorialGameController::GetNewBlockerTypes() const {
  std::vector<BlockerType> types = _level->BlockerTypes();
  // Tile makers are kept in a list of cells of their own, so their type is added by hand.
  if (!_level->TileMakerCells().empty()) types.push_back(BlockerType::TileMaker);
  std::erase_if(types, [this](BlockerType type) { return !IsNewBlocker(type); });
  return types;
}

// New means that the blocker has a tutorial, not yet completed, and practice levels in the config.
// If the first of those is the current level itself, nothing comes before it to practise on.
bool NewBlockerTutorialGameController::IsNewBlocker(BlockerType type) const {
  const FeatureTutorial tutorial = FeatureTutorialController::GetTutorialTypeFromBlockerType(type);
  if (tutorial == FeatureTutorial::None || _featureTutorials->IsTutorialCompleted(tutorial)) return false;
  const NewBlockerTutorialData* data = _config->GetTutorialDataFromBlockerType(type);
  return data && !data->levelIds.empty() && data->levelIds.front() != _level->LevelId();
}

// Takes each new blocker's practice levels up to the current one. With "id_4", "id_007", "id_12",
// "id_15" listed and "id_12" as the level, the run is "id_4", "id_7": 2 levels, worth 100 coins.
NewBlockerTutorialRun NewBlockerTutorialGameController::PlanRun() const {
  NewBlockerTutorialRun run;
  run.newBlockerTypes = GetNewBlockerTypes();
  for (const BlockerType type : run.newBlockerTypes) {
    // The data is not null here: IsNewBlocker keeps only types that have it.
    for (const std::string& id : _config->GetTutorialDataFromBlockerType(type)->levelIds) {
      if (id == _level->LevelId()) break;
      // An id that cannot be read is left out, and so adds nothing to the reward.
      if (auto practice = NormalizeLevelId(id)) run.tutorialLevelIds.push_back(*std::move(practice));
    }
  }
  run.totalLevels = static_cast<int>(run.tutorialLevelIds.size());
  run.rewardCoins = run.totalLevels * CoinRewardPerLevel;
  return run;
}

void NewBlockerTutorialGameController::SetRun(NewBlockerTutorialRun run) {
  _run->Set(std::move(run));
  _root->SaveToPersistence();
}

}  // namespace Kelvo::Lumora::Tutorials
