/*
 * Runs one chest opening as a single coroutine: the overlay dims, the chest flies in, the rewards
 * appear, and a touch sends them away. Each stage waits for the one before it. The leaving
 * animations are collected in a list, and the view is switched off once all of them have ended.
 */
#include "app/shop/chests/chest_animation.h"

#include "engine/motion/tweens.h"
#include "engine/scene/templates.h"
#include "kit/rewards/reward_anim_utils.h"
#include "kit/rewards/reward_flights.h"

namespace Kelvo::Lumora::Shop {
namespace {

constexpr float OverlayAlpha = 0.7f;
constexpr float OverlayFade = 0.5f;
constexpr float PromptDelay = 2;
constexpr float ChestFade = 0.2f;
// The flights are on the screen before the grid gives way to them.
constexpr int HandOverFrames = 2;
constexpr float CardPackScale = 0.35f;

const ViewRegistration<ChestAnimation> Registration;

}  // namespace

Task<> ChestAnimation::Play(ChestAnimationData data, int sortingOrder, bool setToModelValues) {
  GetNode().SetSortingOrder(sortingOrder);
  SetActive(true);
  _chestPivot->SetLocalPosition({0, data.rewardVerticalOffset});
  _overlay->SetAlpha(0);
  if (data.showOverlay) Tweens::Fade(_overlay, OverlayAlpha, OverlayFade);

  const Task<> flight = _chestSkeleton->Show(data, _target->WorldPosition());
  if (data.onStart) data.onStart();
  co_await flight;

  // Sorted before it is shown, because the order decides which rewards get an item, and FlyRewards
  // later pairs this same list with the positions by index.
  RewardAnimUtils::PrioritySort(data.rewards);
  _chestReward->Show(data.rewards);
  co_await Delay(PromptDelay);
  co_await WaitForClaim();

  std::vector<Task<>> leaving;
  if (data.playParticles) {
    leaving.push_back(FlyRewards(data.rewards, setToModelValues));
    co_await DelayFrames(HandOverFrames);
  }
  if (data.onClaim) data.onClaim();
  // Waited for along with the flights, so that without particles the view still stays until the
  // overlay has faded.
  leaving.push_back(Tweens::Fade(_overlay, 0, OverlayFade).SetDelay(data.overlayHideDelay));
  _chestReward->Hide(MainScene::CardPackFlightDelay);
  _chestSkeleton->Hide(ChestFade);
  co_await WhenAll(std::move(leaving));

  SetActive(false);
  if (data.decreaseSortingBeforeParticles) _popupCanvas->ResetSortingOrder();
}

Task<> ChestAnimation::WaitForClaim() {
  co_await _tapToContinue->Show();
  // Listens only once the prompt has been shown, so a touch during the flight or the delay claims
  // nothing.
  co_await _swipes->OnTouchDown.Next(this);
  _tapToContinue->Hide().RunSilent();
}

// Not a coroutine itself: the list is read before the task is returned, so the reference need not
// outlive the call.
Task<> ChestAnimation::FlyRewards(const RewardList& rewards, bool setToModelValues) {
  std::vector<Task<>> flights;
  const MainScene::RewardAnimationParams shared{.reward = {}, .setToModelValues = setToModelValues};
  for (const auto& flight : MainScene::PlanFlights(rewards, _chestReward->RewardPositions(), CardPackScale, shared)) {
    if (_delegate) flights.push_back(_delegate->GetRewardAnimationTask(flight));
  }
  return WhenAll(std::move(flights));
}

}  // namespace Kelvo::Lumora::Shop
