#pragma once

#include "ui/popups/popup.h"

namespace Kelvo::Lumora::Ui {
class LoadingCircleView;
}

namespace Kelvo::Lumora::CarRace {

class CarRaceEventModel;

// The retry of a lost stage: one of the ad and coin buttons, as the race allows, and the close button.
class CarRaceRetryPopup final : public Ui::Popup {
 public:
  Task<> Show() override;
  void SetLoadingState(bool show);
  void SetInteraction(bool isEnabled);
  void SetText(int currentStage);

  Event<> AdWatchClicked;
  Event<> RetryWithCoinClicked;
  Event<> DismissClicked;

 private:
  void OnAwake() override;

  Inject<CarRaceEventModel> _eventModel{this};
  Child<Button> _close{this, "Close"};
  Child<Button> _ad{this, "Ad"};
  Child<Button> _coin{this, "Coin"};
  Child<Ui::LoadingCircleView> _loading{this, "Loading"};
  Child<Text> _info{this, "Info"};
  Child<Text> _cost{this, "Coin/Label"};
  bool _isInteractive = true;
};

}  // namespace Kelvo::Lumora::CarRace
