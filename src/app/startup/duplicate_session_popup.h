#pragma once

#include "engine/text/terms.h"
#include "ui/popups/popup.h"
#include "ui/widgets/loading_circle_view.h"

namespace Kelvo::Lumora::App {

// Says that the account is in use on another device. It cannot be closed.
class DuplicateSessionPopup final : public Ui::Popup {
 public:
  // While the button is off, a spinner stands in its place.
  void SetReconnectButtonInteraction(bool isEnabled);

  Event<> ReconnectClicked;

 private:
  void OnAwake() override;
  void OnDisable() override;

  Inject<Terms> _terms{this};
  Child<Text> _header{this, "Title"};
  Child<Button> _reconnectButton{this, "Reconnect"};
  Child<Ui::LoadingCircleView> _loadingCircleView{this, "Spinner"};
};

}  // namespace Kelvo::Lumora::App
