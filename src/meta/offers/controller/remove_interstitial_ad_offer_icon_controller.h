#pragma once

#include "kit/icons/remote_icon_controller.h"

namespace Kelvo::Lumora::Offers {

class IRemoveInterstitialAdOfferController;
class RemoveInterstitialAdOfferModel;

// The offer's icon in the right column of the town, counting down to its end; a tap opens the offer.
class RemoveInterstitialAdOfferIconController final : public MainScene::RemoteIconController {
 public:
  static constexpr char AssetKey[] = "RemoveInterstitialAdOfferIcon";

  void Initialize() override;
  void UpdateIconState(bool show);
  void HideIcon();

  Task<> OnIconClicked() override;
  void OnIconTimerExpired() override;

 private:
  void OnConnectionStatusChanged(NetworkStatus status) override;
  Task<> Activate(bool show);

  Inject<RemoveInterstitialAdOfferModel> _removeInterstitialAdOfferModel{this};
  Lazy<IRemoveInterstitialAdOfferController> _removeInterstitialAdOfferController{this};
};

}  // namespace Kelvo::Lumora::Offers
