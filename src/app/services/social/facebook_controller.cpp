/*
 * Links the player's account to Facebook and keeps the model, the SDK session and the stored id in
 * step. At start Load restores the last known state, and after each login OnAuth compares it with
 * the server's. LinkFb runs the player's own request: Link does the login and the server call,
 * then OfferSwitch handles an account that belongs to another player, or OnAccountLinked pays the
 * reward. LinkFb and ResendPendingLink share _isLinking, so one link runs at a time.
 */
#include "app/services/social/facebook_controller.h"

#include "analytics/firebase_recommended_analytics.h"
#include "analytics/session_analytics.h"
#include "app/network/facebook_link_web_command.h"
#include "app/network/facebook_token_web_command.h"
#include "app/network/fetch_fb_state_web_command.h"
#include "app/network/switch_player_web_command.h"
#include "app/player/auth_model.h"
#include "app/player/player_model.h"
#include "app/player/player_switch_model.h"
#include "app/popups/messages/generic_text_popup.h"
#include "app/services/social/facebook_model.h"
#include "app/services/social/facebook_sdk_service.h"
#include "app/shop/i_reward_sprite_animation_controller.h"
#include "app/startup/restart_app_from_root_task.h"
#include "foundation/log/kelvo_logger.h"
#include "kit/popups/i_bad_network_popup_controller.h"
#include "kit/popups/popup_task.h"
#include "meta/main_scene/i_loading_view_controller.h"
#include "meta/profile/i_avatar_controller.h"
#include "protocol/commands/auth_command_response_signal.h"
#include "protocol/transport/generic_web_request_task.h"
#include "ui/avatars/i_picture_service.h"

