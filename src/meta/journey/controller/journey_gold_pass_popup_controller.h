#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core.h"
#include "foundation/net/i_network_checker.h"
#include "meta/journey/model/journey_main_model.h"
#include "meta/journey/view/journey_gold_pass_popup.h"

namespace Kelvo::KelvoLib::inline ActionQueue {
class IQueueController;
}
namespace Kelvo::Lumora::Services {
class IPurchaseService;
struct PurchaseResult;
}  // namespace Kelvo::Lumora::Services
namespace Kelvo::Lumora::Shop {
class IPMPurchaseController;
class PMPurchaseModel;
}  // namespace Kelvo::Lumora::Shop
namespace Kelvo::Lumora::Ui {
class IMainAudioController;
}

namespace Kelvo::Lumora::Journey {

class IJourneyAnalytics;

// Offers the season's passes and runs their purchase through the store. It hears only the result of the product that
// it is buying, and listens before the purchase starts, since a store that cannot start answers at once.
class JourneyGoldPassPopupController final : public Object, public IJourneyGoldPassPopupDelegate {
 public:
  using DidPurchase = std::function<void(bool isSuccess, JourneyTicket ticket)>;

  // Ends when the popup has closed, or at once when it is not shown: without both passes on sale, with a pass owned
  // or out of the season. `showInternal` shows it outside the queue, for a caller that holds the queue already.
  Task<> TryToShowPopup(std::string location, bool showInternal, DidPurchase didPurchase);
  JourneyGoldPassPopupData GetPopupData() const;
  // The season has ended: a popup on the screen goes.
  void DismissPopup();

  void OnGoldPassBuyClicked() override { Buy(GoldIndex); }
  void OnUltimateGoldPassBuyClicked() override { Buy(UltimateIndex); }
  void OnPopupDismissClicked() override;

  // In the season's list of products.
  static constexpr int UltimateIndex = 0;
  static constexpr int GoldIndex = 1;

 private:
  void Buy(int index);
  void OnPurchaseResult(const Services::PurchaseResult& result);
  void StopListening();
  std::string PriceText(int index) const;

  Inject<JourneyMainModel> _model{this};
  Inject<Shop::IPMPurchaseController> _purchases{this};
  Inject<Services::IPurchaseService> _store{this};
  Inject<Shop::PMPurchaseModel> _shop{this};
  Inject<KelvoLib::IQueueController> _queue{this};
  Inject<KelvoLib::INetworkChecker> _network{this};
  Inject<IJourneyAnalytics> _analytics{this};
  Inject<Ui::IMainAudioController> _audio{this};
  std::string _location;
  std::vector<std::string> _products;
  Ref<JourneyGoldPassPopup> _popup;
  int _index = GoldIndex;
  DidPurchase _didPurchase;
  Subscription _listening = Subscription::None;
};

// Shows, in the queue's turn, which level lets the player into the season.
class JourneyIntroPopupController final : public Object {
 public:
  // True once the popup has been shown and closed; false when there was none.
  Task<bool> ShowPopup(std::int64_t level);

 private:
  Inject<KelvoLib::IQueueController> _queue{this};
};

}  // namespace Kelvo::Lumora::Journey
