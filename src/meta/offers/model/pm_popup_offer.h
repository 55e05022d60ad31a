#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/shop/model/pm_purchase_model.h"
#include "kit/rewards/cost_base_model.h"

namespace Kelvo::Lumora::Wire {
struct AvatarOfferT;
struct EndlessOfferT;
struct RemoteAssetKeyT;
struct RemoveInterstitialAdOfferT;
}  // namespace Kelvo::Lumora::Wire

namespace Kelvo::Lumora::Offers {

// The remote art of an offer: its popup and its sale icon.
class RemoteOfferAssetConfig {
 public:
  static constexpr std::string_view PopupKeyTemplate = "{0}-{1}-OfferPopup";
  static constexpr std::string_view IconKeyTemplate = "SaleIcon-{0}";

  explicit RemoteOfferAssetConfig(const Wire::RemoteAssetKeyT& key);
  RemoteOfferAssetConfig(std::string iconKey, std::string templateKey, std::string artKey);

  std::string Key() const { return templateKey + "_" + artKey; }
  std::string AnalyticsKey() const { return Key(); }
  std::string RemotePopupPath() const;
  std::string RemoteIconPath() const;
  std::string ToString() const;

  std::string templateKey;
  std::string artKey;

 private:
  std::string _iconKey;
};

// An offer that can pop up over the town, as the catalogue last described it. Its fields never change once read; the
// next catalogue brings new objects.
struct PMPopupOffer {
  virtual ~PMPopupOffer() = default;

  bool IsTimeBased() const { return expireSeconds > 0; }
  bool ShouldCheckSessionLimit() const { return sessionShowLimit > 0; }
  bool ShouldCheckDailyLimit() const { return dailyShowLimit > 0; }
  // With less than a second left, too.
  bool IsExpired(DateTime now) const;
  // For the log: whether it has expired is told as of `now`.
  virtual std::string ToString(DateTime now) const;

  Shop::PopupOfferType popupOfferType = Shop::PopupOfferType::None;
  Shop::PurchaseItems items;
  std::optional<RemoteOfferAssetConfig> offerAssetConfig;
  int64_t offerId = 0;
  // 0 or less: it never expires.
  int64_t expireSeconds = 0;
  DateTime expireDate = MinDateTime;
  // 0 or less: no limit.
  int sessionShowLimit = 0;
  int dailyShowLimit = 0;
  std::string titleKey;
  std::string analyticsContentId;
};

// Cells claimed one after the other; the first of `items` is the next.
struct EndlessOfferModel : PMPopupOffer {
  virtual void Configure(const Wire::EndlessOfferT& data);
  bool IsClaimedAll() const { return items.empty(); }
  std::string ToString(DateTime now) const override;

  // The cells claimed so far, by the server's count.
  int16_t currentCount = 0;
};

struct EndlessOfferCheckPoint {
  std::string ToString() const;

  // The count of claimed cells at which the chest opens.
  int16_t targetScore = 0;
  // As announced; what is granted comes with the claim.
  Shop::RewardList rewards;
  std::string chestSkin;
  // By the server's word when the catalogue was read.
  bool isOpened = false;
};

// The layout whose progress bar carries chests.
struct Endless1Model final : EndlessOfferModel {
  void Configure(const Wire::EndlessOfferT& data) override;
  // The chest that the current count reaches, or -1; it is the index that a claim names.
  int TryGetPoint() const;
  bool CanOpenChest() const { return TryGetPoint() >= 0; }
  std::string ToString(DateTime now) const override;

  std::vector<EndlessOfferCheckPoint> checkpoints;
};

// The layout in which a chest is a cell: an item with a chest type.
struct Endless2Model final : EndlessOfferModel {};

struct RemoveInterstitialAdPurchaseOfferModel final : PMPopupOffer {
  void Configure(const Wire::RemoveInterstitialAdOfferT& data);

  int shortDurationMinuteLimit = 0;
  int consecutiveShowLimit = 0;
  int longDurationMinuteLimit = 0;
  float multiplier = 0;
};

// The four packages of a choose-one offer, by their place in its items.
enum class ChooseOneOfferIndex { SmallColon, MediumColon, BigColon, BuyAll };

// Three packs side by side, and a bundle of all three; the player buys one of the four.
struct ChooseOneOfferModel final : PMPopupOffer {
  static constexpr std::size_t ItemCount = 4;
  // What a column has room for: rewards that are not boosters one to a row, then the boosters two to a row.
  static constexpr std::size_t ColumnOtherRewards = 2;
  static constexpr std::size_t ColumnBoosters = 4;

  // Null beyond the items.
  std::shared_ptr<Shop::PMPurchaseItem> GetPurchaseItem(ChooseOneOfferIndex index) const;
};

struct PurchasableBundle {
  Shop::CostBaseModel cost;
  int bundleId = 0;
};

// Avatar bundles for coins, each, or all together for the first item.
struct AvatarOfferPurchaseModel final : PMPopupOffer {
  void Configure(const Wire::AvatarOfferT& data);

  std::vector<PurchasableBundle> purchasableBundles;
};

}  // namespace Kelvo::Lumora::Offers
