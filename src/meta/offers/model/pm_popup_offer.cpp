/*
 * Fills the offer objects from the wire messages and answers the questions that depend on their
 * data: asset paths, expiry, the chest that the current count reaches, and the package behind an
 * index. The Configure methods run once the object exists and write only the part special to their
 * kind of offer, while the ToString methods build log text on top of the base class.
 */
#include "meta/offers/model/pm_popup_offer.h"

#include <fmt/ranges.h>

#include "foundation/log/kelvo_logger.h"
#include "kit/rewards/reward_unpack_helper.h"
#include "protocol/messages.h"

namespace Kelvo::Lumora::Offers {
namespace {

// Calls ToString() on the entries without an argument, so it does not suit offers, which need a
// time, or items, which are held by pointer.
template <class List>
std::string Join(const List& list, std::string_view separator) {
  std::vector<std::string> lines;
  for (const auto& entry : list) lines.push_back(entry.ToString());
  return fmt::format("{}", fmt::join(lines, separator));
}

}  // namespace

RemoteOfferAssetConfig::RemoteOfferAssetConfig(const Wire::RemoteAssetKeyT& key)
    : RemoteOfferAssetConfig(key.icon_key, key.template_key, key.art_key) {}

RemoteOfferAssetConfig::RemoteOfferAssetConfig(std::string iconKey, std::string templateKey, std::string artKey)
    : templateKey(std::move(templateKey)), artKey(std::move(artKey)), _iconKey(std::move(iconKey)) {}

// Template key "A" and art key "B" give "A-B-OfferPopup". The pattern is passed as a runtime
// format, so a mistake in it shows up only when this runs, as an exception.
std::string RemoteOfferAssetConfig::RemotePopupPath() const {
  return fmt::format(fmt::runtime(PopupKeyTemplate), templateKey, artKey);
}

std::string RemoteOfferAssetConfig::RemoteIconPath() const {
  return fmt::format(fmt::runtime(IconKeyTemplate), _iconKey);
}

std::string RemoteOfferAssetConfig::ToString() const {
  return "IconKey: " + _iconKey + ", TemplateKey: " + templateKey + ", ArtKey: " + artKey +
         ", RemoteIconPath: " + RemoteIconPath() + ", RemotePopupPath: " + RemotePopupPath();
}

// An offer that is not time-based never expires, whatever its date holds. Otherwise 0.9 seconds
// left counts as expired, and exactly 1 second does not.
bool PMPopupOffer::IsExpired(DateTime now) const { return IsTimeBased() && expireDate - now < std::chrono::seconds(1); }

std::string PMPopupOffer::ToString(DateTime now) const {
  std::vector<std::string> lines;
  for (const auto& item : items) lines.push_back(item->ToString());
  return fmt::format(
      "OfferId: {0} Items: {1}\nOfferAssetConfig: {2}, ShouldCheckSessionLimit: {3}, SessionShowLimit: {4}, "
      "ExpireSeconds: {5}, TitleKey: {6}, IsExpired:{7}, ExpireDate: {8}",
      offerId, fmt::join(lines, "\n"), offerAssetConfig ? offerAssetConfig->ToString() : "", ShouldCheckSessionLimit(),
      sessionShowLimit, expireSeconds, titleKey, IsExpired(now), ToTicks(expireDate));
}

void EndlessOfferModel::Configure(const Wire::EndlessOfferT& data) { currentCount = data.score; }

std::string EndlessOfferModel::ToString(DateTime now) const {
  return fmt::format("{0}, CurrentCount: {1}, SpriteAtlasKey: {2}", PMPopupOffer::ToString(now), currentCount,
                     offerAssetConfig ? offerAssetConfig->Key() : "");
}

std::string EndlessOfferCheckPoint::ToString() const {
  return fmt::format("TargetScore: {0}, ChestSkin: {1}, Rewards: {2}", targetScore, chestSkin, Join(rewards, ","));
}

void Endless1Model::Configure(const Wire::EndlessOfferT& data) {
  // Sets the count that TryGetPoint compares with the targets.
  EndlessOfferModel::Configure(data);
  for (const auto& point : data.check_points) {
    // A point without a chest keeps its place, since its index is what a claim names.
    EndlessOfferCheckPoint& checkpoint =
        checkpoints.emplace_back(EndlessOfferCheckPoint{.targetScore = point->target_score, .isOpened = point->opened});
    if (!point->chest) continue;
    checkpoint.rewards = Shop::RewardUnpackHelper::UnpackReward(point->chest->rewards);
    checkpoint.chestSkin = point->chest->skin;
  }
}

// Only an exact match counts: with targets 3, 6 and 10, a count of 6 gives index 1 and a count of
// 7 gives -1. The isOpened flag plays no part here.
int Endless1Model::TryGetPoint() const {
  const auto found = std::ranges::find(checkpoints, currentCount, &EndlessOfferCheckPoint::targetScore);
  return found == checkpoints.end() ? -1 : static_cast<int>(found - checkpoints.begin());
}

std::string Endless1Model::ToString(DateTime now) const {
  return fmt::format("{0}, Checkpoints: {1}", EndlessOfferModel::ToString(now), Join(checkpoints, ",\n"));
}

void RemoveInterstitialAdPurchaseOfferModel::Configure(const Wire::RemoveInterstitialAdOfferT& data) {
  shortDurationMinuteLimit = data.short_duration_minutes;
  consecutiveShowLimit = data.short_duration_max_count;
  longDurationMinuteLimit = data.long_duration_minutes;
  multiplier = data.amount_multiplier;
}

// The index is the position in the items, so BuyAll needs a fourth item and gives null when there
// are only three.
std::shared_ptr<Shop::PMPurchaseItem> ChooseOneOfferModel::GetPurchaseItem(ChooseOneOfferIndex index) const {
  const auto position = static_cast<std::size_t>(index);
  return position < items.size() ? items[position] : nullptr;
}

void AvatarOfferPurchaseModel::Configure(const Wire::AvatarOfferT& data) {
  // Cleared first, so configuring again replaces the list instead of adding to it.
  purchasableBundles.clear();
  for (const auto& bundle : data.bundles) {
    // A bundle whose price cannot be read is not for sale on its own, and the rest of the offer stands.
    try {
      // A missing cost leaves the bundle out without a warning, while an unreadable one throws and
      // is logged below. Either way AvatarOfferModel later shows the bundle as had.
      const auto cost = bundle->cost ? Shop::CostHelper::CreateCostModel(*bundle->cost) : std::nullopt;
      if (cost) purchasableBundles.push_back({*cost, bundle->bundle_id});
    } catch (const std::logic_error& error) {
      KelvoLogger::Warn("[AvatarOfferPurchaseModel] Bundle {0} has no price: {1}", bundle->bundle_id, error.what());
    }
  }
}

}  // namespace Kelvo::Lumora::Offers
