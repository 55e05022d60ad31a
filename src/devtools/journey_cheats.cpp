/*
 * Adds points to the season, or clears its cache, and closes the journey scene after either. The
 * scene's controller takes the panel's calls, hands them to JourneyCheats and dismisses the scene
 * without waiting for the points, which land after a delay.
 */
#include "devtools/journey_cheats.h"

#include "app/player/player_model.h"
#include "engine/scene/templates.h"
#include "meta/journey/controller/journey_icon_controller.h"
#include "meta/journey/controller/journey_scene_controller.h"
#include "meta/journey/i_journey_cache_helper.h"
#include "meta/journey/model/journey_main_model.h"
#include "meta/journey/network/journey_sync.h"

namespace Kelvo::Lumora::Devtools {

Task<> JourneyCheats::CheatIncreaseProgress(int points) {
  _icon->OnScoreUpdate(points);
  co_await Delay(CloseSeconds);
  // One call for each point, so 3 points make three calls and 0 makes none.
  for (int point = 0; point < points; ++point) _model->TryToIncreaseCurrentStepProgress(_player->NextLevel(), {});
  if (_model->ShouldFinalizeEvent()) {
    _model->MarkAsFinished();
    _icon->OnEventEnded();
  }
  // Saved only after the points and a possible finish are in the model, so that the save comes
  // after both; the sync is last.
  _cache->SaveUserState();
  co_await _network->TrySyncData();
}

void JourneyCheats::CheatClearCache() { _cache->Reset(); }

// With the current step 2, and steps 1, 2 and 3 asking 5, 10 and 20 points, it gives 10 + 20 - 1 =
// 29.
int JourneyCheats::GetRequiredPointBeforeGoldChest() const {
  const Journey::JourneyProgressModel& progress = _model->ProgressModel();
  int sum = 0;
  for (const Journey::JourneyStepModel& candidate : progress.steps) {
    if (candidate.stepIndex >= progress.step) sum += candidate.points;
  }
  return sum - 1;
}

int JourneyCheats::CurrentStep() const { return _model->CurrentStep(); }

void JourneyCheatPanelController::Initialize() {
  const Ref<JourneyCheatPanel> panel = Instantiate<JourneyCheatPanel>(*this, "JourneyCheatPanel", *_scene);
  panel->SetDelegate(Weak<IJourneyCheatPanelDelegate>(this));
  panel->SetCurrentStep(_cheats->CurrentStep());
}

void JourneyCheatPanelController::IncreaseProgressCheat(int increaseAmount) {
  _cheats->CheatIncreaseProgress(increaseAmount).RunSilent();
  _controller->OnDismissButtonClicked();
}

void JourneyCheatPanelController::ClearCache() {
  _cheats->CheatClearCache();
  _controller->OnDismissButtonClicked();
}

}  // namespace Kelvo::Lumora::Devtools
