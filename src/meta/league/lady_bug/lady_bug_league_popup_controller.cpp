/*
 * Supplies the shared popup controller with the ladybug league's model, network, analytics and
 * popup data, and adds the participation scene to the claim. A claim loads the scene first, then
 * hides the popup, plays the scene and finally dismisses. The view lives in a member only between
 * its loading and its playing, so each claim that plays the scene uses up one view.
 */
#include "meta/league/lady_bug/lady_bug_league_popup_controller.h"

#include "kit/popups/popup_task.h"
#include "kit/rewards/i_reward_claim_controller.h"
#include "meta/ladybug/i_lady_bug_analytics.h"
#include "meta/ladybug/model/lady_bug_league_model.h"
#include "meta/league/lady_bug/lady_bug_league_network.h"
#include "meta/league/lady_bug/lady_bug_league_participation_reward_view.h"
#include "meta/league/lady_bug/lady_bug_league_popup.h"
#include "ui/assets/remote_assets.h"

namespace Kelvo::Lumora::LadyBug {

League::BaseLeagueModel& LadyBugLeaguePopupController::Model() const { return *_league; }

League::ILeagueNetworkController& LadyBugLeaguePopupController::Network() const { return *_network; }

Ref<App::PopupTask> LadyBugLeaguePopupController::MakePopupTask(std::function<bool()> condition) const {
  // The minimum is read when the task is made, so a later change in the model does not reach this
  // popup's text.
  return Make<App::ConditionalPopupTask>(std::move(condition), Popups::PopupType::LadyBugLeaguePopup,
                                         LadyBugLeaderboardPopupData(_league->minBugCatchToJoin));
}

void LadyBugLeaguePopupController::LogIntroShown() { _analytics->LogIntroShown(); }

void LadyBugLeaguePopupController::LogResultShown() { _analytics->LogLeagueResultPanelsShown(); }

void LadyBugLeaguePopupController::LogClaim() { _analytics->OnLeagueClaim(); }

Task<> LadyBugLeaguePopupController::OnParticipationRewardClaimed(Shop::RewardList rewards) {
  // A place that pays nothing has nothing to show.
  if (!rewards.empty()) co_await TryToInitializeParticipationRewardView();
  // The popup is hidden only once the view exists; if loading gave none, the claim goes straight
  // to the dismissal below.
  if (!rewards.empty() && _participationRewardView) {
    TellWillClaimReward();
    co_await Delay(PopupHideDelay);
    if (const Ref<League::BaseLeaguePopup> popup = OpenPopup()) co_await popup->Hide();
    // The scene goes once it has played, and its pictures with it: the next claim is a league later.
    const Ref<LadyBugLeagueParticipationRewardView> view = std::exchange(_participationRewardView, nullptr);
    // The guard holds its own reference and destroys the node however the block is left, also when
    // Play throws. The member is already null by then, so the next claim loads a new view.
    const Finally gone([view] { view->GetNode().Destroy(); });
    co_await view->Play(rewards.front(), [this](MainScene::RewardAnimationParams params) {
      return _rewardClaim->PlayParticleAnimation(std::move(params));
    });
  }
  // Reached with or without a scene; false closes without the sound that Dismiss asks for.
  co_await OnDismissClick(false);
}

Task<> LadyBugLeaguePopupController::TryToInitializeParticipationRewardView() {
  // A call made while another is loading returns at once and does not wait for that view.
  if (_participationRewardView || _rewardViewInitializing) co_return;
  _rewardViewInitializing = true;
  // Clears the flag on failure too, or a load that throws would block every later attempt.
  const Finally done([this] { _rewardViewInitializing = false; });
  _participationRewardView = co_await Services::InstantiateComponent<LadyBugLeagueParticipationRewardView>(
      *this, std::string(RewardViewKey), _parent);
}

}  // namespace Kelvo::Lumora::LadyBug
