/*
 * Shows rewards as a grid of icons and sends off their particle flights. AutoPlay runs both
 * together and ends when both have ended, while AutoPlayParticlesOnly leaves out the icons and the
 * wait before the flights. Both first need PrepareAnimation to have made the icon view, and do
 * nothing without it. Icons and flights take their places from the same GridPositions.
 */
#include "meta/main_scene/rewards/reward_sprite_animation_player.h"

#include "engine/motion/tweens.h"
#include "kit/rewards/reward_animation_grid_calculator.h"
#include "kit/rewards/reward_flights.h"
#include "ui/assets/remote_assets.h"

namespace Kelvo::Lumora::MainScene {

namespace {

// A plain icon grows until 0.333 s, holds until 0.667 s and has shrunk at 1 s. With no start
// delay, flights leaving at 0.767 s fall within the shrinking.
constexpr float ScaleDuration = 1.f / 3;
constexpr float ScaleOutDelay = 1.f / 3;
constexpr float ClearDelay = 0.383f;
// The flights leave while the icons shrink.
constexpr float FlightDelay = 0.7666667f;
constexpr float CardPackTextFade = 1.f / 9;
constexpr float CardPackScale = 0.3f;

const ViewRegistration<RewardSpriteAnimation, RewardSpriteAnimationPlayer> Registration;

std::vector<Vec2> GridPositions(const Shop::RewardList& rewards) {
  return Shop::RewardAnimationGridCalculator::GetGridPositions(static_cast<int>(rewards.size()));
}

}  // namespace

Task<> RewardSpriteAnimation::Play(const Shop::RewardList& rewards, const std::vector<Vec2>& positions, float delay,
                                   int layerSortingOrder) {
  _sequence.Kill();
  // Also stops the timer left by a former play, which would otherwise switch off the icons about
  // to be shown.
  Clear();
  GetNode().SetSortingOrder(layerSortingOrder);
  SetActive(true);
  _sequence = Tweens::Sequence(*this).OnComplete([this] { _clearing = After(ClearDelay, [this] { Clear(); }); });
  // With 7 rewards and 5 views, the first 5 get an icon. The positions must cover every icon
  // shown, as they are indexed without a check.
  for (size_t i = 0; i < std::min<size_t>(rewards.size(), _rewardViews.Count()); ++i) {
    Shop::GenericRewardView& view = _rewardViews[i];
    view.SetActive(true);
    view.Configure(rewards[i], /*showText=*/true, /*showFormat=*/true);
    view.GetNode().SetWorldPosition(positions[i]);
    // Every icon is inserted at the same delay, so they move together and not in turn.
    _sequence.Insert(delay, Animate(view, view.IsCardReward()));
  }
  return _sequence;
}

Tween RewardSpriteAnimation::Animate(Shop::GenericRewardView& view, bool isCardPack) {
  const Tween sequence = Tweens::Sequence(*this).Append(Tweens::Scale(view, 1, ScaleDuration).From(0.f));
  if (!isCardPack) return sequence.Append(Tweens::Scale(view, 0, ScaleDuration).SetDelay(ScaleOutDelay));
  // A card pack does not shrink: only its amount fades, and the icon stays until Clear.
  sequence.AppendInterval(CardPackFlightDelay);
  if (Text* amount = view.GetActiveRewardText()) sequence.Append(Tweens::Fade(amount, 0, CardPackTextFade));
  return sequence;
}

void RewardSpriteAnimation::Clear() {
  _clearing.Stop();
  for (const auto& view : _rewardViews) {
    // The views are reused, so the amount that a card pack faded out is made visible again.
    if (Text* amount = view->GetActiveRewardText()) amount->SetAlpha(1);
    view->SetActive(false);
  }
  SetActive(false);
}

Task<> RewardSpriteAnimationPlayer::AutoPlay(Shop::RewardList rewards, float delay, int layerSortingOrder,
                                             bool setToModelValues, bool isTownContext) {
  if (!co_await PrepareAnimation()) co_return;
  // Started before the icons and awaited after them, so that the two overlap.
  const Task<> flights = PlayParticleAnimations(rewards, FlightDelay, setToModelValues, isTownContext);
  co_await _animation->Play(rewards, GridPositions(rewards), delay, layerSortingOrder);
  co_await flights;
}

Task<> RewardSpriteAnimationPlayer::AutoPlayParticlesOnly(Shop::RewardList rewards, bool setToModelValues,
                                                          bool isTownContext) {
  if (co_await PrepareAnimation()) co_await PlayParticleAnimations(rewards, 0, setToModelValues, isTownContext);
}

Task<bool> RewardSpriteAnimationPlayer::PrepareAnimation() {
  if (!_animation) {
    _animation =
        co_await Services::InstantiateComponent<RewardSpriteAnimation>(*this, "RewardSpriteAnimation", &GetNode());
  }
  co_return bool(_animation);
}

// The list is taken by value, so the coroutine still owns it after the delay.
Task<> RewardSpriteAnimationPlayer::PlayParticleAnimations(Shop::RewardList rewards, float initialDelay,
                                                           bool setToModelValues, bool isTownContext) {
  co_await Delay(initialDelay);
  const RewardAnimationParams shared{
      .reward = {}, .setToModelValues = setToModelValues, .isContextTown = isTownContext};
  std::vector<Task<>> flights;
  for (const auto& flight : PlanFlights(rewards, GridPositions(rewards), CardPackScale, shared)) {
    flights.push_back(_delegate->GetRewardAnimationTask(flight));
  }
  // Ends when the last flight has ended.
  co_await WhenAll(std::move(flights));
}

}  // namespace Kelvo::Lumora::MainScene
