/*
 * Carries out what the leaderboard scene's view asks for, mostly by passing each call on to the
 * main controller, the analytics or a popup. Opening the scene pauses the events hub and the shop
 * fetcher and dismissing it resumes them, so the two calls belong together. The tutorial listens
 * through callback slots on the main controller, which are invoked here when a tab is tapped or
 * the scene is left, and may be empty.
 */
#include "meta/leaderboard/controller/leaderboard_scene_controller.h"

#include "app/popups/i_popup_controllers.h"
#include "app/shop/i_chest_animation_controller.h"
#include "app/shop/i_purchase_item_fetcher.h"
#include "kit/popups/queue_contexts.h"
#include "kit/rewards/i_reward_claim_controller.h"
#include "meta/cards/i_card_collection_analytics.h"
#include "meta/cards/i_open_scene_task.h"
#include "meta/leaderboard/controller/leaderboard_main_controller.h"
#include "meta/leaderboard/i_leaderboard_analytics.h"
#include "meta/live_events/i_pm_event_controller.h"

namespace Kelvo::Lumora::Leaderboard {
namespace {

void Invoke(const std::function<void()>& callback) {
  if (callback) callback();
}

}  // namespace

void LeaderboardSceneController::OnSceneOpened() {
  _events->Pause();
  _shopFetcher->Pause();
}

void LeaderboardSceneController::OnDismissButtonClicked() {
  // Nothing in this class lowers the flag again, so a second tap while the scene is being switched
  // starts no second switch and no second resume.
  if (std::exchange(_isClosing, true)) return;
  Invoke(_mainController->OnWillSceneDismiss);
  _leaderboardModel->ClearAll();
  // The switch is not awaited: the two resumes below do not wait for the town to be in place.
  _closeScene->ExecuteSwitchScenes(App::QueueContexts::Leaderboard, App::QueueContexts::Town).RunSilent();
  _events->Resume(false);
  _shopFetcher->Resume(false);
}

Task<bool> LeaderboardSceneController::FetchLeaderboard(LeaderboardEnums::LeaderboardType type) {
  // Held weakly, since the scene may be gone by the time the main controller calls back.
  return _mainController->FetchLeaderboard(type, [view = Weak(_view.Get())] {
    if (!view) return;
    view->ClearAdapterItems();
    view->ShowLoading(true);
  });
}

Task<std::optional<Shop::RewardList>> LeaderboardSceneController::ClaimReward() {
  std::optional<Shop::RewardList> rewards = co_await _mainController->ClaimReward();
  // Only the logging depends on this check; the rewards go back to the view either way.
  if (rewards && !rewards->empty() &&
      _leaderboardModel->weeklyModel.weeklyFinishState == LeaderboardEnums::WeeklyFinishState::UserWonReward) {
    _analytics->WeeklyWinnersCollect();
    _cardAnalytics->LogPossibleCardPackWin(*rewards, Cards::PackWinLocation::Leaderboard);
  }
  co_return rewards;
}

Task<> LeaderboardSceneController::GetRewardAnimationTask(MainScene::RewardAnimationParams params) {
  return _rewardClaims->PlayParticleAnimation(std::move(params));
}

Task<> LeaderboardSceneController::PlayChestAnimation(Shop::ChestAnimationData data) {
  return _chestAnimation->Play(std::move(data), ChestSortingGroup, /*setToModelValues=*/false);
}

void LeaderboardSceneController::OnTabChanged() { Invoke(_mainController->OnWillTabChange); }

void LeaderboardSceneController::OnActiveTabSelected() { Invoke(_mainController->OnWillStayActiveTab); }

Task<> LeaderboardSceneController::SyncAndRefreshState() { return _mainController->SyncRefreshState(); }

void LeaderboardSceneController::FireTopPlayersOpen() { _analytics->TopPlayersOpen(); }

void LeaderboardSceneController::FireWeeklyWinnersOpen() { _analytics->WeeklyWinnersOpen(); }

void LeaderboardSceneController::ClearModels() { _leaderboardModel->ClearAll(); }

void LeaderboardSceneController::OnStarButtonClicked() {
  _starsPopup->ShowPopup(Popups::StarsPopupLocation::Leaderboard);
}

}  // namespace Kelvo::Lumora::Leaderboard
