/*
 * Restores both tutorial lists from storage at start, and writes them back after each local
 * completion and each acknowledged sync. A completion goes to the model, then to storage, then to
 * the server, so one made offline is reported by a later sync. The sync command refreshes the
 * remaining list itself, while this code takes the acknowledged entries out of the completed list.
 */
#include "app/player/unlocks/feature_tutorial_controller.h"

#include <nlohmann/json.hpp>

#include "app/player/unlocks/feature_tutorial_sync_web_command.h"
#include "engine/runtime/signal_bus.h"
#include "protocol/commands/auth_command_response_signal.h"

namespace Kelvo::Lumora::Player {
namespace {

constexpr std::string_view PersistenceKey = "FeatureTutorialData";
constexpr float SyncTimeout = 15;

struct StoredTutorials {
  std::vector<FeatureTutorial> remaining;
  std::vector<FeatureTutorial> completed;
};
// A stored object that lacks one of the lists loads with that list empty instead of throwing.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(StoredTutorials, remaining, completed)

}  // namespace

FeatureTutorial FeatureTutorialController::GetTutorialTypeFromBlockerType(Game::BlockerType type) {
  using enum Game::BlockerType;
  static const std::map<Game::BlockerType, FeatureTutorial> ByBlocker{
      {ChainBlocker, FeatureTutorial::Chain}, {GlueBlocker, FeatureTutorial::Glue},
      {IceBlocker, FeatureTutorial::Ice},     {BombBlocker, FeatureTutorial::Bomb},
      {GrassBlocker, FeatureTutorial::Grass}, {FrogBlocker, FeatureTutorial::Frog},
      {TileMaker, FeatureTutorial::TileMaker}};
  const auto found = ByBlocker.find(type);
  return found == ByBlocker.end() ? FeatureTutorial::None : found->second;
}

void FeatureTutorialController::Initialize() {
  auto stored = _persistence->GetObject<StoredTutorials>(PersistenceKey, {});
  _model->remainingTutorials = std::move(stored.remaining);
  _model->completedTutorials = std::move(stored.completed);
  _signals->On<Network::AuthCommandResponseSignal>().Subscribe(this, &FeatureTutorialController::SyncTutorials);
}

void FeatureTutorialController::CompleteTutorials(std::span<const FeatureTutorial> types) {
  for (const FeatureTutorial type : types) _model->CompleteTutorial(type);
  // Saved before the call goes out, so that a failed call does not cost the completion.
  SaveToPersistence();
  SyncTutorials().RunSilent();
}

void FeatureTutorialController::OnTutorialCompleted(Tutorials::TutorialType type) {
  if (type == Tutorials::TutorialType::LadyBug) CompleteTutorial(FeatureTutorial::LadyBug);
  if (type == Tutorials::TutorialType::Leaderboard) CompleteTutorial(FeatureTutorial::StarLeaderboard);
  if (type == Tutorials::TutorialType::ProfileAvatar) CompleteTutorial(FeatureTutorial::ProfileAvatar);
}

Task<> FeatureTutorialController::SyncTutorials() {
  if (_network->IsNotReachableToNetwork()) co_return;
  // Tutorials completed while the call is in flight wait for the next one.
  const std::vector<FeatureTutorial> reported = _model->completedTutorials;
  // On failure or timeout nothing is removed or announced, and the same tutorials are reported
  // again next time.
  if (!co_await Network::SucceedsWithin(*this, _syncCommand->Send(), SyncTimeout)) co_return;
  // Removes the copy taken before the call, not the whole list: if Ice was reported and Glue
  // completed during the wait, Glue stays.
  _model->RemoveSyncedTutorials(reported);
  SaveToPersistence();
  OnTutorialsSynced.Raise();
}

void FeatureTutorialController::SaveToPersistence() {
  _persistence->SetObject(PersistenceKey, StoredTutorials{_model->remainingTutorials, _model->completedTutorials},
                          true);
}

}  // namespace Kelvo::Lumora::Player
