/*
 * Drives the knights challenge icon: whether it shows, which end date it counts to, what a tap
 * does and how newly won points are played on it. Reload decides visibility from the model and the
 * downloaded assets. Once the icon has appeared, OnIconDidShow holds taps back while OnShown plays
 * the score gain, refreshes the icon and lets taps through again. The score last accounted for,
 * _prevScore, links the two paths, since a gain is measured against it.
 */
#include "meta/knights/controller/knights_challenge_icon_controller.h"

#include "foundation/log/kelvo_logger.h"
#include "meta/knights/controller/knights_challenge_main_controller.h"
#include "meta/knights/knights_challenge_model.h"
#include "meta/knights/view/knights_challenge_icon_view.h"
#include "meta/main_scene/i_icons_panel_controller.h"
#include "ui/assets/remote_assets.h"

namespace Kelvo::Lumora::Knights {
namespace {

using Services::RemoteAssetHelpers::IsAssetDownloaded;

constexpr float IconsShowSeconds = 0.35f;

}  // namespace

void KnightsChallengeIconController::Initialize() {
  RemoteIconController::Initialize();
  Init({.priority = MainScene::IconPriority::High,
        .side = MainScene::IconSide::Left,
        .expireDate = _model->eventEndDate},
       std::string(AssetKey));
  // Registered by weak reference, so the registration does not keep this controller alive.
  _scoreAnimations->Register(Weak<IIconScoreAnimationController>(this));
}

bool KnightsChallengeIconController::AssetsReady() {
  // Only a positive answer is kept; while the assets are missing, each call asks again, so a
  // download that finishes later is noticed.
  if (!_assetsReady) _assetsReady = IsAssetDownloaded(*this, KnightsChallengeMainController::AssetLabel);
  return _assetsReady;
}

Task<> KnightsChallengeIconController::Reload() {
  // A player whose state is not None keeps the icon even when the event is no longer active.
  const bool activeForMe = _model->userState != KnightsChallengeUserState::None || _model->IsEventActive();
  KelvoLogger::Info("[KnightsChallenge] [Icon] is event active for me: {0},  Asset ready = {1}", activeForMe,
                    _assetsReady);
  const bool canShow = activeForMe && AssetsReady();
  KelvoLogger::Info("[KnightsChallenge] [Icon] can show {0}", canShow);
  co_await SetActive(canShow, true);
  // Follows the awaited SetActive on purpose: if the icon appears during that wait, TryUpdateScore
  // still needs the old score to find a gain.
  _prevScore = _model->player.score;
  // A running challenge counts down to its own end; without one the icon counts to the end of the
  // whole event.
  UpdateExpireDate(_model->challengeRemainingSeconds > 0 ? _model->challengeEndDate : _model->eventEndDate);
  OnConnectionStatusChanged(_networkChecker->Status());
  // During a score animation the refresh is left to OnShown, which does it after the animation.
  if (!_isScoreAnimationInProgress) UpdateIcon();
}

Task<> KnightsChallengeIconController::RefreshIcon() {
  if (!AssetsReady() || _model->IsEventExpired() || _isRankAnimationInProgress) co_return;
  KnightsChallengeIconView* view = View<KnightsChallengeIconView>();
  if (!view) co_return;
  _isRankAnimationInProgress = true;
  const Finally done([this] { _isRankAnimationInProgress = false; });
  view->SetStateText(_model->userState == KnightsChallengeUserState::EndChallenge,
                     _model->eventState == KnightsChallengeEventState::Inactive,
                     _model->versusState == KnightsChallengeVersusState::Win ||
                         _model->versusState == KnightsChallengeVersusState::Tie);
}

void KnightsChallengeIconController::OnConnectionStatusChanged(NetworkStatus status) {
  if (KnightsChallengeIconView* view = View<KnightsChallengeIconView>())
    view->OnConnectionStatusChanged(status == NetworkStatus::Connected);
}

bool KnightsChallengeIconController::IsAvailableForScoreAnimationCalculation() {
  return IsActive() && _model->player.score > _prevScore;
}

Task<> KnightsChallengeIconController::OnIconClicked() {
  co_await RemoteIconController::OnIconClicked();
  if (!_networkChecker->IsConnected()) {
    KelvoLogger::Info("[KnightsChallenge][Icon] NO INTERNET CONNECTION, skipping...");
    co_await ShowNoConnectionPopup();
    co_return;
  }
  // Drops a tap while an earlier one is still being handled, or while OnShown has not finished.
  if (_iconClicked || !_canClickIcon) co_return;
  _iconClicked = true;
  const Finally done([this] { _iconClicked = false; });
  KelvoLogger::Info("[KnightsChallenge][Icon] icon clicked: myState: {0}", EnumName(_model->userState));
  // Both hold when the end time has passed but the model's state still says active; the tap then
  // opens nothing.
  if (_model->IsEventExpired() && _model->IsEventActive()) {
    KelvoLogger::Info("[KnightsChallenge][Icon] Event time is expired but user clicked the icon, not showing anything");
  } else if (_model->userState == KnightsChallengeUserState::None && !_model->IsEventActive()) {
    co_await SetActive(false, true);
    _iconsPanel->ShowAllIcons(IconsShowSeconds);
  } else if (const Ref<KnightsChallengeMainController> delegate = _delegate.Lock()) {
    delegate->OnIconClicked();
  }
}

void KnightsChallengeIconController::OnIconTimerExpired() {
  // The model's state is brought up to date before the base class reacts to the expiry.
  _model->UpdateEventState();
  RemoteIconController::OnIconTimerExpired();
}

void KnightsChallengeIconController::OnIconDidShow() {
  BeginScoreAnimation();
  RemoteIconController::OnIconDidShow();
  _canClickIcon = false;
  OnShown().RunSilent();
}

Task<> KnightsChallengeIconController::OnShown() {
  co_await TryUpdateScore();
  UpdateIcon();
  _canClickIcon = true;
  EndScoreAnimation();
}

Task<> KnightsChallengeIconController::TryUpdateScore() {
  if (_isScoreAnimationInProgress) co_return;
  _isScoreAnimationInProgress = true;
  const Finally done([this] { _isScoreAnimationInProgress = false; });
  const int64_t points = _model->player.score;
  if (points <= _prevScore) co_return;
  const auto diff = static_cast<int>(points - _prevScore);
  // Stored before the animation is awaited, so the same points are not counted twice. Going from
  // 120 to 150 gives a diff of 30, and a later check against 150 finds no gain.
  _prevScore = points;
  if (KnightsChallengeIconView* view = View<KnightsChallengeIconView>())
    co_await view->AnimateScoreUpdate(diff, Durations().phase1Duration, Durations().phase1DelayAfter);
}

}  // namespace Kelvo::Lumora::Knights
