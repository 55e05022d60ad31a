/*
 * Runs tutorials through the step executor, one at a time, and tells the model and the feature
 * tutorials when one completes. Each start makes a new awaiter, which completion and cancelling
 * both resolve. Initialize has to come before the first start, as its subscriptions are what ends
 * the awaiter.
 */
#include "tutorials/tutorial_controller.h"

#include "app/player/unlocks/feature_tutorial_controller.h"
#include "tutorials/framework/tutorial_step_executor.h"
#include "tutorials/tutorial_model.h"

namespace Kelvo::Lumora::Tutorials {

int TutorialController::GetStepCount(TutorialType type) {
  using enum TutorialType;
  switch (type) {
    case FirstLevel:
    case CardCollection:
      return 5;
    case ProfileAvatar:
    case Booster:
      return 4;
    case LastTutorialLevel:
    case TownBuild:
    case Leaderboard:
      return 3;
    case LadyBug:
      return 2;
    case Blocker:
    case BombTutorial:
      return 1;
    case None:
      break;
  }
  // Reached by `None` and by any type that has no case above.
  return 0;
}

void TutorialController::Initialize() {
  _executor->OnTutorialCompleted.Subscribe(this, &TutorialController::OnTutorialCompleted);
  _executor->OnTutorialCancelled.Subscribe(this, &TutorialController::EndAwaiter);
}

Task<> TutorialController::StartTutorial(TutorialType type) {
  // A start that comes too early is dropped, not queued.
  if (_isBuilding || IsTutorialStepsRunning()) co_return;
  {
    // Building is awaited, so another start can come in meanwhile, and this flag turns it away. It
    // is cleared even if building throws.
    _isBuilding = true;
    const Finally built([this] { _isBuilding = false; });
    co_await _executor->BuildTutorial(type, GetStepCount(type));
  }
  // Renewed before the executor starts, so that a tutorial which ends at once resolves its own
  // awaiter and not the previous one.
  _ended = {};
  _tutorialAwaiter = _ended.GetTask();
  _executor->StartTutorial();
}

void TutorialController::CancelTutorial() {
  if (IsTutorialStepsRunning()) _executor->CancelTutorial();
}

bool TutorialController::IsTutorialStepsRunning() const { return _executor->IsTutorialActive(); }

TutorialType TutorialController::CurrentTutorialType() const {
  return IsTutorialStepsRunning() ? _executor->Type() : TutorialType::None;
}

// With a maximum of 5, levels up to 5 are active here, and the check below is true for 5 alone.
bool TutorialController::IsAlternativeLevelCompleteFlowActive(int level) const {
  return !_model->IsTownTutorialCompleted() && level <= _model->AlternativeTutorialMaxLevel();
}

bool TutorialController::IsAlternativeLevelCompleteFlowCompleted(int level) const {
  return !_model->IsTownTutorialCompleted() && level == _model->AlternativeTutorialMaxLevel();
}

bool TutorialController::ShouldDisableGameExitButton() const { return !_model->IsTownTutorialCompleted(); }

void TutorialController::OnTutorialCompleted(TutorialType type) {
  _model->OnTutorialCompleted(type);
  _featureTutorials->OnTutorialCompleted(type);
  // Comes last, so that whoever was waiting finds the model already updated.
  EndAwaiter();
}

void TutorialController::EndAwaiter() { _ended.Resolve(); }

}  // namespace Kelvo::Lumora::Tutorials
