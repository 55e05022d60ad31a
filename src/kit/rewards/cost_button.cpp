/*
 * Shows one cost on a button: green with coins or a store price, blue with the progress of watched
 * ads. SetCostModel stores the cost and passes control to the method for its kind. For ads,
 * SetAdContent draws the count and SetAdLoadingState then swaps the content and the loading text
 * as readiness changes. AdWatched draws from `_cost` again, so the ad must be counted through
 * Cost() before the call.
 */
#include "kit/rewards/cost_button.h"

#include <fmt/format.h>

#include <stdexcept>

#include "engine/motion/tweens.h"
#include "engine/scene/templates.h"
#include "foundation/log/kelvo_logger.h"
#include "kit/store/i_purchase_service.h"
#include "ui/controls/pointer_scale_animation.h"
#include "ui/widgets/text_effects.h"

namespace Kelvo::Lumora::Shop {
namespace {

const ViewRegistration<CostButton, ArrowButton> Registration;

// A coin as tall as the figures, a blank, then the amount.
constexpr const char* CoinAmountFormat = "<sprite name=coin> {0}";
constexpr float AdProgressSeconds = 0.25f;
// As long as AdProgressSeconds, so that AdWatched ends when the bar has grown; change the two
// together.
constexpr float AdWatchedSeconds = 0.25f;
constexpr const char* GreenBackgroundSprite = "button_green";
constexpr const char* BlueBackgroundSprite = "button_blue";

}  // namespace

void CostButton::Configure(const Attributes& attributes) {
  _showAdLoadingTimeoutError = attributes.GetBool("ad-timeout-error");
}

Event<>& CostButton::Clicked() { return _button->Clicked; }

void CostButton::SetInteractable(bool interactable) {
  _button->SetInteractable(interactable);
  if (_pointerScaleAnimation) _pointerScaleAnimation->SetEnabled(interactable);
}

void CostButton::SetCostModel(CostBaseModel cost) {
  // Both texts may be left over from an ad cost shown before.
  _errorText->SetActive(false);
  if (_adLoadingText) _adLoadingText->SetActive(false);
  _cost = std::move(cost);
  // Tells the ad methods that a cost has been given. It is a copy made now, so ads counted later
  // through Cost() show in `_cost` alone.
  _costSet = _cost;
  switch (_cost.type) {
    case CostType::Coin:
      return ShowCoinContent(_cost.amount);
    case CostType::Purchase:
      return ShowBuyContent();
    case CostType::Ad:
      return SetAdContent(false);
    default:
      throw std::out_of_range(fmt::format("CostButton cannot show the cost {0}", _cost.ToString()));
  }
}

// Hides the other forms but leaves it to the caller to turn on the chosen one, once its text is
// set. Null hides all three.
void CostButton::ShowForm(Node* form) {
  // An ad cost hides the whole content while no ad is ready, so a coin or purchase cost that
  // follows must bring it back.
  _buttonContent->SetActive(true);
  for (Node* each : {_coinContent.Get(), _buyContent.Get(), _adContent.Get()}) {
    if (each != form) each->SetActive(false);
  }
}

void CostButton::ShowCoinContent(int64_t amount) {
  ShowForm(_coinContent.Get());
  _backgroundImage->SetSprite(GreenBackgroundSprite);
  _coinAmountText->SetText(fmt::format(CoinAmountFormat, amount));
  _coinContent->SetActive(true);
}

void CostButton::ShowBuyContent() {
  ShowForm(nullptr);
  _backgroundImage->SetSprite(GreenBackgroundSprite);
  // Without a catalogue item there is no price to show, and the button is left with its green
  // background and no form.
  if (!_cost.purchaseItem || _cost.purchaseItem->ProductId().empty()) {
    KelvoLogger::Error("[CostButton] purchase item null");
    return;
  }
  _buyPriceText->SetText(_cost.purchaseItem->FullPrice());
  _buyContent->SetActive(true);
}

void CostButton::SetAdContent(bool animate) {
  const int watched = _cost.watchedAdCount;
  const int required = _cost.requiredAdWatchCount;
  _buyContent->SetActive(false);
  _coinContent->SetActive(false);
  _backgroundImage->SetSprite(BlueBackgroundSprite);
  // With 1 of 4 ads watched the bar is a quarter full. If none is required it is full, which also
  // avoids dividing by zero.
  const float progress = required > 0 ? static_cast<float>(watched) / static_cast<float>(required) : 1.f;
  const std::string count = fmt::format("{0}/{1}", watched, required);
  _adContent->SetActive(true);
  // Two tweens must not drive the same bar when counts follow each other quickly.
  _progressTween.Kill();
  if (animate) {
    // The count is captured as text, so the label shows the value this tween was started for, and
    // changes when the bar arrives.
    _progressTween = Tweens::Fill(*_adProgressImage, progress, AdProgressSeconds).OnComplete([this, count] {
      _adProgressText->SetText(count);
    });
  } else {
    _adProgressText->SetText(count);
    _adProgressImage->SetFill(progress);
  }
  SetAdLoadingState(_adReady);
}

void CostButton::SetAdLoadingState(bool adReady) {
  // Kept even when no ad cost is shown, because SetAdContent passes it in again when one is set
  // later.
  _adReady = adReady;
  if (!_costSet || _cost.type != CostType::Ad) return;
  _buttonContent->SetActive(adReady);
  if (_adLoadingText) _adLoadingText->SetActive(!adReady);
  if (_vertexWaveModifier) _vertexWaveModifier->SetEnabled(_animateWave);
  if (!_showAdLoadingTimeoutError) return;
  if (adReady) {
    _adLoadingTimer.Stop();
    _errorText->SetActive(false);
  } else if (!_adLoadingTimer.IsRunning()) {
    // It counts as running until an ad is ready, so that one that has fired is not started again before.
    auto stillWaiting = std::make_shared<bool>(true);
    // The callback holds its own share of the flag, so the flag outlives a replaced timer.
    // `_adReady` is checked as well, so the error does not appear over a ready ad.
    After(AdLoadingTimeout, [this, stillWaiting] {
      if (*stillWaiting && !_adReady) _errorText->SetActive(true);
    });
    _adLoadingTimer = Timer(stillWaiting);
  }
}

Task<> CostButton::AdWatched() {
  if (!_costSet || _cost.type != CostType::Ad) co_return;
  SetAdContent(true);
  co_await Delay(AdWatchedSeconds);
}

void ArrowButton::SetInteractable(bool interactable) {
  _button->SetInteractable(interactable);
  if (_pointerScaleAnimation) _pointerScaleAnimation->SetEnabled(interactable);
}

}  // namespace Kelvo::Lumora::Shop
