/*
 * Declares the controller that starts a step tutorial by its type, cancels it, and hands out a
 * task that others can await. It works with the step executor, the stored completion flags and the
 * feature tutorials, which are injected. Between calls it holds a build flag, a completion and the
 * task it hands out.
 */
#pragma once

#include "engine/core.h"
#include "tutorials/i_tutorial_controller.h"

namespace Kelvo::Lumora::Player {
class FeatureTutorialController;
}

namespace Kelvo::Lumora::Tutorials {

class TutorialModel;
class TutorialStepExecutor;

// Starts the step tutorials and records those that complete. A start is refused while another is built or runs.
class TutorialController final : public Object, public ITutorialController, public IInitializable {
 public:
  static int GetStepCount(TutorialType type);

  void Initialize() override;

  Task<> StartTutorial(TutorialType type) override;
  void CancelTutorial() override;
  // Returns a copy of the stored task, so a caller goes on waiting for the one it received.
  Task<> GetTutorialCompleteAwaiter() override { return _tutorialAwaiter; }
  bool IsTutorialStepsRunning() const override;
  TutorialType CurrentTutorialType() const override;

  bool IsAlternativeLevelCompleteFlowActive(int level) const override;
  bool IsAlternativeLevelCompleteFlowCompleted(int level) const override;
  bool ShouldDisableGameExitButton() const override;

 private:
  void OnTutorialCompleted(TutorialType type);
  void EndAwaiter();

  Inject<TutorialStepExecutor> _executor{this};
  Inject<TutorialModel> _model{this};
  Inject<Player::FeatureTutorialController> _featureTutorials{this};
  Completion<> _ended;
  Task<> _tutorialAwaiter;
  bool _isBuilding = false;
};

}  // namespace Kelvo::Lumora::Tutorials
