/*
 * Extends the shared blockers with a level clock and two kinds of tutorials. One kind is tied to
 * the level and runs as the level is shown; the other waits for a condition that is checked as
 * tiles move. The clock's methods pass straight on to the timer controller. Shown range tutorials
 * are remembered in persistence, so they do not come back on later levels.
 */
#include "board/session/single_player_blockers_controller.h"

#include "board/blockers/timer_blocker_controller.h"
#include "board/core/tile_controller.h"
#include "board/model/game_model.h"
#include "board/model/level_model.h"
#include "board/session/board_surroundings.h"
#include "foundation/log/kelvo_logger.h"
#include "tutorials/blocker_tutorial_config.h"
#include "tutorials/tutorial_condition.h"

namespace Kelvo::Lumora::Game {

using Tutorials::TutorialType;

void SinglePlayerBlockersController::PrepareForReuse() {
  CoreBlockersController::PrepareForReuse();
  _clock->SetDuration(0);
}

void SinglePlayerBlockersController::Init() {
  CoreBlockersController::Init();
  // A level without a timer gets 0, the same value that `PrepareForReuse` sets, so no time is
  // carried over from the level before.
  _clock->SetDuration(_level->Properties().timerSeconds.value_or(0));
}

Task<> SinglePlayerBlockersController::TryShowTutorial() {
  const Tutorials::TileTutorialData* data = GetTutorialData();
  // Without data for this level, or with another tutorial running, the blocker tutorial is
  // skipped, but the range tutorials are still armed below.
  if (data && _tutorials->RunningTutorial() == TutorialType::None) {
    co_await RunTutorial(TutorialType::Blocker);
    _tutorials->OnBlockerTaught(data->blockerType);
  }
  // Armed only after the blocker tutorial has ended, so tile moves made during it cannot set off a
  // range tutorial through a subscription made here.
  TryRegisterRangeTutorial();
}

Task<> SinglePlayerBlockersController::TryShowTimerBlocker() { return _clock->TryShow(); }

Task<> SinglePlayerBlockersController::ProcessPlayOn() { return _clock->AddPlayOnDuration(); }

void SinglePlayerBlockersController::PauseTimer(bool pauseAnimations) { _clock->Pause(pauseAnimations); }

void SinglePlayerBlockersController::ResumeTimer() { _clock->Resume(); }

const Tutorials::TileTutorialData* SinglePlayerBlockersController::GetTutorialData() const {
  return _config->FindTutorial(_level->LevelId());
}

Tutorials::BlockerRangeTutorialData* SinglePlayerBlockersController::GetRangeTutorialData() const {
  return _config->FindRangeTutorial(_level->LevelId());
}

// The conditions belong to the config and outlast a level, so each pass first drops the
// subscriptions of the last one. Without that, a condition could fire on a level it is not meant
// for, or be subscribed twice. Only conditions that are not done and that list this level are
// subscribed again.
void SinglePlayerBlockersController::TryRegisterRangeTutorial() {
  for (Tutorials::BlockerRangeTutorialData& entry : _config->rangeTutorials) {
    // The condition's address is the key for unsubscribing, so the entries must not move while
    // they are subscribed.
    Tutorials::TutorialCondition* condition = &*entry.condition;
    _tiles->OnTileMoved.Unsubscribe(condition);
    condition->OnConditionMet.Unsubscribe(this);
    if (condition->HasTutorialDone(*_persistence)) continue;

    condition->SetData(*_level, entry);
    if (std::ranges::count(entry.levelIds, _level->LevelId()) == 0) continue;
    _tiles->OnTileMoved.Subscribe(condition, &Tutorials::TutorialCondition::CheckCondition);
    condition->OnConditionMet.Subscribe(this, &SinglePlayerBlockersController::OnConditionMet);
  }
}

// Runs when a condition is met. A lost game or a stored flag ends it at once; as the flag is not
// set on a loss, the tutorial can still come on a later attempt.
Task<> SinglePlayerBlockersController::OnConditionMet(TutorialType type) {
  const std::string name(EnumName(type));
  if (_gameModel->IsFailed() || _persistence->GetBool(name)) co_return;
  KelvoLogger::Info("[SinglePlayerBlockersController] StartTutorialForRange {0}", name);
  // Stored first, so that the moves made during the tutorial do not start it again.
  _persistence->SetBool(name, true, true);
  co_await RunTutorial(type);
  KelvoLogger::Info("[SinglePlayerBlockersController] EndTutorialForRange {0}", name);
}

// Waits twice, once for the tutorial to start and once for its completion, so callers go on only
// after the player is through.
Task<> SinglePlayerBlockersController::RunTutorial(TutorialType type) {
  co_await _tutorials->StartTutorial(type);
  co_await _tutorials->GetTutorialCompleteAwaiter();
}

}  // namespace Kelvo::Lumora::Game
