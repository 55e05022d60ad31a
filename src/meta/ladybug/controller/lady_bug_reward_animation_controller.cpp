/*
 * Plays the show of one claim, from Prepare through one PlayClaimReward per completed step to
 * Dismiss. The rewards gather in `_items`, and comparing the shown steps with the count taken in
 * Prepare tells which call is the last. That call waits for the player's tap and then releases
 * everything: single rewards fly off together, and the chest opens after them.
 */
#include "meta/ladybug/controller/lady_bug_reward_animation_controller.h"

#include "app/shop/i_chest_animation_controller.h"
#include "kit/rewards/i_reward_claim_controller.h"
#include "meta/ladybug/view/lady_bug_reward_animation_view.h"

namespace Kelvo::Lumora::LadyBug {
namespace {

constexpr float RibbonDelay = 0.4f;
constexpr int ChestSortingGroup = 200;
constexpr float ChestInitialScale = 0.702f;
// Card packs open on their own screen, so they fly later, and everything of such a claim faster.
constexpr float CardPackDelay = 1;
constexpr float CardPackScale = 0.35f;
constexpr float WithCardPacksSpeed = 1.5f;

bool IsCardPack(const LadyBugRewardModel& item) {
  // The first reward is enough to go by, since Release sends only the first one of an item that
  // isn't a chest. The check for empty has to come before `front()`.
  return !item.isChest && !item.rewards.empty() && item.rewards.front().type == Shop::PMPurchaseItemType::Card;
}

}  // namespace

void LadyBugRewardAnimationController::Prepare(Ref<LadyBugRewardAnimationView> view,
                                               const std::vector<LadyBugStepModel>& steps) {
  // A null view is accepted: PlayClaimReward then returns at once and the claim goes on without a
  // celebration.
  _view = std::move(view);
  _items = {};
  _completedStepCount = static_cast<int>(std::ranges::count_if(steps, &LadyBugStepModel::isCompleted));
  _shownStepCount = 0;
  if (_view) _view->PrepareItems(LadyBugRewardItems::Count(steps));
}

Task<> LadyBugRewardAnimationController::PlayClaimReward(LadyBugStepModel step, Vec2 from) {
  if (!_view) co_return;
  // Held locally, because Dismiss clears `_view` and may do so while this coroutine is suspended.
  const Ref<LadyBugRewardAnimationView> view = _view;
  const LadyBugRewardItems::Placed placed = _items.Add(step.reward);
  // A reward that joins an item already on screen is shown with that item's combined content, not
  // with the step's own share.
  const Task<> show = placed.isNew ? view->SingleShow(placed.item, step.reward, from)
                                   : view->CombineShow(placed.item, _items.items[placed.item], from);
  // With three completed steps the count reaches 1 and 2 and returns after the show; at 3 it goes
  // on to the ribbon and the tap.
  if (++_shownStepCount < _completedStepCount) {
    co_await show;
    co_return;
  }
  view->ShowRibbon(RibbonDelay);
  const Task<> claimed = view->ShowClaim();
  co_await show;
  // Touch opens only once the last reward has been shown, so an early tap can't cut the show
  // short.
  view->ActivateTouch();
  co_await claimed;
  co_await Release();
}

Task<> LadyBugRewardAnimationController::Release() {
  const Ref<LadyBugRewardAnimationView> view = _view;
  const Task<> hiding = view->HideItems();
  // One card pack among the items is enough to speed up all the flights, not just its own.
  const bool withCardPacks = std::ranges::any_of(_items.items, IsCardPack);
  std::vector<Task<>> flights;
  std::optional<int> chest;
  for (int item = 0; item < static_cast<int>(_items.items.size()); ++item) {
    const LadyBugRewardModel& reward = _items.items[item];
    // The chest is only noted here, even if it is empty, and left out of the flights; it is opened
    // at the end.
    if (reward.isChest) chest = item;
    if (reward.isChest || reward.rewards.empty()) continue;
    const bool isCardPack = IsCardPack(reward);
    flights.push_back(_rewardClaim->PlayParticleAnimation({.reward = reward.rewards.front(),
                                                           .spawnPoint = view->ItemPosition(item),
                                                           .speed = withCardPacks ? WithCardPacksSpeed : 1.f,
                                                           .setToModelValues = true,
                                                           .isContextTown = true,
                                                           .initialScale = isCardPack ? CardPackScale : 1.f,
                                                           .delay = isCardPack ? CardPackDelay : 0.f}));
  }
  co_await WhenAll(std::move(flights));
  co_await hiding;
  if (!chest) co_return;
  // The item on screen is hidden when the chest animation starts, so that two chests aren't seen
  // at once. The callback holds the view itself and doesn't depend on `_view`.
  Shop::ChestAnimationData data{.type = Shop::ChestType::White,
                                .rewards = _items.items[*chest].rewards,
                                .spawnPos = view->ItemPosition(*chest),
                                .initialScale = ChestInitialScale,
                                .showOverlay = true,
                                .onStart = [view, item = *chest] { view->HideItem(item); }};
  // Init needs the data whole, so it must come before Play, which takes it by move.
  co_await _chests->Init(data);
  co_await _chests->Play(std::move(data), ChestSortingGroup, /*setToModelValues=*/false);
}

void LadyBugRewardAnimationController::Dismiss() {
  // Without a view, or on a second call, this does nothing. The items and counts stay until the
  // next Prepare resets them.
  if (_view) _view->Dismiss();
  _view = nullptr;
}

}  // namespace Kelvo::Lumora::LadyBug
