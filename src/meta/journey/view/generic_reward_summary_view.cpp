/*
 * Shows a list of rewards over a dimmed scene and waits until the player taps. Show fills the
 * template's slots row by row, centres them, brings up the prompt and then suspends on a
 * completion. The claim button starts HideTask, which shrinks the slots, switches the nodes off
 * and resolves that completion. The waiting flag joins the two, so a tap counts only once Show has
 * reached its wait.
 */
#include "meta/journey/view/generic_reward_summary_view.h"

#include <algorithm>
#include <cmath>

#include "engine/motion/tweens.h"
#include "engine/scene/templates.h"
#include "foundation/log/kelvo_logger.h"
#include "kit/rewards/generic_reward_view.h"
#include "ui/widgets/tap_to_continue_view.h"

namespace Kelvo::Lumora::Journey {
namespace {

const ViewRegistration<GenericRewardSummaryView> Registration;

constexpr float OverlayAlpha = 0.7f;
constexpr float OverlaySeconds = 0.56666666f;
constexpr float RewardsDelay = 0.25f;
constexpr float RewardScale = 0.9f;
constexpr float GlowSeconds = 0.33333334f;
constexpr float AfterRewardsSeconds = 0.333f;
constexpr float OverlayHideSeconds = 0.3f;
constexpr float HideSeconds = 0.3f;
constexpr float HideDelay = 0.23333335f;
// Has to outlast HideDelay plus HideSeconds, about 0.533 s, or the parent would be switched off
// while the slots are still shrinking.
constexpr float HiddenAfter = 0.55f;

// Lays the active ones of `nodes` out evenly about the middle, `spacing` apart along x or, for `isVertical`, down y.
void CentreActive(const std::vector<Ref<Node>>& nodes, float spacing, bool isVertical) {
  const auto active = static_cast<float>(std::ranges::count_if(nodes, &Node::IsActiveSelf));
  // Three active nodes 100 apart stand at -100, 0 and 100 along x, or at 100, 0 and -100 down y,
  // the first on top. Inactive ones take no place.
  float place = (active - 1) / 2 * (isVertical ? spacing : -spacing);
  for (const Ref<Node>& node : nodes) {
    if (!node->IsActiveSelf()) continue;
    const Vec2 at = node->LocalPosition();
    node->SetLocalPosition(isVertical ? Vec2{at.x, place} : Vec2{place, at.y});
    place += isVertical ? -spacing : spacing;
  }
}

// The distance between the first two of `nodes` as the template lays them out.
float Spacing(const std::vector<Ref<Node>>& nodes, bool isVertical) {
  // A single node has no distance to give; callers read the 0 as not yet measured.
  if (nodes.size() < 2) return 0;
  const Vec2 step = nodes[1]->LocalPosition() - nodes[0]->LocalPosition();
  return std::abs(isVertical ? step.y : step.x);
}

}  // namespace

void GenericRewardSummaryView::OnAwake() {
  _claim->Clicked.Subscribe(this, [this] {
    // The exchange clears the flag as it reads it, so a second tap during the closing does not
    // start HideTask again.
    if (std::exchange(_isWaiting, false)) HideTask().RunSilent();
  });
}

Task<> GenericRewardSummaryView::Show(Shop::RewardList rewards) {
  if (rewards.empty()) co_return;
  std::string text;
  for (const auto& reward : rewards) text += "\n" + reward.ToString();
  KelvoLogger::Info("[GenericRewardSummaryView] Rewards: {0}", text);
  _parent->SetActive(true);
  _overlay->SetAlpha(0);
  Tweens::Fade(*_overlay, OverlayAlpha, OverlaySeconds);
  co_await Delay(RewardsDelay);
  // Each row takes its share of the rewards in turn; the rows, and the rewards in a row, stand about the middle.
  const std::vector<Ref<Node>> rows = _rows->Children();
  // Measured once, before CentreActive moves the rows; a later showing would otherwise start from
  // moved positions.
  if (_rowSpacing == 0) _rowSpacing = Spacing(rows, true);
  size_t next = 0;
  for (const Ref<Node>& row : rows) {
    const std::vector<Ref<Node>> slots = row->Children();
    // With four slots to a row and six rewards, the first row shows four, the second two, and a
    // third is switched off.
    row->SetActive(next < rewards.size());
    for (const Ref<Node>& slot : slots) {
      const bool isShown = next < rewards.size();
      slot->SetActive(isShown);
      if (!isShown) continue;
      slot->Get<Shop::GenericRewardView>().Configure(rewards[next++], true, true);
      slot->SetScale(RewardScale);
      Tweens::Scale(*slot, RewardScale, GlowSeconds).From(0.f).SetEase(Ease::OutBack);
    }
    // Read before this row is centred. A row of one slot leaves it at 0, and the next row is
    // tried.
    if (_slotSpacing == 0) _slotSpacing = Spacing(slots, false);
    CentreActive(slots, _slotSpacing, false);
  }
  CentreActive(rows, _rowSpacing, true);
  co_await Delay(AfterRewardsSeconds);
  co_await _tapToContinue->Show();
  // Each showing needs a completion of its own, ready before the flag lets a tap resolve it.
  _claimed = Completion<>();
  _isWaiting = true;
  co_await _claimed;
}

Task<> GenericRewardSummaryView::HideTask() {
  _tapToContinue->Hide().RunSilent();
  Tweens::Fade(*_overlay, 0, OverlayHideSeconds);
  for (const Ref<Node>& row : _rows->Children()) {
    for (const Ref<Node>& slot : row->Children()) {
      if (!slot->IsActiveSelf()) continue;
      Tweens::Scale(*slot, 0, HideSeconds).SetDelay(HideDelay).OnComplete([slot] { slot->SetActive(false); });
    }
  }
  co_await Delay(HiddenAfter);
  _parent->SetActive(false);
  for (const Ref<Node>& row : _rows->Children()) row->SetActive(false);
  // Resolved last, so Show returns only after the nodes have been switched off.
  _claimed.Resolve();
}

}  // namespace Kelvo::Lumora::Journey
