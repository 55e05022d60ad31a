/*
 * Opens a bubble at a tapped reward: either a chest's contents or one line of text chosen from the
 * reward's state. Both paths place the bubble in world space, pull it back inside the screen, stop
 * the road's scrolling and raise a flag that turns away further taps of the same kind. The
 * callback given to ToggleTooltip clears that flag and lets the road scroll again.
 */
#include "meta/journey/view/journey_tooltip_scene_view.h"

#include <algorithm>

#include "engine/scene/templates.h"
#include "engine/text/terms.h"
#include "engine/widgets/recycling_list.h"
#include "kit/rewards/rewards_tooltip.h"
#include "meta/journey/model/journey_main_model.h"

namespace Kelvo::Lumora::Journey {
namespace {

const ViewRegistration<JourneyTooltipSceneView> Registration;

// Beside the question mark, towards the middle of the road.
constexpr float ChestTooltipSideOffset = 17;
// Above the reward.
constexpr float TextTooltipRise = 50;
constexpr float ScreenMargin = 20;

}  // namespace

void JourneyTooltipSceneView::OnQuestionMarkClicked(Vec2 spawnPos, std::shared_ptr<JourneyStepRewardModel> reward,
                                                    bool isLeftSide) {
  if (!reward || _isRewardTooltipShown || !reward->HasChest() || reward->chest->rewards.empty()) return;
  Ui::RewardsTooltip& tooltip = isLeftSide ? *_rewardsLeft : *_rewardsRight;
  // Kept so that DismissTooltips can close the chest bubble opened last, whichever side it is on.
  _selected = &tooltip;
  tooltip.SetRewards(reward->chest->rewards);
  tooltip.GetNode().SetWorldPosition(spawnPos + Vec2{isLeftSide ? ChestTooltipSideOffset : -ChestTooltipSideOffset, 0});
  KeepOnScreen(tooltip.GetNode());
  SetRoadScrollable(false);
  _isRewardTooltipShown = true;
  // The weak reference makes a callback that arrives after this view has gone do nothing.
  tooltip.ToggleTooltip(true, [self = Weak(this)] {
    if (!self) return;
    self->_isRewardTooltipShown = false;
    self->SetRoadScrollable(true);
  });
}

void JourneyTooltipSceneView::OnRewardItemClicked(Vec2 pos, std::shared_ptr<JourneyStepRewardModel> reward,
                                                  bool isActivated) {
  if (!reward) return;
  TryShowSimpleTooltip(GetTooltipText(isActivated, *reward), pos);
}

// On a reached step an uncollected gold reward has its own line, while a free or collected one
// keeps the default key. On a step not yet reached, gold has its own line only while the player
// lacks the pass; with the pass it shares the free reward's line.
std::string JourneyTooltipSceneView::GetTooltipText(bool isActivated, const JourneyStepRewardModel& reward) {
  std::string_view key = DefaultTooltipKey;
  if (isActivated) {
    if (reward.isGoldReward && !reward.isCollected) key = "Journey/tooltip_gold_reward_active";
  } else if (reward.isGoldReward && !_model->UserStateModel().HasGoldPass()) {
    key = "Journey/tooltip_gold_reward_not_active";
  } else {
    key = "Journey/tooltip_free_reward_not_active";
  }
  return _terms->Find(key).value_or(std::string(DefaultTooltipText));
}

void JourneyTooltipSceneView::TryShowSimpleTooltip(std::string text, Vec2 pos) {
  if (_isSimpleTooltipVisible) return;
  SetRoadScrollable(false);
  _isSimpleTooltipVisible = true;
  _text->GetNode().SetWorldPosition(pos + Vec2{0, TextTooltipRise});
  KeepOnScreen(_text->GetNode());
  _text->SetText(std::move(text));
  _text->ToggleTooltip(true, [self = Weak(this)] {
    if (!self) return;
    self->_isSimpleTooltipVisible = false;
    self->SetRoadScrollable(true);
  });
}

void JourneyTooltipSceneView::DismissTooltips() {
  if (const Ref<Ui::RewardsTooltip> selected = _selected.Lock(); selected && selected->IsVisible()) {
    selected->Dismiss(0, true).RunSilent();
  }
  if (_text->IsVisible()) _text->Dismiss(0, true).RunSilent();
}

// A bubble at a reward by the screen's edge moves in until the whole of it shows.
void JourneyTooltipSceneView::KeepOnScreen(Node& tooltip) const {
  // Farthest the bubble's centre may lie from the middle. In a view 1000 wide, a bubble 300 wide
  // gets 500 - 150 - 20 = 330, so x = 400 becomes 330 and x = -100 stays.
  const float room = GetNode().Size().x / 2 - tooltip.Size().x / 2 - ScreenMargin;
  Vec2 at = tooltip.LocalPosition();
  at.x = std::clamp(at.x, -room, room);
  tooltip.SetLocalPosition(at);
}

void JourneyTooltipSceneView::SetRoadScrollable(bool isScrollable) {
  if (const Ref<RecyclingList> road = _road.Lock()) road->SetScrollable(isScrollable);
}

}  // namespace Kelvo::Lumora::Journey
