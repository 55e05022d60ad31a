#include "meta/journey/controller/journey_scene_controller.h"

#include "app/player/i_life_countdown_service.h"
#include "app/player/i_player_reward_applier.h"
#include "app/shop/i_chest_animation_controller.h"
#include "engine/text/glyph_predrawer.h"
#include "foundation/log/kelvo_logger.h"
#include "kit/header/i_game_header_controller.h"
#include "kit/rewards/i_reward_claim_controller.h"
#include "kit/rewards/reward_animation_params.h"
#include "meta/cards/i_card_collection_project_controller.h"
#include "meta/cards/i_open_scene_task.h"
#include "meta/journey/controller/journey_icon_controller.h"
#include "meta/journey/i_journey_analytics.h"
#include "meta/journey/i_journey_cache_helper.h"
#include "meta/journey/i_journey_main_controller.h"
#include "meta/journey/network/journey_sync.h"
#include "meta/live_events/i_pm_event_controller.h"

namespace Kelvo::Lumora::Journey {
namespace {

// The gold chest grows out of its cell to the middle of the screen.
constexpr float GoldChestInitialScale = 0.65f;
constexpr float GoldChestOverlayHideDelay = 0.1f;
constexpr int ChestSortingGroup = 100;
// The words of what opens over the road: its info, the passes' offer that also comes as the road closes, and the
// skip's summary. They are drawn while the road is looked at.
const std::vector<std::string> PopupTerms{"Journey/info_title",
                                          "Journey/info_screen_message_1",
                                          "Journey/info_screen_message_2",
                                          "Journey/info_screen_message_3",
                                          "Journey/info_screen_message_4",
                                          "Journey/passes_title",
                                          "Journey/gold_pass",
                                          "Journey/gold_pass_lock_info",
                                          "Journey/gold_pass_life_info",
                                          "Journey/ultimate_gold_pass",
                                          "Journey/ultimate_gold_pass_step_info",
                                          "Journey/ultimate_gold_pass_one_step_info",
                                          "Journey/tap_to_skip",
                                          "Journey/summary_title"};

}  // namespace
void JourneySceneController::Initialize() {
  _glyphs->DrawAheadTerms(PopupTerms);
  _view->Init(this, this, _model->startFromInitialStep, _model->LastVisitedStep());
  // Only the first opening after a new season was seen starts the road before its first step.
  _model->startFromInitialStep = false;
  _main->SetSceneViewController(this);
  _header->Hide(0, 0).RunSilent();
}

void JourneySceneController::Dispose() {
  _lives->AdjustMaxLife();
  // The way back to the town slides the header in; it shows what the claims have changed.
  _header->UpdateAll();
  _model->UpdateLastVisitedStep();
  _main->SetSceneViewController(nullptr);
}

void JourneySceneController::OnSceneDidStart() { _events->Pause(); }

void JourneySceneController::OnSeasonCountdownEnded() { _icon->OnIconTimerExpired(); }

Task<> JourneySceneController::Dismiss() {
  // The first close of a new season offers the pass once, unless the player has just been offered it on the road.
  if (_main->IsNewEventStarted() && _model->EventActive() && !_isPassOffered) ActivateGoldPass("ticket").RunSilent();
  _icon->OnUserStateUpdated();
  _persistence->SetString(NewSeasonShownKey, std::to_string(_model->EventId()), true);
  co_await _switchScenes->ExecuteSwitchScenes("Journey", "Town");
  _events->Resume(/*fetchImmediately=*/true);
}

Task<> JourneySceneController::ActivateGoldPass(std::string location) {
  if (_model->UserStateModel().HasGoldPass()) co_return;
  _isPassOffered = true;
  const Weak<JourneySceneView> view = _view.Get();
  co_await _main->OnActivateGoldPassButtonClicked(std::move(location), false, [view](bool isSuccess, JourneyTicket) {
    if (isSuccess && view) view->OnUnlockTicketUpdated();
  });
}

Task<> JourneySceneController::OnRewardClaimPlayChest(std::shared_ptr<JourneyStepRewardModel> reward,
                                                      Shop::ChestAnimationData data, bool isCollectAll) {
  // Only what the season holds for the player is given, and only once.
  if (!reward || !reward->HasChest() || !IsWaiting(*reward)) co_return;
  // A chest opens before it pays: the game closed meanwhile leaves it waiting.
  co_await PlayChest(std::move(data));
  if (!IsWaiting(*reward) || reward->chest->rewards.empty()) co_return;
  if (!isCollectAll) _analytics->CollectEvent(reward->rewardId);
  co_await Give(reward->rewardId, reward->chest->rewards);
}

Task<> JourneySceneController::OnRewardClaimRewardCollected(std::shared_ptr<JourneyStepRewardModel> reward,
                                                            bool isCollectAll) {
  if (!reward || !IsWaiting(*reward)) co_return;
  const Shop::RewardBaseModel* first = reward->GetDefaultReward();
  if (!first) co_return;
  if (!isCollectAll) _analytics->CollectEvent(reward->rewardId);
  // Only the first reward of a step is ever given.
  co_await Give(reward->rewardId, {*first});
}

Task<> JourneySceneController::Give(int rewardId, Shop::RewardList rewards) {
  // The claim is saved before the player's change, and both before the next frame.
  _model->MarkRewardAsClaimed(rewardId);
  _cache->SaveUserState();
  if (!rewards.empty()) _rewardApplier->ApplyRewardsList(rewards);
  KelvoLogger::Info("[Journey] claimed reward {0}", rewardId);
  co_await SaveCacheAndSync();
}

Task<> JourneySceneController::PlayChest(Shop::ChestAnimationData data) {
  co_await _chests->Play(std::move(data), ChestSortingGroup, false);
}

bool JourneySceneController::IsWaiting(const JourneyStepRewardModel& reward) const {
  const auto& waiting = _model->UserStateModel().waitingClaimRewardIds;
  return !reward.isCollected && std::ranges::find(waiting, reward.rewardId) != waiting.end();
}

Task<> JourneySceneController::OnCardPackClaimAfterSkip(std::shared_ptr<JourneyStepRewardModel> reward) {
  if (!reward || !IsWaiting(*reward) || !reward->GetDefaultReward()) co_return;
  // The pack and its claim are saved together, before the next pack opens.
  _model->MarkRewardAsClaimed(reward->rewardId);
  _cache->SaveUserState();
  _rewardApplier->ApplyReward(*reward->GetDefaultReward());
  co_await SaveCacheAndSync();
}

Task<> JourneySceneController::OnRewardClaimSkipComplete(std::vector<std::shared_ptr<JourneyStepRewardModel>> skipped) {
  Shop::RewardList given;
  for (const auto& reward : skipped) {
    if (!reward || !IsWaiting(*reward)) continue;
    const Shop::RewardList& rewards = reward->HasChest() ? reward->chest->rewards : reward->rewards;
    if (reward->HasChest()) {
      given.insert(given.end(), rewards.begin(), rewards.end());
    } else if (const Shop::RewardBaseModel* first = reward->GetDefaultReward()) {
      given.push_back(*first);
    }
    _model->MarkRewardAsClaimed(reward->rewardId);
  }
  _cache->SaveUserState();
  if (!given.empty()) _rewardApplier->ApplyRewardsList(given);
  _collection->InvalidateAndFetchBookshelf();
  co_await SaveCacheAndSync();
}

Task<> JourneySceneController::GetRewardAnimationTask(MainScene::RewardAnimationParams params) {
  return _rewardClaim->PlayParticleAnimation(std::move(params));
}

void JourneySceneController::OnCollectAllCompleted(std::vector<int> collectedIds) {
  _analytics->CollectAllEvent(collectedIds);
  SaveCacheAndSync().RunSilent();
}

Task<> JourneySceneController::ClaimMegaChest(Shop::RewardList rewards, Vec2 from) {
  if (_model->DidGoldChestClaimed()) co_return;
  // The road's own gold chest, whatever look the season names for it; the coins land in the header only after the
  // road has closed, so nothing flies to it.
  co_await PlayChest({.type = Shop::ChestType::Gold,
                      .rewards = rewards,
                      .spawnPos = from,
                      .initialScale = GoldChestInitialScale,
                      .showOverlay = true,
                      .overlayHideDelay = GoldChestOverlayHideDelay,
                      .decreaseSortingBeforeParticles = true,
                      .ignoreResetHeaderBeforeExit = true,
                      .playParticles = false});
  if (_model->DidGoldChestClaimed()) co_return;
  _model->MarkRewardAsClaimed(GoldChestId);
  _cache->SaveUserState();
  _rewardApplier->ApplyRewardsList(rewards);
  if (!rewards.empty()) _analytics->GoldChestWinEvent(rewards.front().amount);
  co_await SaveCacheAndSync();
}

Task<> JourneySceneController::SaveCacheAndSync() {
  if (_model->ShouldFinalizeEvent()) {
    _model->MarkAsFinished();
    _icon->OnEventEnded();
  }
  _cache->SaveUserState();
  co_await _network->TrySyncData();
}

}  // namespace Kelvo::Lumora::Journey
