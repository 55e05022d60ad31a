#pragma once

#include "kit/icons/icon_view_base.h"
#include "meta/live_events/lucky_spin/lucky_spin_popup_view.h"
#include "ui/popups/popup.h"

namespace Kelvo::Lumora::Shop {
class CostButton;
}

namespace Kelvo::Lumora::Ui {
class LoadingCircleView;
class SimpleTextTooltip;
}  // namespace Kelvo::Lumora::Ui

namespace Kelvo::Lumora::LiveEvents {

class LuckSpinView;

// The wheel's popup: the close button, the price button that starts a spin, the spin counter, a tooltip shown at the
// first opening, and the loading circle that covers it while a spin is paid and turned.
class LuckySpinPopupView final : public Ui::Popup, public ILuckySpinPopupView {
 public:
  void SetData(const Ui::IPopupData& data) override;
  Task<> Show() override;

  void SetDelegate(Weak<ILuckySpinPopupDelegate> delegate) override { _delegate = std::move(delegate); }
  void SetAdLoadingState(bool isAdReady) override;
  Task<> Spin() override;
  Task<> PlaySpinResult() override;
  Task<> ShowContent() override;
  Task<> HideContent() override;
  void PrepareNewSpin() override;
  void HideSpinButton() override { AnimateSpinButton(false, 0).RunSilent(); }
  void UpdatePopupData(const LuckySpinPopupData& popupData) override;
  void DisableTouch() override;
  void EnableTouch() override;
  Task<> UpdateForNewSpin() override;

 private:
  static constexpr char DailyLimitTextKey[] = "Popup/lucky_spin_daily_spin_limit";

  void OnAwake() override;
  void SetCostButton();
  void SetInfoText();
  Task<> ShowTooltip();
  Task<> AnimateSpinButton(bool isVisible, float delay);

  Child<Node> _content{this, "Content"};
  Child<LuckSpinView> _luckSpinView{this, "LuckSpin"};
  Child<Button> _dismissButton{this, "Close"};
  Child<Text> _infoText{this, "Info"};
  Child<Ui::SimpleTextTooltip> _tooltip{this, "Tooltip"};
  Child<Shop::CostButton> _costButton{this, "Price"};
  Child<Ui::LoadingCircleView> _loadingCircleView{this, "Loading"};
  Weak<ILuckySpinPopupDelegate> _delegate;
  LuckySpinPopupData _popupData;
  std::optional<Completion<bool>> _spinCts;
};

// The lucky spin's icon; its countdown is the event's end.
class LuckySpinIconView final : public MainScene::IconViewBase {};

}  // namespace Kelvo::Lumora::LiveEvents
