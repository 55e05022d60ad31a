/*
 * Stages how a claim looks and calls the delegate to give the reward, with the order of the two
 * depending on the kind of reward. A single claim runs through PlayCollectAnimation, which ends by
 * refreshing the item from its model. For a long collect-all, TryShowTapToSkipView offers a button
 * whose tap raises a flag; TryToSkip then marks the claimable rewards as skipped, shows a summary,
 * has card packs given one by one and the rest in one call. The models' `isCollected`, read after
 * those calls, decides which ids it answers.
 */
#include "meta/journey/view/journey_reward_claim_helper_view.h"

#include <algorithm>

#include "engine/motion/tweens.h"
#include "engine/scene/templates.h"
#include "meta/journey/view/generic_reward_summary_view.h"
#include "meta/journey/view/journey_road_cells.h"

namespace Kelvo::Lumora::Journey {
namespace {

const ViewRegistration<JourneyRewardClaimHelperView> Registration;

constexpr float SkipFadeSeconds = 0.25f;
constexpr float AfterSkipSeconds = 0.1f;
constexpr float Centre = 0.5f;
constexpr float SkippedPackScale = 0.35f;
constexpr float ChestInitialScale = 0.38f;
constexpr float ChestOverlayHideDelay = 0.2f;
constexpr char ChestAnimationKey[] = "EndlessChestAnimation";
// Among the chest's looks, for a chest whose skin the game does not know.
constexpr char DefaultChestSkin[] = "chest_1-1";

// The summary's list: the coins summed, then each kind of card pack with its count, each booster with its sum and each
// infinite life with its time. Lives, stars and avatars are given but not shown.
Shop::RewardList StackForSummary(const Shop::RewardList& rewards, const Shop::RewardList& packs) {
  // Coins of 100 and 50 with two packs of one type become two entries: 150 coins, then that pack
  // with amount 2.
  Shop::RewardList stacked;
  std::int64_t coins = 0;
  for (const auto& reward : rewards) {
    if (reward.type == Shop::PMPurchaseItemType::Coin) coins += reward.amount;
  }
  if (coins > 0) stacked.push_back(Shop::RewardBaseModel::Coins(coins));
  for (const auto& pack : packs) {
    // Packs are matched by `packType`. An entry without a `cardPack` matches nothing and gets a
    // line of its own.
    const auto same = std::ranges::find_if(stacked, [&pack](const Shop::RewardBaseModel& each) {
      return each.type == Shop::PMPurchaseItemType::Card && each.cardPack && pack.cardPack &&
             each.cardPack->packType == pack.cardPack->packType;
    });
    if (same != stacked.end()) {
      ++same->amount;
      continue;
    }
    Shop::RewardBaseModel first = pack;
    // The amount counts packs here, so it starts at 1 whatever the pack's own amount says.
    first.amount = 1;
    stacked.push_back(first);
  }
  for (const auto& reward : rewards) {
    if (reward.type != Shop::PMPurchaseItemType::Booster && reward.type != Shop::PMPurchaseItemType::Mod) continue;
    // Both type and `boosterType` must match, so a Booster and a Mod of the same `boosterType`
    // stay separate entries.
    const auto same = std::ranges::find_if(stacked, [&reward](const Shop::RewardBaseModel& each) {
      return each.type == reward.type && each.boosterType == reward.boosterType;
    });
    if (same == stacked.end()) {
      stacked.push_back(reward);
    } else {
      same->amount += reward.amount;
      same->duration += reward.duration;
    }
  }
  return stacked;
}

}  // namespace

void JourneyRewardClaimHelperView::OnAwake() {
  _skip->Clicked.Subscribe(this, &JourneyRewardClaimHelperView::OnSkipClicked);
}

Task<> JourneyRewardClaimHelperView::PlayCollectAnimation(Ref<JourneyRewardItem> item, bool isCollectAll) {
  const auto delegate = _delegate.Lock();
  const std::shared_ptr<JourneyStepRewardModel> model = item->Model();
  if (!delegate || !model) co_return;
  // Model and position are taken before the first await, so a view bound to another reward
  // meanwhile changes neither what is claimed nor where it flies from.
  const Vec2 position = item->RewardPosition();
  if (model->HasChest()) {
    co_await delegate->OnRewardClaimPlayChest(model, PlayChestOpenAnim(*model, position), isCollectAll);
    co_await item->AnimateCollected();
  } else if (model->IsCardPack()) {
    // The pack is given before it flies.
    co_await delegate->OnRewardClaimRewardCollected(model, isCollectAll);
    if (model->isCollected) co_await CreateParticleTask(*model->GetDefaultReward(), position);
    co_await item->AnimateCollected();
  } else {
    co_await item->AnimateCollected();
    // The task is held and awaited after the flight, so the flight need not wait for the claim to
    // end. `isCollected` is read right after the call: if the delegate has not set it by then,
    // nothing flies.
    const Task<> claim = delegate->OnRewardClaimRewardCollected(model, isCollectAll);
    // It flies as soon as it is given, while the claim is still being synced.
    if (model->isCollected && model->GetDefaultReward())
      co_await CreateParticleTask(*model->GetDefaultReward(), position);
    co_await claim;
  }
  // Takes the look back from the model. If the reward still does not count as collected, the tick
  // and dimming left by AnimateCollected go away again.
  item->Refresh();
}

// Builds the data and plays nothing; the delegate gets the result together with the model.
Shop::ChestAnimationData JourneyRewardClaimHelperView::PlayChestOpenAnim(const JourneyStepRewardModel& reward,
                                                                         Vec2 position) const {
  const std::string& skin = reward.chest->skin;
  return {.type = Shop::ChestType::Remote,
          .rewards = reward.chest->rewards,
          .spawnPos = position,
          .initialScale = ChestInitialScale,
          .rewardVerticalOffset = 0,
          .showOverlay = true,
          .remoteChestSettings =
              Shop::RemoteChestSettings{
                  .chestSkeletonAnimationKey = ChestAnimationKey,
                  .customChestSkin = Shop::ChestSkinType::IsSupported(skin) ? skin : DefaultChestSkin},
          .overlayHideDelay = ChestOverlayHideDelay,
          .decreaseSortingBeforeParticles = false,
          .ignoreResetHeaderBeforeExit = true,
          .playParticles = false};
}

// The reward is taken by value, so the coroutine holds its own copy while it is suspended.
Task<> JourneyRewardClaimHelperView::CreateParticleTask(Shop::RewardBaseModel reward, Vec2 position) {
  const auto delegate = _delegate.Lock();
  if (!delegate) co_return;
  co_await delegate->GetRewardAnimationTask({.reward = std::move(reward),
                                             .spawnPoint = position,
                                             .speed = 1,
                                             .setToModelValues = true,
                                             .duringAnimationHeaderState = MainScene::HeaderState::Show});
}

Task<bool> JourneyRewardClaimHelperView::TryShowTapToSkipView(int claimCount) {
  // Nine waiting rewards answer false, ten show the button. After a tap the offer is not made
  // again.
  if (_isSkipClicked || claimCount < MinSkipRange) co_return false;
  // The button is already up from an earlier call, so it is not faded in a second time.
  if (_skip->GetNode().IsActiveSelf()) co_return true;
  _skip->GetNode().SetActive(true);
  // Taps count only once the button is fully visible.
  _skip->SetInteractable(false);
  _skip->GetNode().SetAlpha(0);
  co_await Tweens::Fade(_skip->GetNode(), 1, SkipFadeSeconds);
  _skip->SetInteractable(true);
  co_return true;
}

Task<> JourneyRewardClaimHelperView::HideTapToSkipView() {
  if (!_skip->GetNode().IsActiveSelf()) co_return;
  _skip->SetInteractable(false);
  co_await Tweens::Fade(_skip->GetNode(), 0, SkipFadeSeconds);
  // Deactivated after the fade, since both methods take the node's active state as the sign that
  // the button is shown.
  _skip->GetNode().SetActive(false);
}

void JourneyRewardClaimHelperView::OnSkipClicked() {
  // The tap itself gathers nothing; it sets the flag that IsSkipClicked answers and fades the
  // button out.
  _isSkipClicked = true;
  HideTapToSkipView().RunSilent();
}

Task<std::vector<int>> JourneyRewardClaimHelperView::TryToSkip(int skipStartIndex, JourneyCells dataList,
                                                               Ref<RecyclingList> road, int scrollIndexAfterSkip) {
  const auto delegate = _delegate.Lock();
  if (!delegate) co_return std::vector<int>();
  // Packs are kept apart because they are given one at a time, the rest in a single call. `shown`
  // and `shownPacks` hold what the summary lists for each group.
  std::vector<std::shared_ptr<JourneyStepRewardModel>> skipped;
  std::vector<std::shared_ptr<JourneyStepRewardModel>> packs;
  Shop::RewardList shown;
  Shop::RewardList shownPacks;
  // The gold reward of a step before its free one. Nothing is marked collected here, only what the delegate gives; the
  // road shows every skipped reward collected at once.
  for (int i = skipStartIndex; i < static_cast<int>(dataList.size()); ++i) {
    if (dataList[i]->kind != JourneyCellKind::Progress) continue;
    auto& cell = static_cast<JourneyProgressCellModel&>(*dataList[i]);
    if (!cell.CanClaimAnyReward()) continue;
    for (const bool isGold : {true, false}) {
      if (isGold ? !cell.CanClaimGoldReward() : !cell.CanClaimFreeReward()) continue;
      const auto& reward = isGold ? cell.goldPassRewardItem : cell.freeRewardItem;
      // The mark lasts only while the rewards are being given; it is cleared at the end, and from
      // then on `isCollected` alone speaks for them.
      reward->isSkipped = true;
      if (reward->IsCardPack()) {
        packs.push_back(reward);
        shownPacks.push_back(*reward->GetDefaultReward());
        continue;
      }
      skipped.push_back(reward);
      if (reward->HasChest()) {
        // A chest adds its contents to the summary, not itself.
        shown.insert(shown.end(), reward->chest->rewards.begin(), reward->chest->rewards.end());
      } else if (const Shop::RewardBaseModel* first = reward->GetDefaultReward()) {
        shown.push_back(*first);
      }
    }
    cell.isActivated = true;
  }
  road->RebindVisible();
  // An index beyond the last row rests on the last row: with 40 rows, 45 becomes 39.
  road->ScrollTo(std::clamp(scrollIndexAfterSkip, 0, road->Count() - 1), Centre, Centre);
  co_await Delay(AfterSkipSeconds);
  // If only card packs were found, `shown` is empty and no summary opens; the packs then just fly
  // one by one.
  if (!shown.empty()) co_await _summary->Show(StackForSummary(shown, shownPacks));
  std::vector<int> collected;
  // Each pack is given and counted as claimed on its own, so that a game closed between two packs pays neither twice.
  for (const auto& pack : packs) {
    co_await delegate->OnCardPackClaimAfterSkip(pack);
    // The id is answered only if the delegate marked the pack as collected, so a failed claim is
    // not reported as given.
    if (pack->isCollected) collected.push_back(pack->rewardId);
    co_await delegate->GetRewardAnimationTask({.reward = *pack->GetDefaultReward(),
                                               .useDefaultPosition = true,
                                               .initialScale = SkippedPackScale,
                                               .showOverlay = true,
                                               .delay = 0,
                                               .duringAnimationHeaderState = MainScene::HeaderState::Show});
    co_await Delay(AfterSkipSeconds);
  }
  // Called even when `skipped` is empty, as after a run of packs alone. The ids are read after it
  // ends, because it is what turns these rewards into collected ones.
  co_await delegate->OnRewardClaimSkipComplete(skipped);
  for (const auto& reward : skipped) {
    if (reward->isCollected) collected.push_back(reward->rewardId);
  }
  // What was not given waits again.
  for (const auto& reward : skipped) reward->isSkipped = false;
  for (const auto& pack : packs) pack->isSkipped = false;
  // With the marks cleared, binding again shows each visible reward by its real state.
  road->RebindVisible();
  co_return collected;
}

}  // namespace Kelvo::Lumora::Journey
