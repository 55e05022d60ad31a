/*
 * Offers the challenge's entrance popup and acts on what the player does in it. Show queues the
 * popup and stays suspended until it is dismissed, while the popup calls back through the delegate
 * to search, play or close. Those callbacks reach the popup through a weak reference, which they
 * lock anew because it may have gone in the meantime. A search is either free or paid; a paid one
 * is recorded before it is sent and charged once matchmaking reports its start. Event updates are
 * paused while the popup is open.
 */
#include "meta/knights/controller/knights_challenge_intro_popup_controller.h"

#include "analytics/firebase_recommended_analytics.h"
#include "app/player/player_model.h"
#include "app/player/unlocks/i_feature_tutorial_controller.h"
#include "app/shop/i_shop_controller.h"
#include "foundation/log/kelvo_logger.h"
#include "kit/header/i_game_header_controller.h"
#include "kit/popups/i_bad_network_popup_controller.h"
#include "kit/popups/popup_task.h"
#include "meta/knights/controller/knights_challenge_main_controller.h"
#include "meta/knights/i_knights_challenge_analytics.h"
#include "meta/knights/knights_challenge_model.h"
#include "meta/knights/network/knights_challenge_event_receiver.h"
#include "meta/live_events/i_pm_event_controller.h"
#include "meta/town/i_town_controller.h"
#include "protocol/realtime/matchmaking_controller.h"

