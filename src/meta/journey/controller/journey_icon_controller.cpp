/*
 * Keeps the journey's icon in step with the season and plays the points won since it was last
 * shown. InitAndUpdateIcon() sets up the look and end date, and Update() then decides visibility
 * and content from the model. A won level leaves its points in _cachedScoreDelta; when the icon
 * appears, OnIconDidShow() starts the sequence that animates them, lets taps through again and
 * finally resolves _tcs, which whoever called GetAnimationAwaiter() waits on.
 */
#include "meta/journey/controller/journey_icon_controller.h"

#include "app/player/player_model.h"
#include "foundation/log/kelvo_logger.h"
#include "meta/journey/controller/journey_asset_controller.h"
#include "meta/journey/controller/journey_gold_pass_popup_controller.h"
#include "meta/journey/i_journey_main_controller.h"
#include "meta/journey/model/journey_main_model.h"
#include "meta/journey/view/journey_icon_view.h"

namespace Kelvo::Lumora::Journey {
namespace {

// How long TryUpdateScore() waits after starting the score animation before it moves the bar.
constexpr float ScoreAnimationSeconds = 1.65f;
constexpr float AfterShowSeconds = 1;

void Log(std::string_view text) { KelvoLogger::Info("[Journey][IconController] {0}", text); }

}  // namespace

// Registers a weak reference, so the manager does not keep this controller alive.
void JourneyIconController::Initialize() {
  RemoteIconController::Initialize();
  _scoreAnimations->Register(Weak<IIconScoreAnimationController>(this));
}

Task<> JourneyIconController::InitAndUpdateIcon() {
  // A new season comes with its own look.
  std::string key = _model->AssetConfig().GetIconTemplateKey();
  // Hides the old look, without animation, before Init() receives the new key. The same key leaves
  // a visible icon untouched, so repeated fetches do not make it blink.
  if (key != _iconKey) co_await SetActive(false, false);
  // Copied before the key is moved into Init() below.
  _iconKey = key;
  Init(
      {.priority = MainScene::IconPriority::Normal, .side = MainScene::IconSide::Left, .expireDate = _model->EndDate()},
      std::move(key));
  co_await Update();
}

Task<> JourneyIconController::Update() {
  const bool canShow = co_await CanShowIcon();
  const DateTime end = _model->EndDate();
  // An end already past would report itself at once, and its report comes back here.
  if (canShow && _model->EventActive() && !_model->IsEventExpired()) UpdateExpireDate(end);
  co_await SetActive(canShow, true);
  if (JourneyIconView* view = View<JourneyIconView>()) {
    // Rewards still to be claimed take the place of the countdown.
    if (_model->RewardCollectRequiredBeforeFinalize()) {
      view->ShowCollect();
    } else {
      view->ShowTimer();
      view->UpdateTimer(end);
    }
    UpdateIconData(false);
  }
  Log(fmt::format("Update: canShow: {0}", BoolText(canShow)));
}

// Asks about the art only for a player who may see the icon at all. Nothing is downloaded here:
// missing art just keeps the icon hidden, so the download has to come before InitAndUpdateIcon().
Task<bool> JourneyIconController::CanShowIcon() {
  const bool isPreview = _model->IsPreview(_player->NextLevel());
  const bool isActiveForMe = _model->IsEventActiveForMe();
  Log(fmt::format("shouldShowIcon: {0}, isPreview: {1}, isActiveForME: {2}", BoolText(isPreview || isActiveForMe),
                  BoolText(isPreview), BoolText(isActiveForMe)));
  if (!isPreview && !isActiveForMe) co_return false;
  co_return co_await _assets->AllAssetsReady();
}

Task<> JourneyIconController::UpdateIconState() {
  // A player below the season's level sees its icon too, which tells them the level that lets them in.
  if (_model->IsEventActiveForMe() || _model->IsPreview(_player->NextLevel())) {
    // Not awaited: this call can end before the icon has changed.
    Update().RunSilent();
    co_return;
  }
  co_await SetActive(false, true);
}

void JourneyIconController::UpdateIconData(bool animate) {
  JourneyIconView* view = View<JourneyIconView>();
  if (!view) return;
  const JourneyIconModel& icon = _model->IconModel();
  view->UpdateData(icon.currentProgress, icon.currentProgressTarget, icon.claimableRewardCount,
                   _model->UserStateModel().DidFinishAllSteps(), animate);
}

// The points wait here until the icon is next shown. Once the event is finished, new ones are
// ignored.
void JourneyIconController::OnScoreUpdate(int delta) {
  if (!_model->EventFinished()) _cachedScoreDelta = delta;
}

// Switches the icon's content first, then tells the delegate, which may close the season and call
// back into this controller. The delegate is held weakly and may be gone.
void JourneyIconController::OnIconTimerExpired() {
  if (JourneyIconView* view = View<JourneyIconView>()) {
    if (_model->RewardCollectRequiredBeforeFinalize()) {
      view->ShowCollect();
    } else {
      view->ShowTimer();
    }
  }
  if (const Ref<IJourneyIconControllerDelegate> delegate = _delegate.Lock()) delegate->OnJourneyTimerExpired();
}

Task<> JourneyIconController::OnIconClicked() {
  co_await RemoteIconController::OnIconClicked();
  if (!_iconClickEnabled) co_return;
  _iconClickEnabled = false;
  // Taps are accepted again on every way out, whether the popup closed, the scene call ended or an
  // exception was thrown; until then a second tap does nothing.
  const Finally enable([this] { _iconClickEnabled = true; });
  // Below the season's level the icon only says which level lets the player in.
  if (_model->IsPreview(_player->NextLevel())) {
    co_await _introPopup->ShowPopup(_model->PreviewLimit());
    co_return;
  }
  co_await _journey->OpenJourneyScene();
}

void JourneyIconController::OnIconDidShow() {
  _iconClickEnabled = false;
  RemoteIconController::OnIconDidShow();
  // A new completion for each showing, made before OnShown() starts, so that a waiter gets this
  // showing's task and not one already resolved.
  _tcs.emplace();
  OnShown().RunSilent();
}

// With points waiting, taps work after 1.65 seconds and waiters go on after about 2.65; with none,
// taps work at once and waiters go on after 1 second.
Task<> JourneyIconController::OnShown() {
  co_await TryUpdateScore();
  _iconClickEnabled = true;
  co_await Delay(AfterShowSeconds);
  if (_tcs) _tcs->Resolve();
}

Task<> JourneyIconController::TryUpdateScore() {
  if (_cachedScoreDelta < 1) co_return;
  const bool isCoin = _model->UserStateModel().DidFinishAllSteps();
  // Once the road is done, points fill the gold chest, and the icon shows its coins.
  const int amount =
      isCoin ? _cachedScoreDelta * static_cast<int>(_model->GoldChestModel().multiplier) : _cachedScoreDelta;
  if (JourneyIconView* view = View<JourneyIconView>()) {
    view->AnimateScoreUpdate(amount, _durations.phase1Duration, _durations.phase1DelayAfter, isCoin);
  }
  co_await Delay(ScoreAnimationSeconds);
  // The model already holds the new points, so the bar is moved only now, after the animation's
  // time.
  UpdateIconData(true);
  // Cleared last: IsAvailableForScoreAnimationCalculation() stays true for an active icon while
  // the animation runs, and the next showing does not replay these points.
  _cachedScoreDelta = 0;
}

}  // namespace Kelvo::Lumora::Journey
