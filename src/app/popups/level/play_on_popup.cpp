/*
 * Offers to continue a failed level for coins and carries out the player's choice. The controller
 * gathers the cost, the seconds to add and the stakes, puts the panel for the failure in front,
 * and opens the popup with them. A successful purchase resumes the game and answers true; too few
 * coins lead to the shop and back to the same question. Declining the last panel gives up the
 * events and answers false.
 */
#include "app/popups/level/play_on_popup.h"

#include <cmath>

#include "app/startup/game_config.h"
#include "board/blockers/i_timer_blocker_controller.h"
#include "engine/motion/tweens.h"
#include "engine/scene/templates.h"
#include "kit/header/game_header_builder.h"
#include "kit/header/i_game_header_controller.h"

namespace Kelvo::Lumora::Popups {
namespace {

using Content = PlayOnTryAgainContent;
using Game::LevelFailReason;

const ViewRegistration<PlayOnPopup> Registration;

// A cost of 999 gets the normal label, 1000 the one with the small font.
constexpr int PlayOnSmallFontLimit = 1000;
constexpr float HeaderSlideSeconds = 0.35f;

}  // namespace

void PlayOnPopup::SetData(const Ui::IPopupData& data) {
  const auto* offer = dynamic_cast<const PlayOnPopupData*>(&data);
  if (!offer) return;
  // Must be in place before `Show`, which takes the first panel from this queue.
  _contents = offer->contents;
  const int cost = offer->playOnCost;
  _playOnButtonText->SetTerm(cost >= PlayOnSmallFontLimit ? "Popup/play_on_small_font" : "Popup/play_on", cost);
  // The life lost stands in the label, so that both stay centred together.
  _declineText->SetTerm(offer->isInfiniteHeartActive ? "Popup/give_up" : "Popup/give_up_life");

  // This choice has to agree with the panel that `GetPopupData` queues: a failure by
  // `CollectableArea` with 15 seconds to add fills `_collectableWithTimerPanel` here and queues
  // `TimerWithCollectableArea` there.
  if (offer->levelFailReason == LevelFailReason::Timer) {
    _headerText->SetTerm("Popup/time_is_up_header");
    _timerPanel->Init("Popup/play_on_timer", offer->addDuration);
  } else if (offer->addDuration > 0) {
    _headerText->SetTerm("Popup/out_of_space_header");
    _collectableWithTimerPanel->Init("Popup/play_on_out_of_space_timer", offer->addDuration);
  } else {
    _headerText->SetTerm("Popup/keep_playing");
  }
}

PopupContentPanel& PlayOnPopup::GetOwnPanel(Content content) {
  if (content == Content::Timer) return *_timerPanel;
  if (content == Content::TimerWithCollectableArea) return *_collectableWithTimerPanel;
  return LostContentPopup::GetOwnPanel(content);
}

Task<> PlayOnPopup::OnPanelChanging() {
  // Only the first fade is awaited: it holds the next panel back for 0.25 seconds, while the
  // second title comes in alongside that panel.
  co_await Tweens::Fade(_headerText->GetNode(), 0, FadeSeconds);
  Tweens::Fade(_headerAreYouSureText->GetNode(), 1, FadeSeconds).SetDelay(FadeInDelay);
}

Task<bool> PlayOnPopupController::ShowPopup() {
  const Task<bool> answer = Ask();
  _clock->SetTopBarVisibility(false);
  // The header is hidden before its layout changes, so the swap is not seen.
  co_await _header->Hide(0, 0);
  _header->SetHeaderSettings(MainScene::GameHeaderBuilder().Coin().CoinDrawOnTop().Build());
  _header->Show(HeaderSlideSeconds, 0).RunSilent();

  _popup = co_await Open<PlayOnPopup>(PopupType::PlayOnPopup, co_await GetPopupData());
  if (_popup) {
    _popup->StayClicked.Subscribe(this, &PlayOnPopupController::OnPlayOnClicked);
    _popup->Declined.Subscribe(this, &PlayOnPopupController::OnGiveUpClicked);
  } else {
    RestoreTop();
  }
  co_return co_await answer;
}

Task<PlayOnPopupData> PlayOnPopupController::GetPopupData() {
  PlayOnPopupData data;
  data.playOnCost = GetPlayOnCost();
  data.isInfiniteHeartActive = HasInfiniteLife();
  // Rounded up, so 14.2 seconds become 15.
  data.addDuration = static_cast<int>(std::ceil(_clock->GetPlayOnAddDuration()));
  data.levelFailReason = _game->failReason;
  data.contents = co_await _stakes->Find();
  // The reason for the failure comes before the losses: a queue of Events, League becomes Timer,
  // Events, League.
  if (data.levelFailReason == LevelFailReason::Timer) {
    data.contents.showQueue.push_front(Content::Timer);
  } else if (data.levelFailReason == LevelFailReason::CollectableArea) {
    data.contents.showQueue.push_front(data.addDuration > 0 ? Content::TimerWithCollectableArea
                                                            : Content::CollectableArea);
  }
  co_return data;
}

int PlayOnPopupController::GetPlayOnCost() const { return App::GameConfig::PlayOnCost(_game->playOnCount); }

Shop::ShopPlacement PlayOnPopupController::GetPlayOnPlacement(Content content, const std::vector<Content>& events) {
  using enum Shop::ShopPlacement;
  // On the panel `Events` the first event names the placement, so `KnightChallenge` followed by
  // `LadyBugProgressBar` gives `PlayOnKnightsChallenge`. With an empty list the content stays
  // `Events` and ends at `PlayOn`.
  switch (content == Content::Events && !events.empty() ? events.front() : content) {
    case Content::League:
      return PlayOnLeague;
    case Content::LadyBugLeague:
      return PlayOnLadyBugLeague;
    case Content::KnightChallenge:
      return PlayOnKnightsChallenge;
    case Content::LadyBugProgressBar:
      return PlayOnProgressEvent;
    default:
      return PlayOn;
  }
}

Task<> PlayOnPopupController::OnPlayOnClicked() {
  const Ref<PlayOnPopup> popup = _popup;
  const Content content = popup->CurrentContent();
  const std::vector<Content> events = popup->Contents().events;
  // Read once, so that the purchase and the log use the same amount.
  const int cost = GetPlayOnCost();
  if (_purchases->PurchasePlayOn(cost)) {
    _stakes->LogPlayOn(content, events, cost);
    _game->OnPlayOn();
    RestoreTop();
    co_await DismissAndAnswer(popup, true);
    co_return;
  }

  // The question stays open while the shop is up: nothing is answered here, and showing the popup
  // again moves it on to the next panel if one is queued.
  co_await popup->Hide();
  co_await _shop->TryShowShop({.placement = GetPlayOnPlacement(content, events),
                               .earnCurrencyLocation = Analytics::EarnLocation::ShopPlayOn,
                               .internalShow = true,
                               .section = Shop::ShopSection::Pack});
  co_await popup->Show();
}

void PlayOnPopupController::OnGiveUpClicked() {
  _header->SetHeaderSettings(MainScene::GameHeaderBuilder().Exit().Settings().Build());
  _stakes->GiveUp(_popup->Contents().events);
  _popup->Dismiss().RunSilent();
  // Goes out without waiting for the dismissal, unlike the answer after a purchase.
  Answer(false);
}

}  // namespace Kelvo::Lumora::Popups
