/*
 * Moves through a tutorial by one index: TryExecuteStep runs the step at that index, the step's
 * completion calls OnStepComplete, and that raises the index and tries again until the step count
 * is reached. BuildTutorial has to finish before StartTutorial, or the first step may be missing.
 * A missing step sets a flag instead of failing, and the next helper to register resumes the run.
 */
#include "tutorials/framework/tutorial_step_executor.h"

#include "foundation/log/kelvo_logger.h"

namespace Kelvo::Lumora::Tutorials {

void TutorialStepExecutor::RegisterStepHelper(SceneTutorialHelper& helper) {
  _helpers.push_back(&helper);
  // Before the start nothing is added here; a helper that registers while BuildTutorial waits for
  // its frame is picked up by the loop after the wait.
  if (IsTutorialActive()) AddSteps(helper);
  if (_tryExecuteOnRegister) TryExecuteStep();
}

void TutorialStepExecutor::UnRegisterStepHelper(SceneTutorialHelper& helper) {
  std::erase(_helpers, &helper);
  std::erase_if(_steps, [&](const auto& entry) { return entry.second.source == &helper; });
  // A running step's flow has gone with its scene. It starts over when the scene is back.
  _tryExecuteOnRegister = IsTutorialActive() && !_steps.contains(*_currentIndex);
}

Task<> TutorialStepExecutor::BuildTutorial(TutorialType type, int stepCount) {
  _type = type;
  _stepCount = stepCount;
  // The views of a scene that has no part in it would stay with the scene, some for the session.
  for (SceneTutorialHelper* helper : _helpers) {
    if (helper->TakesPartIn(type)) helper->CreateTutorialHelper();
  }
  co_await NextFrame();
  for (SceneTutorialHelper* helper : _helpers) AddSteps(*helper);
  KelvoLogger::Info("{0} Tutorial Built.", EnumName(_type));
}

void TutorialStepExecutor::StartTutorial() {
  KelvoLogger::Info("{0} Tutorial Started", EnumName(_type));
  _currentIndex = 0;
  TryExecuteStep();
}

void TutorialStepExecutor::CancelTutorial() {
  if (IsTutorialActive() && _steps.contains(*_currentIndex)) {
    // Cancel completes the step, which leads through OnStepComplete back into TryExecuteStep. The
    // flag stops it there, so the next step does not run.
    _isCancelled = true;
    const Ref<TutorialTask> step = _steps.at(*_currentIndex).task;
    step->Cancel();
  }
  PrepareForReuse();
  OnTutorialCancelled.Raise(TutorialType(_type));
}

void TutorialStepExecutor::AddSteps(SceneTutorialHelper& helper) {
  if (!helper.TakesPartIn(_type)) return;
  helper.CreateTutorialHelper();
  for (const auto& [index, task] : helper.GetTutorialSteps(_type)) {
    // The first step with an index wins. A later one is neither stored nor subscribed, so it
    // cannot advance the tutorial.
    if (!_steps.try_emplace(index, Step{task, &helper}).second) {
      KelvoLogger::Info("Step already exits");
      continue;
    }
    task->OnCompleted.Subscribe(this, &TutorialStepExecutor::OnStepComplete);
  }
}

void TutorialStepExecutor::TryExecuteStep() {
  // Copied, because a handler of OnTutorialCompleted may build the next tutorial and change the
  // field before the log line below.
  const TutorialType type = _type;
  if (_isCancelled) {
    KelvoLogger::Info("{0} Tutorial Cancelled, TryExecuteStep failed", EnumName(type));
    return;
  }
  if (*_currentIndex >= _stepCount) {
    PrepareForReuse();
    OnTutorialCompleted.Raise(type);
    KelvoLogger::Info("{0} Tutorial Completed", EnumName(type));
    return;
  }
  _tryExecuteOnRegister = !_steps.contains(*_currentIndex);
  if (_tryExecuteOnRegister) return;

  KelvoLogger::Info("{0} Tutorial Step {1} Executed", EnumName(type), *_currentIndex);
  // A step may complete inside Execute, and the last one then clears the map, so this reference
  // keeps the task alive until the call returns.
  const Ref<TutorialTask> step = _steps.at(*_currentIndex).task;
  step->Execute();
}

void TutorialStepExecutor::OnStepComplete() {
  ++*_currentIndex;
  TryExecuteStep();
}

void TutorialStepExecutor::PrepareForReuse() {
  for (const auto& [index, step] : _steps) step.task->OnCompleted.Unsubscribe(this);
  _steps.clear();
  _currentIndex.reset();
  _tryExecuteOnRegister = false;
  _isCancelled = false;
}

}  // namespace Kelvo::Lumora::Tutorials
