#pragma once

#include "engine/motion/tween.h"
#include "engine/view.h"
#include "kit/rewards/cost_base_model.h"

namespace Kelvo::Lumora::Ui {
class PointerScaleAnimation;
class VertexWaveModifier;
}  // namespace Kelvo::Lumora::Ui

namespace Kelvo::Lumora::Shop {

// The buy button of anything that costs coins, a store purchase or watched rewarded ads: green with the coin amount or
// the store's price, or blue with a bar of the ads watched and a loading text while no ad is ready. Any feature may
// show it; its template is "PriceButton". Listen to `Clicked()`.
//
// Attribute: ad-timeout-error (after 15 s without a ready ad the child "Error" says so).
class CostButton final : public Component {
 public:
  // Throws std::out_of_range for a kind other than coins, a purchase or ads.
  void SetCostModel(CostBaseModel cost);
  // Whether a rewarded ad can be shown now; only an ad cost shows it.
  void SetAdLoadingState(bool adReady);
  // After the caller has counted the ad on its cost model: the bar grows to the new count. Ends after 250 ms.
  Task<> AdWatched();
  // Takes effect at the next `SetAdLoadingState`.
  void AnimateWaveText(bool animate) { _animateWave = animate; }
  void SetInteractable(bool interactable);
  Event<>& Clicked();
  // Of the cost shown, which `AdWatched` reads again.
  CostBaseModel& Cost() { return _cost; }

  static constexpr float AdLoadingTimeout = 15;

 private:
  void Configure(const Attributes& attributes) override;
  void OnDestroy() override { _progressTween.Kill(); }
  void ShowCoinContent(int64_t amount);
  void ShowBuyContent();
  void SetAdContent(bool animate);
  void ShowForm(Node* form);

  Child<Image> _backgroundImage{this, "Background"};
  Child<Button> _button{this};
  Child<Ui::PointerScaleAnimation> _pointerScaleAnimation{this, "", Presence::Optional};
  Child<Node> _buttonContent{this, "Content"};
  Child<Node> _coinContent{this, "Coins"};
  Child<Node> _buyContent{this, "Price"};
  Child<Node> _adContent{this, "Ads"};
  Child<Text> _coinAmountText{this, "CoinAmount"};
  Child<Text> _buyPriceText{this, "PriceText"};
  Child<Image> _adProgressImage{this, "AdFill"};
  Child<Text> _adProgressText{this, "AdCount"};
  Child<Text> _adLoadingText{this, "Loading", Presence::Optional};
  Child<Text> _errorText{this, "Error"};
  Child<Ui::VertexWaveModifier> _vertexWaveModifier{this, "Loading", Presence::Optional};

  std::optional<CostBaseModel> _costSet;
  CostBaseModel _cost;
  bool _showAdLoadingTimeoutError = false;
  bool _adReady = false;
  bool _animateWave = true;
  Timer _adLoadingTimer;
  Tween _progressTween;
};

// The small previous or next button of a page of offers; its template is "PageArrow". Listen to `Clicked()`.
class ArrowButton final : public Component {
 public:
  void SetInteractable(bool interactable);
  Event<>& Clicked() { return _button->Clicked; }

 private:
  Child<Button> _button{this};
  Child<Ui::PointerScaleAnimation> _pointerScaleAnimation{this, "", Presence::Optional};
};

}  // namespace Kelvo::Lumora::Shop
