#pragma once

#include <map>
#include <optional>
#include <vector>

#include "tutorials/framework/scene_tutorial_helper.h"

namespace Kelvo::Lumora::Tutorials {

// Runs a tutorial's steps by their indices. The steps come from the loaded scenes; where one is missing, the tutorial
// waits for a scene that has it.
class TutorialStepExecutor final : public Object {
 public:
  void RegisterStepHelper(SceneTutorialHelper& helper);
  void UnRegisterStepHelper(SceneTutorialHelper& helper);

  // Collects the steps, which takes a frame. The tutorial is not active before `StartTutorial`.
  Task<> BuildTutorial(TutorialType type, int stepCount);
  void StartTutorial();
  void CancelTutorial();

  bool IsTutorialActive() const { return _currentIndex.has_value(); }
  // Of the current or the last tutorial.
  TutorialType Type() const { return _type; }

  // The executor is idle by then, so a handler may start the next tutorial.
  Event<TutorialType> OnTutorialCompleted;
  Event<TutorialType> OnTutorialCancelled;

 private:
  struct Step {
    Ref<TutorialTask> task;
    const SceneTutorialHelper* source;
  };

  void AddSteps(SceneTutorialHelper& helper);
  void TryExecuteStep();
  void OnStepComplete();
  void PrepareForReuse();

  TutorialType _type = TutorialType::None;
  int _stepCount = 0;
  std::optional<int> _currentIndex;
  std::map<int, Step> _steps;
  // Each leaves the list before it is freed.
  std::vector<SceneTutorialHelper*> _helpers;
  bool _tryExecuteOnRegister = false;
  bool _isCancelled = false;
};

}  // namespace Kelvo::Lumora::Tutorials
