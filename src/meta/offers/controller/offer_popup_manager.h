#pragma once

#include <map>
#include <memory>
#include <vector>

#include "meta/offers/controller/offer_icon_controller.h"
#include "meta/offers/i_special_offer_manager.h"

namespace Kelvo::Lumora::Player {
class TimeModel;
}

namespace Kelvo::Lumora::Offers {

class GenericOfferPopupController;
class OfferLimitChecker;
class OfferPicker;

// How many sale icons each column of the town has room for.
struct IconCountLimits {
  int TotalSize() const { return rightSide + leftSide; }
  std::string ToString() const;

  int rightSide = 0;
  int leftSide = 0;
};

// The popup offers that live in this session: for each, its popup controller, its sale icon and the count of its
// automatic opens, all under the offer's id. Special and choose-one offers and the endless offer open from here; the
// others have controllers of their own.
class OfferPopupManager final : public Object, public ISaleIconDelegate {
 public:
  // From a catalogue read: the offers that are gone leave, the new ones arrive, and the others take the newest record.
  Task<> ResetPopupOffers(std::vector<std::shared_ptr<PMPopupOffer>> newOfferList, IconCountLimits limits);
  // An automatic open of one ready offer picked at random; true if it showed.
  Task<bool> TryShowRandomOffer(SpecialOfferLocation location);
  bool HasActiveOffers() const { return !_activeOffers.empty(); }

  Task<> OnSaleIconClicked(std::shared_ptr<PMPopupOffer> offer) override;
  void OnSaleIconExpired(std::shared_ptr<PMPopupOffer> offer) override;

  Event<std::shared_ptr<PMPopupOffer>> AnyOfferExpired;

 private:
  struct Entry {
    Ref<GenericOfferPopupController> popup;
    Ref<OfferIconController> icon;
    Ref<OfferLimitChecker> limits;
  };

  Task<bool> Show(std::shared_ptr<PMPopupOffer> offer, bool autoOpen, SpecialOfferLocation location);
  Task<bool> InternalTryShow(std::shared_ptr<PMPopupOffer> offer, SpecialOfferLocation location);
  bool IsOfferActive(const PMPopupOffer& offer) const;
  bool DidReachAutoOpenLimit(const PMPopupOffer& offer) const;
  void IncreaseShowCount(const PMPopupOffer& offer);
  std::vector<std::shared_ptr<PMPopupOffer>> GetReadyOffers() const;
  // Takes its own share: the offer may be the list's, which this empties.
  void DeactivateOffer(std::shared_ptr<PMPopupOffer> offer, bool reloadAllIcons);
  void CreateControllers(const std::vector<std::shared_ptr<PMPopupOffer>>& newOffers);
  // Null for the kinds that do not open from here, and for an offer whose layout the game lacks.
  Ref<GenericOfferPopupController> MakePopupController(const PMPopupOffer& offer);
  void FillValues(const std::shared_ptr<PMPopupOffer>& offer);
  Task<> InitOffersAndActivateIcons(IconCountLimits limits);
  Task<> InitAndCache(std::shared_ptr<PMPopupOffer> offer, MainScene::IconSide side);
  const Entry* Find(int64_t offerId) const;
  std::string ActiveOfferIds() const;

  Inject<OfferPicker> _picker{this};
  Inject<Player::TimeModel> _time{this};
  std::map<int64_t, Entry> _entries;
  std::vector<std::shared_ptr<PMPopupOffer>> _activeOffers;
};

}  // namespace Kelvo::Lumora::Offers
