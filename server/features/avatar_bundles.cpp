/*
 * Lists avatar bundles for sale and unlocks them. At setup the "shop" table is read into one
 * constant object that both route handlers share, holding the usual prices and the avatar offer
 * that may replace them. A call loads the player, leaves out what is owned, takes the offer's
 * price if there is one and checks payment against the call's tallies. An unlock answers with the
 * owned bundles and with the sale list as it stands after the change.
 */
#include <nlohmann/json.hpp>

#include "protocol/messages.h"
#include "server/core/accounts.h"
#include "server/features/avatar_offer.h"
#include "server/features/features.h"

namespace Kelvo::Server {
namespace {

using namespace Wire;

using Prices = std::map<int, CostT>;

bool Owns(const PlayerT& player, int bundleId) { return std::ranges::count(player.avatar_bundle_ids, bundleId) > 0; }

// The coins that a price asks, 0 for one paid otherwise.
std::int64_t CoinsOf(const CostT& cost) {
  const ItemCostT* price = cost.cost_data.AsItemCost();
  const CoinT* coins = price && price->item ? price->item->data.AsCoin() : nullptr;
  return coins ? coins->amount : 0;
}

// An ad price is paid once the bundle's tally of watched ads reaches the required number, a
// purchase price once its product's tally is above 0. A price of another kind passes here, as
// Unlock takes the coins itself.
bool HasPaid(const Call& call, int bundleId, const CostT& cost) {
  if (const AdCostT* ads = cost.cost_data.AsAdCost()) {
    return call.Tally(AvatarAdsTally(bundleId)) >= ads->required_ad_watch_count;
  }
  const PurchaseCostT* purchase = cost.cost_data.AsPurchaseCost();
  return !purchase || call.Tally(PurchasesTally(purchase->product_id)) > 0;
}

// The bundles and their prices, which the avatar offer lowers while it runs.
struct AvatarBundles {
  CostT PriceOf(const Call& call, int bundleId, const CostT& usual) const {
    return offer.PriceOf(call, bundleId).value_or(usual);
  }

  std::vector<std::unique_ptr<UnlockableAvatarBundleT>> OnSale(const Call& call, const PlayerT& player) const {
    std::vector<std::unique_ptr<UnlockableAvatarBundleT>> bundles;
    for (const auto& [bundleId, cost] : prices) {
      if (Owns(player, bundleId)) continue;
      UnlockableAvatarBundleT bundle;
      bundle.bundle_id = bundleId;
      bundle.cost = Boxed(PriceOf(call, bundleId, cost));
      // The count is written into this reply's own copy of the price, so the shared table keeps no
      // player's progress.
      if (AdCostT* ads = bundle.cost->cost_data.AsAdCost()) {
        ads->watched_ad_count = static_cast<std::int32_t>(call.Tally(AvatarAdsTally(bundleId)));
      }
      bundles.push_back(Boxed(std::move(bundle)));
    }
    return bundles;
  }

  UnlockAvatarBundleResponseT Unlock(const Call& call, int bundleId) const {
    PlayerT player = LoadPlayer(call);
    // A bundle already owned skips the price, the payment and the store, so a repeated request
    // takes no coins twice and still gets the full answer.
    if (!Owns(player, bundleId)) {
      const auto usual = prices.find(bundleId);
      if (usual == prices.end()) throw Refusal::Invalid("This bundle is not on sale");
      const CostT price = PriceOf(call, bundleId, usual->second);
      if (!HasPaid(call, bundleId, price)) throw Refusal::Invalid("This bundle has not been paid for");
      // The coins leave the stored player with the bundle, so that the game's next snapshot, which takes them too,
      // agrees; a player whose synced coins fall short is refused.
      const std::int64_t coins = CoinsOf(price);
      if (player.coin < coins)
        throw Refusal(Http::BadRequest, ErrorType::NOT_ENOUGH_COIN, "Too few coins for this bundle");
      player.coin -= coins;
      player.avatar_bundle_ids.push_back(bundleId);
      StorePlayer(call, player);
    }
    UnlockAvatarBundleResponseT response;
    response.unlocked_avatar_bundles = player.avatar_bundle_ids;
    // The player in memory already holds the new bundle, so the list leaves it out without a
    // second load.
    response.unlockable_avatar_bundles = OnSale(call, player);
    return response;
  }

  Prices prices;
  AvatarOffer offer;
};

}  // namespace

void AddAvatarBundles(const Setup& setup) {
  // The handlers below copy this pointer, so the table has to be read before the routes are added.
  std::shared_ptr<const AvatarBundles> bundles;
  setup.ReadTable("shop", [&](const Json& table) {
    Prices prices;
    // An id listed twice keeps the later price.
    for (const Json& bundle : table.at("avatar_bundles")) prices[bundle.at("id")] = ReadCost(bundle);
    bundles = std::make_shared<const AvatarBundles>(AvatarBundles{
        .prices = std::move(prices),
        .offer = AvatarOffer(table.at("avatar_offer"), ReadProducts(table.at("products")), setup.calendar)});
  });

  setup.router.On<GetUnlockableAvatarBundlesRequestT>(
      "/get-unlock-able-avatar-bundles", [bundles](Call& call, const auto&) {
        GetUnlockableAvatarBundlesResponseT response;
        response.avatar_bundles = bundles->OnSale(call, LoadPlayer(call));
        return response;
      });
  setup.router.On<UnlockAvatarBundleRequestT>("/unlock-avatar-bundle", [bundles](Call& call, const auto& request) {
    return bundles->Unlock(call, request.bundle_id);
  });
}

}  // namespace Kelvo::Server
