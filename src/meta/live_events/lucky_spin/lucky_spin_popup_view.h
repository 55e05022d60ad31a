#pragma once

#include "meta/live_events/lucky_spin/lucky_spin_model.h"
#include "ui/popups/i_popup.h"

namespace Kelvo::Lumora::LiveEvents {

struct LuckySpinPopupData : Ui::IPopupData {
  bool showTooltip = false;
  bool isAdReady = false;
  int totalSpinCount = 0;
  int currentSpinCount = 0;
  LuckySpinConfig config;
  bool animateLoadingWaveText = true;
};

class ILuckySpinPopupDelegate {
 public:
  virtual ~ILuckySpinPopupDelegate() = default;

  virtual void OnDismissClicked() = 0;
  virtual void OnSpinStarted() = 0;
  virtual void OnSpinClicked(Shop::CostBaseModel cost) = 0;
};

// The wheel's popup. It decides nothing: every tap goes to its delegate.
class ILuckySpinPopupView : public virtual Ui::IPopup {
 public:
  virtual void SetDelegate(Weak<ILuckySpinPopupDelegate> delegate) = 0;
  virtual void SetAdLoadingState(bool isAdReady) = 0;
  // Ends when the wheel has stopped on the drawn piece.
  virtual Task<> Spin() = 0;
  virtual Task<> PlaySpinResult() = 0;
  virtual Task<> ShowContent() = 0;
  virtual Task<> HideContent() = 0;
  virtual void PrepareNewSpin() = 0;
  virtual void HideSpinButton() = 0;
  virtual void UpdatePopupData(const LuckySpinPopupData& popupData) = 0;
  // The loading circle, which takes every tap, so that no second spin can start.
  virtual void DisableTouch() = 0;
  virtual void EnableTouch() = 0;
  virtual Task<> UpdateForNewSpin() = 0;
};

}  // namespace Kelvo::Lumora::LiveEvents
