/*
 * Shows the countdown to the next life with the offers to refill by coins or by an ad, and leaves
 * the decisions to whoever subscribes to its three events. `SetData` sets the first state; the
 * other two setters keep it current.
 */
#include "app/popups/lives/get_lives_popup.h"

#include "engine/scene/templates.h"
#include "kit/time/countdown_helper.h"

namespace Kelvo::Lumora::Popups {
namespace {

const ViewRegistration<GetLivesPopup> Registration;

// The panel grows downwards by this much to hold the ad button.
constexpr float AdRowHeight = 180;

}  // namespace

void GetLivesPopup::OnAwake() {
  OnTap(*_refillButton, [this] { RefillClicked.Raise(); });
  OnTap(*_adWatchButton, [this] { AdWatchClicked.Raise(); });
  OnTap(*_closeButton, [this] { DismissClicked.Raise(); });
}

void GetLivesPopup::SetData(const Ui::IPopupData& data) {
  const auto* lives = dynamic_cast<const GetLivesPopupData*>(&data);
  if (!lives) return;
  _wave->SetEnabled(lives->animateAdLoadingWaveText);
  _refillText->SetTerm("Popup/refill", lives->refillCost);
  _adWatchText->SetTerm("Popup/watch_free_life", lives->watchAdLifeAmount);
  UpdateCountdown(lives->remaining);

  // Set before `SetLoadingState`, which does nothing while it is false.
  _canWatchAd = lives->canWatchAd;
  // A panel 600 high becomes 780.
  if (_canWatchAd) _panel->SetHeight(_panel->Size().y + AdRowHeight);
  SetLoadingState(!lives->adIsLoaded);
}

void GetLivesPopup::UpdateCountdown(int64_t remaining) {
  if (remaining >= 0) _remainingText->SetText(MainScene::CountdownHelper::GetRemaining(remaining));
}

void GetLivesPopup::SetLoadingState(bool show, bool isFirstStage) {
  // Without an ad on offer, later ad events must not bring up the button or the waiting text.
  if (!_canWatchAd) return;
  _loadingText->SetActive(show);
  _adWatchButton->SetActive(!show);
  if (show) _loadingText->SetTerm(isFirstStage ? "Popup/ad_loading" : "Popup/next_ad");
}

}  // namespace Kelvo::Lumora::Popups
