/*
 * Shows the current spin from a local copy of the popup data and passes taps and wheel events on
 * to a weakly held delegate, which decides what follows. SetData fills the copy on opening and
 * UpdatePopupData replaces it between spins; the price button, the counter and the wheel's landing
 * index are then set from it. Spin and the wheel's OnSpinEnded event meet in one completion, so
 * the caller can await the whole turn.
 */
#include "meta/live_events/lucky_spin/lucky_spin_popup.h"

#include "engine/motion/tweens.h"
#include "engine/scene/templates.h"
#include "kit/rewards/cost_button.h"
#include "meta/live_events/lucky_spin/luck_spin_view.h"
#include "ui/widgets/loading_circle_view.h"
#include "ui/widgets/tooltips.h"

namespace Kelvo::Lumora::LiveEvents {
namespace {

const ViewRegistration<LuckySpinPopupView> PopupRegistration;
const ViewRegistration<LuckySpinIconView> IconRegistration;

constexpr float ContentFade = 0.25f;
constexpr float TooltipDelay = 0.25f;
// The spin button settles a little below its full size.
constexpr float SpinButtonScale = 0.9f;

}  // namespace

void LuckySpinPopupView::OnAwake() {
  OnTap(*_dismissButton, [this] {
    if (_delegate) _delegate->OnDismissClicked();
  });
  // The price is read at the tap, so a price replaced by UpdatePopupData counts without a new
  // subscription.
  _costButton->Clicked().Subscribe(this, [this] {
    if (_delegate && _popupData.config.cost) _delegate->OnSpinClicked(*_popupData.config.cost);
  });
  _luckSpinView->OnSpinStarted.Subscribe(this, [this] {
    if (_delegate) _delegate->OnSpinStarted();
  });
  _luckSpinView->OnSpinEnded.Subscribe(this, [this] {
    if (_spinCts) _spinCts->Resolve(true);
  });
  _loadingCircleView->Hide();
}

void LuckySpinPopupView::SetData(const Ui::IPopupData& data) {
  Popup::SetData(data);
  // The reference cast throws std::bad_cast if another popup's data is passed.
  _popupData = dynamic_cast<const LuckySpinPopupData&>(data);
  _luckSpinView->resultIndex = static_cast<int16_t>(_popupData.config.spinIndex);
  _luckSpinView->SetRewards(_popupData.config.rewards);
  SetCostButton();
  SetInfoText();
  _luckSpinView->PlayStartAnimation();
  ShowTooltip().RunSilent();
}

Task<> LuckySpinPopupView::Show() {
  // HideContent leaves the alpha at 0, so a popup shown again would stay invisible without this.
  _content->SetAlpha(1);
  co_await Popup::Show();
}

void LuckySpinPopupView::SetCostButton() {
  _costButton->AnimateWaveText(_popupData.animateLoadingWaveText);
  if (_popupData.config.cost) _costButton->SetCostModel(*_popupData.config.cost);
  _costButton->SetAdLoadingState(_popupData.isAdReady);
}

void LuckySpinPopupView::SetInfoText() {
  _infoText->SetTerm(DailyLimitTextKey, _popupData.currentSpinCount, _popupData.totalSpinCount);
}

void LuckySpinPopupView::SetAdLoadingState(bool isAdReady) { _costButton->SetAdLoadingState(isAdReady); }

Task<> LuckySpinPopupView::ShowTooltip() {
  const auto& cost = _popupData.config.cost;
  // An ad-priced spin gets no tooltip until its ad is ready; for other prices only showTooltip
  // decides.
  if ((cost && cost->type == Shop::CostType::Ad && !_popupData.isAdReady) || !_popupData.showTooltip) co_return;
  co_await Delay(TooltipDelay);
  _tooltip->SetTouchUpDismiss(false);
  _tooltip->Show({.playSound = true, .shouldNotify = true, .autoDismiss = true});
}

Task<> LuckySpinPopupView::Spin() {
  const Completion<bool> turn;
  // The copy shares its state with the awaited one and must be stored before the wheel starts, or
  // an early OnSpinEnded would find nothing to resolve.
  _spinCts = turn;
  _luckSpinView->Spin();
  co_await turn;
}

Task<> LuckySpinPopupView::PlaySpinResult() { co_await _luckSpinView->PlaySpinResult(_popupData.config.spinIndex); }

Task<> LuckySpinPopupView::ShowContent() {
  _content->SetAlpha(0);
  co_await Tweens::Fade(_content, 1, ContentFade);
}

Task<> LuckySpinPopupView::HideContent() { co_await Tweens::Fade(_content, 0, ContentFade); }

void LuckySpinPopupView::PrepareNewSpin() { _luckSpinView->PrepareNewSpin(); }

void LuckySpinPopupView::UpdatePopupData(const LuckySpinPopupData& popupData) {
  _popupData = popupData;
  SetInfoText();
  SetCostButton();
  _luckSpinView->resultIndex = static_cast<int16_t>(_popupData.config.spinIndex);
}

void LuckySpinPopupView::DisableTouch() { _loadingCircleView->Show(); }

void LuckySpinPopupView::EnableTouch() { _loadingCircleView->Hide(); }

Task<> LuckySpinPopupView::UpdateForNewSpin() {
  AnimateSpinButton(true, 0).RunSilent();
  // The pieces change only with a new step; otherwise the wheel keeps those it has.
  if (_popupData.config.newStep) co_await _luckSpinView->PlayUpdateRewardsAnim(_popupData.config.rewards);
}

// Finishes once both tweens have been started, not when they end.
Task<> LuckySpinPopupView::AnimateSpinButton(bool isVisible, float delay) {
  if (delay > 0) co_await Delay(delay);
  for (Node* node : {&_costButton->GetNode(), &_infoText->GetNode()}) {
    if (isVisible) {
      Tweens::Scale(*node, SpinButtonScale, 0.4f).From(0.f).SetEase(Ease::OutBack);
    } else {
      Tweens::Scale(*node, 0, 0.2f).From(1.f).SetEase(Ease::InQuad);
    }
  }
}

}  // namespace Kelvo::Lumora::LiveEvents
