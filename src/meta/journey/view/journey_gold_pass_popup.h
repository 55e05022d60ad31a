#pragma once

#include <string>
#include <vector>

#include "engine/view.h"
#include "ui/popups/popup.h"

namespace Kelvo::Engine {
class Terms;
}
namespace Kelvo::Lumora::Ui {
class LoadingCircleView;
class TextNotification;
}  // namespace Kelvo::Lumora::Ui

namespace Kelvo::Lumora::Journey {

struct JourneyGoldPassPopupData : Ui::IPopupData {
  // The ultimate pass is offered: the player has steps left to skip.
  bool showUltimate = false;
  // The steps drawn on the ultimate pass's road.
  std::vector<int> steps;
  // How many steps the ultimate pass skips, as shown.
  int stepCount = 0;
  int extraLifeCount = 0;
  std::string goldPassPrice;
  std::string ultimateGoldPassPrice;
  std::string seasonName;
};

// The pass's buttons, for its controller.
class IJourneyGoldPassPopupDelegate {
 public:
  virtual ~IJourneyGoldPassPopupDelegate() = default;

  virtual void OnGoldPassBuyClicked() = 0;
  virtual void OnUltimateGoldPassBuyClicked() = 0;
  // After the popup has closed by its own button.
  virtual void OnPopupDismissClicked() = 0;
};

// Sells the season's passes: the gold pass, which opens the gold track and the gold chest and raises the lives, and
// the ultimate pass, which also skips steps. With every step done only the gold pass is offered, and fills the popup.
class JourneyGoldPassPopup final : public Ui::Popup {
 public:
  void SetData(const Ui::IPopupData& data) override;
  void SetDelegate(Weak<IJourneyGoldPassPopupDelegate> delegate) { _delegate = std::move(delegate); }
  void SetDismissButtonInteraction(bool isInteractable);
  void SetLoadingVisibility(bool isVisible);
  void ShowNoConnection();

 private:
  void OnAwake() override;
  Task<> DismissByButton();

  Inject<Terms> _terms{this};
  Child<Button> _dismiss{this, "Close"};
  Child<Button> _goldButton{this, "Gold/Buy"};
  Child<Button> _ultimateButton{this, "Ultimate/Buy"};
  Child<Text> _goldPrice{this, "Gold/Buy/Label"};
  Child<Text> _ultimatePrice{this, "Ultimate/Buy/Label"};
  Child<Node> _goldContent{this, "Gold"};
  Child<Node> _ultimateContent{this, "Ultimate"};
  Child<Text> _goldHeader{this, "Gold/Header"};
  Child<Text> _unlockInfo{this, "Gold/UnlockInfo"};
  Child<Text> _lifeInfo{this, "Gold/LifeInfo"};
  Child<Text> _totalLives{this, "Gold/Lives/Total"};
  Child<Text> _ultimateHeader{this, "Ultimate/Header"};
  Child<Text> _skipInfo{this, "Ultimate/SkipInfo"};
  Child<Text> _step1{this, "Ultimate/Road/Step1"};
  Child<Text> _step2{this, "Ultimate/Road/Step2"};
  Child<Text> _step3{this, "Ultimate/Road/Step3"};
  Child<Node> _step2Marker{this, "Ultimate/Road/Marker2"};
  Child<Image> _background{this, "Background"};
  Child<Ui::LoadingCircleView> _loading{this, "Loading"};
  Child<Ui::TextNotification> _notification{this, "FloatingText"};
  Weak<IJourneyGoldPassPopupDelegate> _delegate;
};

}  // namespace Kelvo::Lumora::Journey