namespace Kelvo::Lumora::Services {

namespace {

using FetchFbStateTask = Network::GenericWebRequestTask<Network::FetchFbStateWebCommand>;
using SwitchAccountWebTask = Network::GenericWebRequestTask<Network::SwitchPlayerWebCommand>;

constexpr char FacebookIdKey[] = "FacebookIdKey";
constexpr char FacebookUrlKey[] = "FacebookUrlKey";
// Covers the whole of Link, including the time the player spends in the login dialog.
constexpr float LinkTimeoutSeconds = 5 * 60;
constexpr int RewardSortingOrder = 4;

void Log(std::string_view message) { KelvoLogger::Info("[FacebookController] {}", message); }

// Logs an outcome and hands it back, so that a co_return can do both. It takes the result of Link
// as well as the state given to the caller.
template <class Result>
Result Logged(FacebookLinkLocation location, Result result) {
  Log(fmt::format("location: {0}, result: {1}", EnumName(location), EnumName(result)));
  return result;
}

}  // namespace

void FacebookController::Initialize() {
  // Started and kept before the subscription exists, so OnAuth has a task to await however early
  // the login answer comes.
  _load = Load();
  _signals->On<Network::AuthCommandResponseSignal>().Subscribe(this, &FacebookController::OnAuth);
}

Task<FacebookLinkTaskState> FacebookController::LinkFb(FacebookLinkLocation location) {
  if (!_auth->IsAuthenticated()) {
    Log("LinkFb No Auth");
    co_return FacebookLinkTaskState::NotAuth;
  }
  if (_network->IsNotReachableToNetwork()) {
    Log("LinkFb No Network");
    co_await _badNetwork->ShowNoNetwork(/*isInternal=*/true);
    co_return FacebookLinkTaskState::NoNetwork;
  }
  // Sets the flag and tests its old value in one step, so a second call during a link fails here.
  // The guard below is made after this test; otherwise the refused call would clear the flag of
  // the running one.
  if (std::exchange(_isLinking, true)) co_return Logged(location, FacebookLinkTaskState::Fail);
  const Finally done([this] { _isLinking = false; });

  if (_loading) _loading->Show();
  const Task<FacebookLinkResult> link = Link(location);
  const bool isInTime = co_await EndsWithin(link, LinkTimeoutSeconds);
  if (_loading) _loading->Hide();
  if (!isInTime) co_return Logged(location, FacebookLinkTaskState::Fail);

  // Reached for each result that Link gives in time, failures included, so pictures are loaded
  // afresh afterwards.
  _pictures->Clear();
  const FacebookLinkResult result = Logged(location, link.Result());
  // The guard above still lives while the player is asked, so no other link can start during the
  // question.
  if (result == FacebookLinkResult::SwitchAccountRequired) co_return co_await OfferSwitch();
  if (result != FacebookLinkResult::AccountLinked) co_return Logged(location, FacebookLinkTaskState::Fail);
  // Not awaited: the caller learns of the link at once, while the reward animation may still be
  // playing.
  OnAccountLinked(location).RunSilent();
  co_return FacebookLinkTaskState::AccountLinked;
}

FacebookConnectionState FacebookController::GetFacebookConnectionState() const {
  using enum FacebookConnectionState;
  // Shadow means that the model is linked but the SDK has no session; a live session overrides it
  // below.
  FacebookConnectionState state = _model->IsLinked() ? Shadow : None;
  if (_sdk->IsAuthenticated())
    state = _sdk->HasFriendsPermission() ? AuthenticatedWithFriendsPermission : Authenticated;
  Log("GetFacebookConnectionState state: " + EnumName(state));
  return state;
}

Task<> FacebookController::Load() {
  co_await _sdk->AwaitInitialization();
  const bool isLoggedIn = co_await AutoLogin();
  // Without a working session the id comes from storage, so the account of the last run is still
  // known.
  _model->Update(isLoggedIn ? _sdk->FacebookUserId() : _persistence->GetString(FacebookIdKey),
                 _sdk->FacebookAccessToken());
  _model->pictureUrl = _persistence->GetString(FacebookUrlKey);
  _player->SetPictureUrl(_model->pictureUrl);
}

Task<bool> FacebookController::AutoLogin() {
  KelvoLogger::Info("[AutoLoginFacebookTask] IsFacebookLoggedIn {0}", BoolText(_sdk->IsAuthenticated()));
  KelvoLogger::Info("[AutoLoginFacebookTask] IsSdkInitialized {0}", BoolText(_sdk->IsSdkInitialized()));
  // Without a session this ends before Authenticate is called, so a player who is not logged in is
  // not asked to log in at start.
  if (!_sdk->IsAuthenticated()) co_return false;
  const auto error = co_await _sdk->Authenticate();
  KelvoLogger::Info("[AutoLoginFacebookTask] {}", error ? "Fail: " + error->ToString() : "Success");
  co_return !error;
}

Task<> FacebookController::OnAuth() {
  // Load writes the stored id and address into the model. If it ended later, it would put those
  // old values over the newer state.
  co_await _load;
  const bool isFetched = co_await Make<FetchFbStateTask>()->Execute();
  Log(fmt::format("OnAuth fbStateTask result: {0}", BoolText(isFetched)));
  // Without the server's answer the session and the stored values stay untouched.
  if (!isFetched) co_return;
  if (!_model->IsLinked()) {
    // The model shows no link after the fetch, so a session left in the SDK is closed to match.
    _sdk->Logout();
  } else if (_sdk->AccessTokenRefreshed()) {
    _tokenCommand->Send();
  }
  _avatars->SetupAvatarModel();
  // An account that is not linked is stored as an empty id, which replaces the one from an earlier
  // run.
  _persistence->SetString(FacebookIdKey, _model->facebookId.value_or(""));
  _persistence->SetString(FacebookUrlKey, _model->pictureUrl);
  if (_linkCommand->HasPending()) co_await ResendPendingLink();
}

// A link whose answer the game never heard: when the server has linked the account, it is asked again and pays the
// reward that the first answer carried. Without a session the player's next Connect asks.
Task<> FacebookController::ResendPendingLink() {
  if (!_model->IsLinked()) {
    _linkCommand->DropPending();
    co_return;
  }
  // The token is tested first: with the order reversed, a missing token would leave the flag set,
  // since the guard that clears it is made on the next line.
  if (!_model->facebookAccessToken || std::exchange(_isLinking, true)) co_return;
  const Finally done([this] { _isLinking = false; });
  Log("Sending the link again, whose answer was lost");
  if (!co_await _linkCommand->Send()) co_return;
  _avatars->SetupAvatarModel();
  // The reward is taken without the animation that OnAccountLinked plays.
  _model->ConsumeRewards();
}

Task<FacebookController::FacebookLinkResult> FacebookController::Link(FacebookLinkLocation location) {
  if (const auto error = co_await _sdk->AuthenticateWithFriendPermission()) {
    // A player who changes their mind is no failure of the game's.
    KelvoLogger::Log(fmt::format("FacebookError : {0}", error->ToString()),
                     error->type == Services::FacebookErrorType::LoginCancelled ? LogLevel::Info : LogLevel::Error);
    KelvoLogger::Info("[FacebookLinkTask] facebook login Canceled!");
    co_return FacebookLinkResult::Canceled;
  }
  KelvoLogger::Info("[FacebookSDKAuthTask] Sdk Auth Success");
  _model->Update(_sdk->FacebookUserId(), _sdk->FacebookAccessToken());
  _tokenCommand->Send();

  if (!co_await _linkCommand->Send()) {
    // Closes the session, so that GetFacebookConnectionState does not report a connection the
    // server has not made.
    _sdk->Logout();
    KelvoLogger::Info("[FacebookLinkTask] facebook Account Linking Failed!");
    co_return FacebookLinkResult::AccountLinkingFailed;
  }
  // Logged before the player is asked about a switch, so a link that is then declined counts as
  // connected too.
  _sessionAnalytics->LogFbConnected(location);
  const bool isSwitchNeeded = _switch->IsSwitchNeeded();
  KelvoLogger::Info(isSwitchNeeded ? "Player switch needed!" : "Account linked, No player switch needed");
  co_return isSwitchNeeded ? FacebookLinkResult::SwitchAccountRequired : FacebookLinkResult::AccountLinked;
}

Task<FacebookLinkTaskState> FacebookController::OfferSwitch() {
  if (!co_await ConfirmSwitch()) {
    KelvoLogger::Info("Player doesn't want to switch");
    DropSwitch();
    Log("LinkFb Linking Switch Failed");
    co_return FacebookLinkTaskState::SwitchDeclined;
  }
  KelvoLogger::Info("Player accepted to switch");
  if (!co_await Make<SwitchAccountWebTask>()->Execute()) {
    KelvoLogger::Info("SwitchAccountWebTask failed!");
    DropSwitch();
    co_return FacebookLinkTaskState::Fail;
  }
  // Reached after the server has carried out the switch; a refusal or a failure goes through
  // DropSwitch instead.
  Make<App::RestartAppFromRootTask>()->Execute();
  Log("LinkFb Linking Switch Accepted");
  co_return FacebookLinkTaskState::SwitchAccepted;
}

// With the session left open the menu would show the player as linked, and offer no second try.
void FacebookController::DropSwitch() {
  _sdk->Logout();
  _switch->Reset();
}

Task<bool> FacebookController::ConfirmSwitch() {
  using namespace Popups;
  const GenericTextPopupData question(GenericTextPopupType::SwitchPlayer, {_switch->UserName(), _player->Name()});
  const auto task = Make<App::PopupTask>(PopupType::GenericTextPopup, question);
  // Not awaited, because the popup must be fetched while it is open.
  task->Run().RunSilent();
  const Ref<GenericTextPopup> popup = co_await task->GetPopup<GenericTextPopup>();
  if (!popup) co_return false;
  // Set up before the wait for dismissal, so that a press of Continue is caught. If the popup
  // closes without one, this task has not succeeded and the answer is no.
  const Task<> accepted = popup->OnContinue.Next(this);
  co_await task->WaitForDismissal();
  co_return accepted.HasSucceeded();
}

Task<> FacebookController::OnAccountLinked(FacebookLinkLocation location) {
  _avatars->SetupAvatarModel();
  if (!_model->HasClaimedConnectRewards()) co_return;
  // A copy, so that the list stays the same while the animation is awaited.
  const Shop::RewardList rewards = _model->claimedConnectRewards;
  Log(fmt::format("OnAccountLinked: {0}, play reward animation", EnumName(location)));
  if (_rewardAnimation) {
    co_await _rewardAnimation->AutoPlay(rewards, /*runInCurrentQueue=*/true, /*delay=*/0, RewardSortingOrder,
                                        /*setToModelValues=*/true, /*isTownContext=*/false);
  }
  using Analytics::EarnLocation;
  // Each location other than Popup is reported as the menu.
  const bool isPopup = location == FacebookLinkLocation::Popup;
  _currencyAnalytics->EarnVirtualCurrency(isPopup ? EarnLocation::FbConnectPopup : EarnLocation::FbConnectMenu,
                                          rewards.front().amount);
  // Comes last, so the rewards stay in the model until the animation has ended. Without an
  // animation controller they are consumed straight away.
  _model->ConsumeRewards();
}

}  // namespace Kelvo::Lumora::Services
