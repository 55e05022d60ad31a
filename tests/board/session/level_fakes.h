/*
 * Provides do-nothing versions of a level's clock and tutorials, for tests that need the
 * interfaces but not the behaviour. The clock remembers whether it was last paused or resumed, and
 * the tutorials report that none is running.
 */
#pragma once

#include "board/blockers/i_timer_blocker_controller.h"
#include "engine/core.h"
#include "tutorials/i_tutorial_controller.h"

namespace Kelvo::Lumora::Fakes {

// A level's clock that only notes whether it runs.
struct FakeClock final : Object, Game::ITimerBlockerController {
  // The level counts as timed, so code that asks first still goes on to pause and resume the
  // clock.
  bool IsTimerSet() const override { return true; }
  Task<> TryShow() override { return {}; }
  // Pauses are not counted: one Resume sets the clock running again after two of them.
  void Pause(bool) override { isRunning = false; }
  void Resume() override { isRunning = true; }
  float GetPlayOnAddDuration() const override { return 0; }
  Task<> AddPlayOnDuration() override { return {}; }
  void SetTopBarVisibility(bool) override {}
  Task<> HideBar(float) override { return {}; }
  Task<> AwaitAnims() override { return {}; }

  bool isRunning = true;
};

// No tutorial runs.
struct NoTutorials final : Object, Tutorials::ITutorialController {
  Task<> StartTutorial(Tutorials::TutorialType) override { return {}; }
  void CancelTutorial() override {}
  Task<> GetTutorialCompleteAwaiter() override { return {}; }
  bool IsTutorialStepsRunning() const override { return false; }
  // An empty initialiser gives the enum's zero value.
  Tutorials::TutorialType CurrentTutorialType() const override { return {}; }
  bool IsAlternativeLevelCompleteFlowActive(int) const override { return false; }
  bool IsAlternativeLevelCompleteFlowCompleted(int) const override { return false; }
  bool ShouldDisableGameExitButton() const override { return false; }
};

}  // namespace Kelvo::Lumora::Fakes
