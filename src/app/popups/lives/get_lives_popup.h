#pragma once

#include "ui/popups/popup.h"
#include "ui/widgets/text_effects.h"

namespace Kelvo::Lumora::Popups {

struct GetLivesPopupData : Ui::IPopupData {
  int refillCost = 0;
  // Seconds until the next life; -1 when none is pending.
  int64_t remaining = -1;
  int watchAdLifeAmount = 1;
  bool canWatchAd = false;
  bool adIsLoaded = false;
  bool animateAdLoadingWaveText = false;
};

// The time until the next life, and the ways to get one sooner.
class GetLivesPopup final : public Ui::Popup {
 public:
  void SetData(const Ui::IPopupData& data) override;
  // Ignores a negative time.
  void UpdateCountdown(int64_t remaining);
  // Shows a waiting text in place of the ad button, if the popup offers an ad at all.
  void SetLoadingState(bool show, bool isFirstStage = true);

  Event<> RefillClicked;
  Event<> AdWatchClicked;
  Event<> DismissClicked;

 private:
  void OnAwake() override;

  Child<Node> _panel{this, "PopupPanel"};
  Child<Button> _closeButton{this, "Close"};
  Child<Button> _refillButton{this, "Refill"};
  Child<Text> _refillText{this, "Refill/Label"};
  Child<Button> _adWatchButton{this, "WatchAd"};
  Child<Text> _adWatchText{this, "WatchAd/Label"};
  Child<Text> _loadingText{this, "Loading"};
  Child<Ui::VertexWaveModifier> _wave{this, "Loading"};
  Child<Text> _remainingText{this, "Remaining"};
  bool _canWatchAd = false;
};

}  // namespace Kelvo::Lumora::Popups
