/*
 * Shows a reward by switching on the child picture that fits its type and filling in the text
 * under it. SetReward makes that choice and keeps a weak reference to the picture, and
 * PurchaseSuccessAnim later animates whatever that reference still reaches. ScaleOut works on the
 * node of the whole view, so it needs no reward.
 */
#include "meta/leaderboard/view/leaderboard_single_reward_view.h"

#include "engine/motion/tweens.h"
#include "engine/scene/templates.h"
#include "engine/text/terms.h"
#include "ui/widgets/formatters.h"

namespace Kelvo::Lumora::Leaderboard {
namespace {

const ViewRegistration<LeaderboardRewardItem, LeaderboardSingleRewardView> Registration;

constexpr float ScaleOutGrowth = 1.1f;
constexpr float ScaleOutGrowSeconds = 0.1f;
constexpr float ScaleOutShrinkSeconds = 0.3f;

}  // namespace

void LeaderboardRewardItem::Show(std::string amount) {
  _amount->SetActive(true);
  _amount->SetText(std::move(amount));
  GetNode().SetActive(true);
}

void LeaderboardSingleRewardView::SetReward(const Shop::RewardBaseModel& reward) {
  // Stored before the switch, so Reward() also returns a reward whose kind has no picture.
  _reward = reward;
  LeaderboardRewardItem* item = nullptr;
  std::string amount;
  switch (reward.type) {
    case Shop::PMPurchaseItemType::Mod:
      item = _modRewardView.Get();
      amount = Ui::RewardFormatUtil::GetDurationFormatted(reward.duration, _terms.Get());
      break;
    case Shop::PMPurchaseItemType::Booster:
      item = BoosterItem(reward.boosterType);
      amount = "x" + Ui::RewardFormatUtil::GetAmountFormatted(reward.amount, LargestFullAmount);
      break;
    case Shop::PMPurchaseItemType::Coin:
      item = _coinRewardItem.Get();
      // Coins are written out in full, 1500 as "1500", while boosters go through the formatter
      // with its limit of 999.
      amount = fmt::format("{0}", reward.amount);
      break;
    default:
      // No item was chosen, and the Show call below would dereference null.
      return;
  }
  item->Show(std::move(amount));
  _activeRewardView = item;
}

LeaderboardRewardItem* LeaderboardSingleRewardView::BoosterItem(BoosterType type) const {
  switch (type) {
    case BoosterType::Shuffle:
      return _shuffleBoosterRewardView.Get();
    case BoosterType::MagicWand:
      return _magicWandBoosterRewardView.Get();
    case BoosterType::ExtraSlot:
      return _extraSlotBoosterRewardView.Get();
    case BoosterType::TileReturn:
      return _tileReturnBoosterRewardView.Get();
    default:
      return _undoBoosterRewardView.Get();
  }
}

void LeaderboardSingleRewardView::PrepareForReuse() {
  for (const auto* item : {&_modRewardView, &_undoBoosterRewardView, &_shuffleBoosterRewardView,
                           &_magicWandBoosterRewardView, &_tileReturnBoosterRewardView, &_extraSlotBoosterRewardView}) {
    (*item)->Hide();
  }
}

Task<> LeaderboardSingleRewardView::PurchaseSuccessAnim(bool fullyFade) {
  // The strong reference lives in the coroutine frame and holds the item through the delay while
  // its icon and text animate.
  const Ref<LeaderboardRewardItem> item = _activeRewardView.Lock();
  if (!item) co_return;
  Image& icon = item->Icon();
  Text& amount = item->Amount();
  Tweens::Fade(icon, fullyFade ? 0 : HalfFadedAlpha, FadeSeconds);
  Color clear = amount.GetColor();
  clear.a = 0;
  Tweens::Tint(amount, clear, FadeSeconds);
  // Read before the sequence starts, so the bounce has a size to return to: 1 goes to 0.8 in 0.25
  // seconds, then back to 1 in one second.
  const Vec2 scale = icon.GetNode().Scale();
  Tweens::Sequence(icon)
      .Append(Tweens::Scale(icon, scale * FadedIconScale, FadeSeconds))
      .Append(Tweens::Scale(icon, scale, SettleSeconds).SetEase(Ease::OutElastic));
  // The tweens above are not awaited; this wait of 1.25 seconds sets when the task ends.
  co_await Delay(FadeSeconds + SettleSeconds);
}

Task<> LeaderboardSingleRewardView::ScaleOut() {
  Node& view = GetNode();
  co_await Tweens::Sequence(view)
      .Append(Tweens::Scale(view, view.Scale() * ScaleOutGrowth, ScaleOutGrowSeconds))
      .Append(Tweens::Scale(view, 0, ScaleOutShrinkSeconds));
}

}  // namespace Kelvo::Lumora::Leaderboard
