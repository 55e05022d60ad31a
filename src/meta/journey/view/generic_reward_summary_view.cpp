#include "meta/journey/view/generic_reward_summary_view.h"

#include "engine/motion/tweens.h"
#include "engine/scene/templates.h"
#include "foundation/log/kelvo_logger.h"
#include "kit/rewards/generic_reward_view.h"
#include "ui/widgets/tap_to_continue_view.h"

namespace Kelvo::Lumora::Journey {
namespace {

const ViewRegistration<GenericRewardSummaryView> Registration;

constexpr float OverlayAlpha = 0.85f;
constexpr float OverlaySeconds = 0.567f;
constexpr float RewardsDelay = 0.25f;
constexpr float RewardScale = 0.9f;
constexpr float GlowSeconds = 0.333f;
constexpr float AfterRewardsSeconds = 0.333f;
constexpr float HideSeconds = 0.3f;
constexpr float HideDelay = 0.233f;
constexpr float HiddenAfter = 0.55f;

}  // namespace

void GenericRewardSummaryView::OnAwake() {
  _claim->Clicked.Subscribe(this, [this] {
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
  size_t next = 0;
  for (const Ref<Node>& row : _rows->Children()) {
    const bool hasRewards = next < rewards.size();
    row->SetActive(hasRewards);
    for (const Ref<Node>& slot : row->Children()) {
      const bool isShown = next < rewards.size();
      slot->SetActive(isShown);
      if (!isShown) continue;
      Shop::GenericRewardView& view = slot->Get<Shop::GenericRewardView>();
      view.Configure(rewards[next++], true, true);
      slot->SetScale(0);
      Tweens::Scale(*slot, RewardScale, GlowSeconds).SetEase(Ease::OutBack);
    }
  }
  co_await Delay(AfterRewardsSeconds);
  co_await _tapToContinue->Show();
  _claimed = Completion<>();
  _isWaiting = true;
  co_await _claimed;
}

Task<> GenericRewardSummaryView::HideTask() {
  _tapToContinue->Hide().RunSilent();
  Tweens::Fade(*_overlay, 0, HideSeconds);
  for (const Ref<Node>& row : _rows->Children()) {
    for (const Ref<Node>& slot : row->Children()) {
      if (slot->IsActiveSelf()) Tweens::Scale(*slot, 0, HideSeconds).SetDelay(HideDelay);
    }
  }
  co_await Delay(HiddenAfter);
  _parent->SetActive(false);
  _claimed.Resolve();
}

}  // namespace Kelvo::Lumora::Journey
