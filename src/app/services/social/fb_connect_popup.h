#pragma once

#include "engine/view.h"
#include "ui/popups/i_popup_canvas.h"
#include "ui/popups/popup.h"

namespace Kelvo::Lumora::Services {

// Offers coins for linking an account. It closes itself when the player declines.
class FbConnectPopup final : public Ui::Popup {
 public:
  void ConfigureCoinAmount(int64_t amount) { _rewardText->SetTerm("Popup/fb_popup_info_1", amount); }

  Event<> ConnectClicked;

 private:
  void OnAwake() override;

  Child<Button> _connectButton{this, "Connect"};
  Child<Button> _dismissButton{this, "Close"};
  Child<Text> _rewardText{this, "Reward"};
};

}  // namespace Kelvo::Lumora::Services
