#pragma once

#include "kit/icons/remote_icon_controller.h"

namespace Kelvo::Lumora::MainScene {
class IIconsPanelController;
}

namespace Kelvo::Lumora::Duel {

class DuelEventModel;
class DuelMainController;

// The duel's icon in the left column, with the time left in the event, while the event runs and its assets are here.
class DuelIconController final : public MainScene::RemoteIconController {
 public:
  static constexpr std::string_view AssetKey = "DuelIcon";

  void Initialize() override;
  void SetDelegate(Weak<DuelMainController> delegate) { _delegate = std::move(delegate); }
  // Shows or removes the icon for the event as it stands.
  Task<> Update();
  Task<> OnIconClicked() override;

 private:
  void OnConnectionStatusChanged(NetworkStatus status) override;
  bool CanShowIcon() const;
  void UpdateNetworkStatus();

  Inject<DuelEventModel> _event{this};
  Lazy<MainScene::IIconsPanelController> _iconsPanel{this};
  Weak<DuelMainController> _delegate;
  bool _iconClicked = false;
};

}  // namespace Kelvo::Lumora::Duel
