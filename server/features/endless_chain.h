#pragma once

#include "server/core/call.h"
#include "server/features/products.h"

namespace Kelvo::Server {

// The endless offer: a chain of free and paid cells with chests along it, which starts anew each round.
class EndlessChain {
 public:
  EndlessChain(const Json& table, const Products& products);

  // Nothing while the player's level is too low.
  std::optional<Wire::PopupOfferT> Offer(const Call& call) const;
  // `cell` is the score that the game saw, or -1 for the next cell.
  Wire::BuyFreeEndlessOfferResponseT ClaimFreeCell(const Call& call, std::int64_t offerId, int cell) const;
  Wire::EndlessOfferClaimChestResponseT ClaimChest(const Call& call, std::int64_t offerId, int chestIndex) const;
  // Moves on when the product is the next cell's.
  void OnPurchase(const Call& call, const std::string& productId) const;

 private:
  bool IsOpen(const Call& call) const;
  // The running round, for a new claim.
  void RequireOpen(const Call& call, std::int64_t offerId) const;
  // This round or an earlier one, for a claim asked again.
  void RequireRound(const Call& call, std::int64_t offerId) const;
  std::int64_t Round(const Call& call) const;
  static std::string ScoreTally(std::int64_t round);
  // Null when all are claimed.
  const Wire::PurchasePackageT* NextCell(const Call& call) const;

  int _fromLevel;
  std::chrono::hours _period;
  std::string _title;
  Wire::RemoteAssetKeyT _art;
  std::vector<Wire::PurchasePackageT> _cells;
  std::vector<Wire::EndlessOfferCheckPointT> _chests;
};

}  // namespace Kelvo::Server
