#pragma once

#include "server/core/call.h"
#include "server/features/card_packs.h"
#include "server/features/live_events.h"
#include "server/features/products.h"

namespace Kelvo::Server {

// The endless offer: a chain of free and paid cells with chests along it, which starts anew each round of the
// calendar's kind ENDLESS_OFFER. The rounds run in a cycle, and each layout of the table names its rounds of it.
// "Endless1" has three chests along its bar; in "Endless2" a chest is a cell.
class EndlessChain {
 public:
  // The card packs among its cells' goods are drawn from the books of `cardsTable` when they are paid.
  EndlessChain(const Json& tables, const Products& products, const Json& cardsTable, const EventCalendar& calendar);

  // The running round's chain, and the one of an ended round with a reached chest unpaid. Nothing while the player's
  // level is too low.
  std::vector<Wire::PopupOfferT> Offers(const Call& call) const;
  // `cell` is the score that the game saw, or -1 for the next cell.
  Wire::BuyFreeEndlessOfferResponseT ClaimFreeCell(const Call& call, std::int64_t offerId, int cell) const;
  Wire::EndlessOfferClaimChestResponseT ClaimChest(const Call& call, std::int64_t offerId, int chestIndex) const;
  // Moves on when the product is the next cell's: of the round that `offerId` names, which may have ended since the
  // sale, or of the running round when it is 0.
  void OnPurchase(const Call& call, const std::string& productId, std::int64_t offerId) const;

 private:
  // The round's chain as listed, or nothing once it is over and its reached chests are paid.
  std::optional<Wire::PopupOfferT> Listed(const Call& call, const ScheduledEvent& round) const;
  // Counts the running round's next cell as the player's.
  void TakeCell(const Call& call, const ScheduledEvent& round) const;
  // The round that runs now for a player of its level.
  std::optional<ScheduledEvent> Running(const Call& call) const;
  // The running round, for a new claim.
  ScheduledEvent RequireRunning(const Call& call, std::int64_t offerId) const;
  // This round or an earlier one, for a claim asked again.
  ScheduledEvent RequireBegun(const Call& call, std::int64_t offerId) const;
  std::optional<ScheduledEvent> Begun(const Call& call, std::int64_t offerId) const;
  // One more than the last round of which the player took a cell.
  static constexpr char LastPlayedTally[] = "endless offer last played";
  static std::string ScoreTally(std::int64_t round);
  // Set once the chest of that index has been paid.
  static std::string ChestTally(std::int64_t round, int chest);
  // The free cell's goods with the cards of its packs, drawn alike each time that cell is answered.
  std::vector<std::unique_ptr<Wire::ItemT>> PaidGoods(const Call& call, std::int64_t round, std::int64_t cell,
                                                      const Wire::PurchasePackageT& package) const;
  // Null when all are claimed.
  const Wire::PurchasePackageT* NextCell(const Call& call, const ScheduledEvent& round) const;

  struct Layout {
    Layout(const Json& table, const Products& products);

    std::vector<int> rounds;
    std::string title;
    Wire::RemoteAssetKeyT art;
    std::vector<Wire::PurchasePackageT> cells;
    std::vector<Wire::EndlessOfferCheckPointT> chests;
  };
  // The round's.
  const Layout& LayoutOf(std::int64_t round) const;

  const EventCalendar& _calendar;
  std::vector<Layout> _layouts;
  // The layout of each round of the cycle.
  std::vector<std::size_t> _cycle;
  CardPackDrawer _packs;
};

}  // namespace Kelvo::Server
