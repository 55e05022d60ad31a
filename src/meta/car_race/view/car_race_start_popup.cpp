/*
 * Fills the race invitation from the injected event model each time it is shown, then lets the
 * base popup open. Show picks the preview or the stage layout; the stage layout in turn picks the
 * objective or the rewards and sets up the start button. The stage last shown on that button is
 * kept in the event model, so the step up to a new stage is played once and not at each opening.
 */
#include "meta/car_race/view/car_race_start_popup.h"

#include "engine/motion/animator.h"
#include "engine/runtime/scope.h"
#include "engine/scene/templates.h"
#include "engine/text/terms.h"
#include "kit/icons/event_preview_view.h"
#include "kit/rewards/generic_reward_view.h"
#include "kit/time/countdown_timer.h"
#include "meta/car_race/model/car_race_event_model.h"

namespace Kelvo::Lumora::CarRace {
namespace {

const ViewRegistration<CarRaceStartPopup> Registration;

// From this stage on, the popup shows what winning the stage pays in place of the objective.
constexpr int FirstStageWithRewards = 2;

std::string Upper(std::string text) {
  std::ranges::transform(text, text.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return text;
}

}  // namespace

void CarRaceStartPopup::OnAwake() {
  OnTap(*_start, [this] { StartClicked.Raise(); });
  OnTap(*_dismiss, [this] { DismissClicked.Raise(); });
  // When the time runs out with the popup open, the start goes away and closing remains.
  _timer->OnCompleted.Subscribe(this, [this] {
    _dismiss->GetNode().SetActive(true);
    _start->GetNode().SetActive(false);
  });
}

// The contents are set before the base call, so the popup opens already filled.
Task<> CarRaceStartPopup::Show() {
  _dismiss->GetNode().SetActive(true);
  if (_eventModel->isPreview) {
    ConfigureAsPreview();
  } else {
    _preview->GetNode().SetActive(false);
    _timer->SetEndDate(_eventModel->endDate);
    ConfigureByStage();
  }
  co_await Popup::Show();
}

void CarRaceStartPopup::ConfigureAsPreview() {
  _content->SetActive(false);
  _timer->GetNode().SetActive(false);
  // The preview's grey button stands in for the start.
  _start->GetNode().SetActive(false);
  _preview->ConfigureTimer(_eventModel->endDate);
  _preview->ConfigureButtonText(_eventModel->previewLimit, _eventModel->previewLocalizationId);
  _preview->GetNode().SetActive(true);
}

void CarRaceStartPopup::ConfigureByStage() {
  _content->SetActive(true);
  if (_eventModel->stage >= FirstStageWithRewards) {
    _info->GetNode().SetActive(false);
    ShowRewards(_eventModel->stageWinnerRewards);
  } else {
    _rewards->SetActive(false);
    _info->GetNode().SetActive(true);
    _info->SetTerm(fmt::format("CarRace/objective_info_{0}", static_cast<int>(_eventModel->objectiveType)),
                   _eventModel->finishScore);
  }
  // The button's stage is noted only while the event is active, so a step up not yet shown is kept
  // for a later opening.
  _start->GetNode().SetActive(_eventModel->IsEventActive());
  if (_eventModel->IsEventActive()) ConfigureStartButton(_eventModel->stage);
}

// Children without a reward view do not use up a reward. Three slots and two rewards leave the
// third slot off; an empty list hides the whole row.
void CarRaceStartPopup::ShowRewards(const Shop::RewardList& rewards) {
  int index = 0;
  for (const Ref<Node>& slot : _rewards->Children()) {
    auto* view = slot->TryGet<Shop::GenericRewardView>();
    if (!view) continue;
    const bool shown = index < static_cast<int>(rewards.size());
    slot->SetActive(shown);
    if (shown) view->ShowReward(rewards[index]);
    ++index;
  }
  _rewards->SetActive(!rewards.empty());
}

// After a win that leads from stage 1 to 2, the noted 1 is below 2 and the step is played. At the
// next opening the noted stage is 2, so the text is set directly.
void CarRaceStartPopup::ConfigureStartButton(int stage) {
  if (_eventModel->raceModel.myRacerState == MyRacerState::Win && _eventModel->startButtonStage < stage) {
    PlayStageUp(stage).RunSilent();
  } else {
    SetStageText(stage);
  }
  _eventModel->startButtonStage = stage;
}

void CarRaceStartPopup::SetStageText(int stage) {
  Terms& terms = GetScope().Resolve<Terms>();
  _startText->SetText(stage == 0 ? Upper(terms.Get("CarRace/start"))
                                 : Upper(fmt::format(fmt::runtime(terms.Get("CarRace/stage")), stage)));
}

// Counts up from the stage just below, which for stage 1 is the plain start text. The label
// changes 0.15 seconds into the animation, and the button takes taps again after 0.93 seconds in
// all.
Task<> CarRaceStartPopup::PlayStageUp(int stage) {
  SetStageText(stage - 1);
  _start->SetEnabled(false);
  co_await Delay(0.53f);
  _startAnimator->Play("Play");
  co_await Delay(0.15f);
  SetStageText(stage);
  co_await Delay(0.25f);
  _start->SetEnabled(true);
}

void CarRaceStartPopup::SetInteraction(bool isEnabled) {
  _dismiss->SetEnabled(isEnabled);
  _start->SetEnabled(isEnabled);
}

}  // namespace Kelvo::Lumora::CarRace
