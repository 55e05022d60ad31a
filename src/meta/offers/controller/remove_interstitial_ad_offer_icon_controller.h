#pragma once

#include "meta/offers/controller/offer_remote_icon_controller.h"

namespace Kelvo::Lumora::Offers {

class IRemoveInterstitialAdOfferController;
class RemoveInterstitialAdOfferModel;

// The offer's icon in the right column of the town, counting down to its end; a tap opens the offer.
class RemoveInterstitialAdOfferIconController final : public OfferRemoteIconController {
 public:
  static constexpr char AssetKey[] = "RemoveInterstitialAdOfferIcon";

  void Initialize() override;
  void UpdateIconState(bool show);
  void HideIcon();

 private:
  Task<> ShowOffer() override;
  Task<> Activate(bool show);

  Inject<RemoveInterstitialAdOfferModel> _removeInterstitialAdOfferModel{this};
  Lazy<IRemoveInterstitialAdOfferController> _removeInterstitialAdOfferController{this};
};

}  // namespace Kelvo::Lumora::Offers
