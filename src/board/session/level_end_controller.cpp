/*
 * Links the level view to the ads, the analytics and the scenes that events add to a won level.
 * Winning first plays those scenes one after another and then the level-complete screen. A click
 * on the ad button comes back through the delegate, starts the ad in the background, and later
 * reports success or failure to the same view. Most other calls pass straight through.
 */
#include "board/session/level_end_controller.h"

#include "analytics/tutorial_analytics.h"
#include "board/presentation/scene/i_level_view.h"
#include "board/session/i_level_end_context.h"
#include "board/session/level_end/level_end_view.h"
#include "engine/runtime/resolve_all_around.h"
#include "foundation/log/kelvo_logger.h"
#include "kit/ads/ad_mon_model.h"
#include "kit/ads/ad_tasks.h"
#include "kit/popups/i_bad_network_popup_controller.h"

namespace Kelvo::Lumora::Game {
namespace {

constexpr const char* AdPlacement = Services::AdMonetizationConstants::LevelComplete;

}  // namespace

// The view reports ad clicks and finished unlocks through this delegate, so it must be set before
// the screen is used.
void LevelEndController::Initialize() { _levelView->SetDelegate(this); }

Task<> LevelEndController::PlayExitAnim(bool animateBlur) { return _levelView->PlayExitAnim(animateBlur); }

Task<> LevelEndController::PlayFailAnim() { return _levelView->PlayFailAnim(); }

Task<> LevelEndController::StartLevelCompleteAnim() {
  const auto placement = _adMonModel->LevelCompletePlacement();
  // The ad is offered when the placement allows it, the SDK is ready and a rewarded ad is loaded.
  // Without a placement the offer is off and the multiplier is 0.
  const bool canShowAd = placement && placement->CanWatchAd() && _ads->IsSDKInitialized() && _ads->IsRewardedAdReady();
  const float multiplier = placement ? placement->RewardMultiplier() : 0;
  co_await PlayLevelEndContexts();
  co_await _levelView->PlayLevelCompleteAnim(canShowAd, multiplier);
}

Task<> LevelEndController::CompleteLevelCompleteAnim() { return _levelView->FinishLevelCompleteAnim(); }

Task<> LevelEndController::StartTutorialLevelCompleteAnim(bool isCompleted) {
  return _levelView->PlayTutorialLevelCompleteAnim(isCompleted);
}

Task<> LevelEndController::CompleteTutorialLevelCompleteAnim() { return _levelView->FinishTutorialLevelCompleteAnim(); }

Task<> LevelEndController::PlayLevelEndContexts() {
  for (const Ref<ILevelEndContext>& context : ResolveAllAround<ILevelEndContext>(GetScope())) {
    // Each context is asked when its turn comes, after the earlier scenes have ended.
    if (context->ShouldPlay()) co_await PlayContext(context->ContextKey());
  }
}

Task<> LevelEndController::PlayContext(std::string key) {
  const Ref<LevelEndContextView> view = co_await _levelEndView->GetContextView(key);
  // A scene that cannot be loaded is skipped, so the level can still be completed.
  if (!view) co_return;
  view->Play();
  co_await view->GetAwaiterAsync();
  // The scene does not remove itself when it ends, and would otherwise stay under the
  // level-complete screen.
  view->DestroyItself();
}

// Tells the caller whether an attempt to show the ad has begun, not whether a reward was earned.
// Offline it shows the network popup and returns false. The outcome of an attempt comes later,
// through `ProcessAdShown` or `OnAdWatchFail`.
bool LevelEndController::OnWatchAdClicked() {
  KelvoLogger::Info("[LevelController] OnWatchAdClicked");
  if (!_network->IsConnected()) {
    _badNetworkPopup->ShowNoNetwork(/*isInternal=*/true).RunSilent();
    return false;
  }
  WatchAd().RunSilent();
  return true;
}

Task<> LevelEndController::WatchAd() {
  // The screen hides its buttons after the click; a failure that came at once would have its answer hidden too.
  co_await NextFrame();
  // Showing an ad and consuming an already granted reward share these two answers, so both routes
  // end the same way for the view.
  const auto onEarned = [this] { ProcessAdShown(); };
  const auto onFailed = [this] { OnAdWatchFail("ShowRewardedAdFail"); };
  const Services::ShowAndConsumeRewardedAdCallbacks callbacks{
      .grantedRewardConsumeSuccess = onEarned,
      .grantedRewardConsumeFail = onFailed,
      .showRewardedAdNotReady = [this] { OnAdWatchFail("ShowRewardedAdNotReady"); },
      .showRewardedAdSuccess = onEarned,
      .showRewardedAdFail = onFailed};
  // The task must know its placement before it runs.
  _adWatchTask->placement = Services::AdMonPlacement::LevelComplete;
  co_await Make<Services::ShowAndConsumeRewardedAdTask>(AdPlacement, _adWatchTask.Get(), callbacks)->Execute();
}

// Marks the reward as earned and consumes the ad before the view starts the coin animation. The
// placement is looked up again, as it may be gone by now. In that case the multiplier is 1, which
// leaves the amount unchanged.
void LevelEndController::ProcessAdShown() {
  const auto placement = _adMonModel->LevelCompletePlacement();
  KelvoLogger::Info("[LevelController] AdShown giving rewards, multiplier:{0}",
                    placement ? fmt::to_string(placement->RewardMultiplier()) : "");
  if (placement) placement->didEarn = true;
  _ads->ConsumeRewardedAd(AdPlacement);
  _levelView->OnLevelCompleteAdWatchSuccess(placement ? placement->RewardMultiplier() : 1);
}

// The view is told for whatever reason the ad failed, and the reason itself goes only to the log.
void LevelEndController::OnAdWatchFail(std::string_view reason) {
  KelvoLogger::Info("[LevelController] OnAdWatchFail {0}", reason);
  _levelView->OnLevelCompleteAdWatchFail();
}

void LevelEndController::OnFeatureUnlockTutorialCompleted(Player::FeatureUnlockType type) {
  _unlockAnalytics->LogFeatureUnlockLevelEnd(type);
}

}  // namespace Kelvo::Lumora::Game