namespace Kelvo::Lumora::Knights {
namespace {

// Input opens after the tutorial's dimming has come in.
constexpr float TutorialBlockSeconds = 1.34f;

}  // namespace

// A player who already has a state stays eligible after the event stops being active, so a running
// or finished challenge can still be opened. The session flag matters only when the caller asks
// for the limit.
bool KnightsChallengeIntroPopupController::CanShowPopup(bool checkForSessionLimit) const {
  if (!_network->IsConnected()) {
    KelvoLogger::Info("[KnightsChallenge] No connection, cant show ");
    return false;
  }
  const bool eligible = _model->IsEventActive() || _model->userState != KnightsChallengeUserState::None;
  KelvoLogger::Info("[KnightsChallenge] CanShowIntroPopup {0}, is shown in session {1} ", eligible, _isShownInSession);
  return eligible && (!checkForSessionLimit || !_isShownInSession);
}

Task<> KnightsChallengeIntroPopupController::Show() {
  // Set before the popup is obtained, so a request that yields no popup still uses up the
  // session's offer.
  _isShownInSession = true;
  KnightsChallengeIntroPopupData data;
  data.introDelegate = Weak<IKnightsChallengePopupIntroDelegate>(this);
  data.isInVersus = _model->userState == KnightsChallengeUserState::InChallenge;
  data.isPreview = _model->isPreview;
  const auto task = Make<App::PopupTask>(Popups::PopupType::KnightsChallengeIntroPopup, std::move(data));
  _queue->Enqueue(App::QueueContexts::Town, App::PebblemoorQueueItemType::Popup, task);
  const Ref<KnightsChallengeIntroPopup> popup = co_await task->GetPopup<KnightsChallengeIntroPopup>();
  if (!popup) co_return;
  _popup = popup;
  // Input stays closed until the tutorial check below decides. The return above comes before
  // Pause, so each Pause here is matched by the Resume after dismissal.
  popup->BlockUi(true);
  _events->Pause();
  if (_model->userState != KnightsChallengeUserState::None) {
    _analytics->LogChallengeOpen();
  } else {
    _analytics->LogIntroOpen();
  }
  // Input opens at once when the tutorial is done or the next level is below the preview limit.
  // With a limit of 30, level 29 skips the tutorial and level 30 starts it.
  if (_tutorials->IsTutorialCompleted(Player::FeatureTutorial::KnightsChallengeIntro) ||
      _player->NextLevel() < _model->previewLimit) {
    popup->BlockUi(false);
  } else {
    popup->StartTutorial();
    // The timer must not keep a popup alive that was closed early, hence the weak reference.
    // Unscaled time lets the block end even while game time is slowed or stopped.
    const Weak<KnightsChallengeIntroPopup> weak(popup);
    After(
        TutorialBlockSeconds,
        [weak] {
          if (const auto shown = weak.Lock()) shown->BlockUi(false);
        },
        Clock::Unscaled);
  }
  co_await task->WaitForDismissal();
  _events->Resume(false);
}

Task<> KnightsChallengeIntroPopupController::Dismiss() {
  // Requested before the wait, so the fetch does not depend on how long the dismissal takes.
  _events->FetchEventsImmediately();
  if (const auto popup = _popup.Lock()) co_await popup->Dismiss();
}

// A missing cost or one of type None means a free search. Otherwise the coins must cover the
// amount: at a cost of 100, 99 coins lead to the shop and 100 to the search.
Task<> KnightsChallengeIntroPopupController::StartMatchmaking() {
  const std::optional<Shop::CostBaseModel>& cost = _model->entranceCost;
  if (!cost || cost->type == Shop::CostType::None) {
    co_await Matchmaking(true);
    co_return;
  }
  if (_player->Coin() < cost->amount) {
    const auto popup = _popup.Lock();
    if (popup) co_await popup->Hide();
    co_await _shop->TryShowShop({.placement = Shop::ShopPlacement::StartKnightsChallenge,
                                 .earnCurrencyLocation = Analytics::EarnLocation::KnightsChallenge,
                                 .internalShow = true,
                                 .section = Shop::ShopSection::Pack});
    // No search follows the shop, even if coins were bought there. The popup returns in its
    // failed-search state, and the player has to start again.
    if (popup) {
      co_await popup->UpdateForMatchmakingResult(false);
      co_await popup->Show();
    }
    co_return;
  }
  co_await Matchmaking(false);
}

// Runs as the callback that Matchmaking passes along, not at the button press. A free search
// leaves here without a charge or a spending report.
void KnightsChallengeIntroPopupController::OnMatchmakingStarted(bool itsFree) {
  KelvoLogger::Info("[KnightsChallenge] Matchmaking Started");
  if (itsFree) {
    KelvoLogger::Info("[KnightsChallenge] First match is free");
    return;
  }
  // The search pays once the server has begun it, whether or not it finds an opponent in time.
  KnightsChallengeEventReceiver::PaySearch(*_model, *_player, *_persistence);
  ReportEntrance();
}

// Refreshes the header and reports the spending, but takes no coins itself, so it has to follow
// the charge. The model must hold an entrance cost when this is called.
void KnightsChallengeIntroPopupController::ReportEntrance() {
  _header->UpdateCoin(true).RunSilent();
  _currency->SpendVirtualCurrency(Analytics::SpendLocation::KnightsChallenge,
                                  static_cast<int>(_model->entranceCost->amount));
}

Task<> KnightsChallengeIntroPopupController::Matchmaking(bool itsFree) {
  // Recorded ahead of the request, so the record already exists when the start callback charges
  // for the search.
  if (!itsFree) KnightsChallengeEventReceiver::SendingSearch(*_model, *_persistence);
  // The task is kept and awaited further down, which lets the popup hide its button and start its
  // animation before the result is needed.
  const Task<bool> search =
      _matchmaking->StartMatchmaking(Network::MatchmakingType::KnightsChallenge, Weak<Object>(this), {},
                                     [this, itsFree] { OnMatchmakingStarted(itsFree); });
  if (const auto popup = _popup.Lock()) {
    co_await popup->HideStartButton();
    popup->StartMatchmakingAnim();
  }
  bool result = co_await search;
  if (!result) KelvoLogger::Info("[KnightsChallenge] Matchmaking failed");
  // Success needs both a true result and a valid opponent. A search that returns true without a
  // valid opponent is turned into a failure, and a failed one stays failed even if the model holds
  // an opponent.
  if (!_model->opponent.IsValid()) {
    KelvoLogger::Info("[KnightsChallenge] There is no valid opponent for matchmaking");
    result = false;
  } else if (result) {
    // The search paid for the challenge that the server opened; one whose start the game missed pays now.
    if (KnightsChallengeEventReceiver::TakeEntrance(*_model, *_player, *_persistence)) ReportEntrance();
    // Puts the hub through the same steps as after fetched event data, so the icon is reloaded for
    // the new challenge.
    _challengeNetwork->OnEventFetched();
    _analytics->LogJoin(itsFree);
  }
  KelvoLogger::Info("[KnightsChallenge] Opponent founded res: {0} opponent: {1}", result, _model->opponent.ToString());
  if (const auto popup = _popup.Lock()) co_await popup->UpdateForMatchmakingResult(result);
}

void KnightsChallengeIntroPopupController::Play() { PlayLevel().RunSilent(); }

// The popup is hidden before the level opens and dismissed only afterwards; that dismissal ends
// the wait in Show, which resumes event updates. The level opens even if the popup is already
// gone.
Task<> KnightsChallengeIntroPopupController::PlayLevel() {
  const auto popup = _popup.Lock();
  if (popup) co_await popup->Hide();
  KelvoLogger::Info("[KnightsChallenge] PlayButtonClicked");
  _town->TryToOpenLevel();
  if (popup) co_await popup->Dismiss();
}

Task<> KnightsChallengeIntroPopupController::ShowNoInternetPopup(bool isInternal) {
  return _badNetwork->ShowNoNetwork(isInternal, App::QueueContexts::Town);
}

// Once this is stored, later calls of Show open input without the tutorial.
void KnightsChallengeIntroPopupController::CompleteTutorial() {
  _tutorials->CompleteTutorial(Player::FeatureTutorial::KnightsChallengeIntro);
}

void KnightsChallengeIntroPopupController::OnInfoButtonClicked() { _analytics->LogInfoOpen(); }

}  // namespace Kelvo::Lumora::Knights
