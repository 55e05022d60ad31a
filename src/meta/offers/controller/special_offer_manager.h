#pragma once

#include "meta/offers/controller/offer_popup_manager.h"
#include "meta/offers/i_special_offer_manager.h"

namespace Kelvo::Lumora {
namespace MainScene {
class IMainIconController;
}
namespace Services {
class IPurchaseService;
}
namespace Shop {
class IPMPurchaseController;
class PMPurchaseModel;
}  // namespace Shop
namespace Ui {
class PanelManager;
}
}  // namespace Kelvo::Lumora
namespace Kelvo::KelvoLib::inline ActionQueue {
class IQueueController;
}

namespace Kelvo::Lumora::Offers {

// Keeps the live offers in step with the shop's catalogue, opens one by itself once the game has started in the town
// and when the player closes the get-lives popup, and fetches the catalogue again when a sale icon runs out.
class SpecialOfferManager final : public Object,
                                  public ISpecialOfferManager,
                                  public IInitializable,
                                  public IDisposable {
 public:
  void Initialize() override;
  void Dispose() override;

  void TryShowOfferOnStartUp() override;
  Task<> TryShowRandomOffer(SpecialOfferLocation location) override;

 private:
  static constexpr float StartUpWait = 0.5f;

  Task<> OnProductsFetched();
  Task<> TryShowOffer(float wait);
  Task<> AnyOfferExpired(std::shared_ptr<PMPopupOffer> offer);
  IconCountLimits OfferIconLimits() const;
  bool IsScreenOnIdle() const;
  static void Log(std::string_view message);

  Inject<Shop::PMPurchaseModel> _purchaseModel{this};
  Inject<OfferPopupManager> _offerPopupManager{this};
  Inject<Services::IPurchaseService> _purchaseService{this};
  Inject<Shop::IPMPurchaseController> _purchaseController{this};
  Inject<Ui::PanelManager> _panelManager{this};
  Inject<MainScene::IMainIconController> _mainIconController{this};
  Inject<KelvoLib::IQueueController> _queueController{this};
  Inject<Player::TimeModel> _time{this};
  // Set by the one start-up open that showed an offer; a start without offers ready is not made up for later.
  bool _didShowOfferAutomatically = false;
};

}  // namespace Kelvo::Lumora::Offers
