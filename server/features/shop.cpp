/*
 * Lists what is for sale and settles purchases. One shop is built from the tables at start and
 * shared by the routes; its catalogue is the same for everyone, and each listing copies it and
 * fits it to the player. A payment goes from its receipt to the product, then to the stored
 * payments, and only a new transaction is recorded, counted and passed on to the offers and
 * listeners. Those offers in turn decide what the next listing shows.
 */
#include <nlohmann/json.hpp>

#include "protocol/messages.h"
#include "server/features/avatar_offer.h"
#include "server/features/card_packs.h"
#include "server/features/endless_chain.h"
#include "server/features/features.h"
#include "server/features/live_events.h"
#include "server/features/remove_ad_offer.h"
#include "server/features/special_offers.h"

namespace Kelvo::Server {
namespace {

using namespace Wire;

// 4 KiB; a longer payload is not even parsed.
constexpr std::size_t MaxPayloadSize = 4 << 10;

// Gives each refused payment the same error type, so only the reason tells them apart.
Refusal BadReceipt(const std::string& reason) {
  return {Http::BadRequest, ErrorType::PURCHASE_VERIFICATION_FAILED, reason};
}

// There is no store to ask. The game's stand-in for it writes the payload {"productId": "..."}.
std::string ProductIn(const std::string& payload) {
  // Parsing without exceptions gives a discarded value for bad JSON, and an oversized payload
  // becomes null. Searching either for a key finds nothing, as with an array or a number, so they
  // all end in the refusal below.
  const Json receipt = payload.size() <= MaxPayloadSize ? Json::parse(payload, nullptr, false) : Json();
  const auto id = receipt.find("productId");
  if (id == receipt.end() || !id->is_string()) throw BadReceipt("The receipt names no product");
  return *id;
}

struct Shop {
  // The offers look their products up in the map while they are built, so an id missing from it
  // stops the start rather than a later purchase.
  Shop(const Json& table, const Json& cardsTable, int interstitialsFromLevel, const PurchaseListeners& purchases,
       const EventCalendar& calendar)
      : products(ReadProducts(table.at("products"))),
        endless(table.at("endless_offer"), products, cardsTable, calendar),
        removeAds(table.at("remove_ad_offer"), products, interstitialsFromLevel, calendar),
        specialOffers(table.at("special_offers"), products, calendar),
        avatars(table.at("avatar_offer"), products, calendar),
        purchases(purchases) {
    // Lists every product, including those sold only through popups; the two lists below hold what
    // the shop itself shows.
    for (const auto& [id, package] : products) catalogue.product_ids.push_back(id);
    for (const Json& id : table.at("coin_packs"))
      catalogue.shop_purchase_packages.push_back(Boxed(ProductNamed(products, id)));
    for (const Json& id : table.at("bundles"))
      catalogue.bundle_purchase_packages.push_back(Boxed(ProductNamed(products, id)));
  }

  ListPurchasePackagesResponseT CatalogueFor(const Call& call) const {
    // A copy, because the steps below remove and add entries for this player alone.
    ListPurchasePackagesResponseT response = catalogue;
    // The bundles that remove ads follow the same rule as the popup offer, so they vanish together
    // once ads are gone.
    if (!removeAds.IsForSale(call)) {
      std::erase_if(response.bundle_purchase_packages,
                    [](const auto& bundle) { return RemovesAds(bundle->product_id); });
    }
    for (PopupOfferT& offer : endless.Offers(call)) response.popup_offers.push_back(Boxed(std::move(offer)));
    if (std::optional<PopupOfferT> offer = removeAds.Offer(call))
      response.popup_offers.push_back(Boxed(std::move(*offer)));
    for (PopupOfferT& offer : specialOffers.Offers(call)) response.popup_offers.push_back(Boxed(std::move(offer)));
    if (std::optional<PopupOfferT> offer = avatars.Offer(call))
      response.popup_offers.push_back(Boxed(std::move(*offer)));
    return response;
  }

  // The goods are only named: the game adds them, and they come back with its next sync.
  ProcessPaymentResponseT Pay(const Call& call, const ProcessPaymentRequestT& request) const {
    // The transaction id becomes the key of the payments table, so it must be present and of
    // limited length.
    if (request.transaction_id.empty() || request.transaction_id.size() > MaxTransactionIdSize) {
      throw BadReceipt("The receipt names no transaction");
    }
    const std::string productId = ProductIn(request.payload);

    // The store delivers a purchase until the game has finished it, and each time the answer must be the same.
    if (const auto earlier =
            call.database.First("SELECT player, product, reply FROM payments WHERE id = ?", {request.transaction_id})) {
      // A transaction belongs to one player and one product; the same id with either changed is
      // refused instead of being answered with the stored reply.
      if (earlier->Integer(0) != call.session.playerId || earlier->Text(1) != productId) {
        throw BadReceipt("The transaction has been used for another purchase");
      }
      // Returns before anything is counted or passed on, so a purchase delivered three times
      // counts once. It also comes before the checks on what is sold, so a product taken out of
      // the table later still gets its first answer.
      return *UnpackResponse(earlier->Bytes(2)).AsProcessPaymentResponse();
    }

    if (!products.contains(productId)) throw BadReceipt("The product is not sold here");
    // Another package of an offer bought this round, sold by a popup that showed it meanwhile: neither granted nor
    // recorded, and refused alike each time the store delivers it again.
    if (specialOffers.IsSoldOut(call, productId, request.offer_id) && !IsInShop(productId)) {
      throw BadReceipt("The offer has been bought this round");
    }
    ProcessPaymentResponseT response;
    response.product_id = productId;
    response.transaction_id = request.transaction_id;
    response.items = GoodsIn(products.at(productId));
    response.test = true;
    // Written once the reply is complete, since these bytes are what a repeated delivery gets
    // back.
    call.database.Run("INSERT INTO payments VALUES (?, ?, ?, ?)",
                      {request.transaction_id, call.session.playerId, productId, PackResponse(response)});
    call.CountUp(PurchasesTally(productId));
    // The tally that the remove-ads offer reads; from now on neither the popup nor the bundles
    // that remove ads are listed for this player.
    if (RemovesAds(productId)) call.SetTally(AdsRemovedTally, 1);
    // Each offer is told of every new purchase, with the offer id that the game sent, and the
    // outside listeners come last.
    endless.OnPurchase(call, productId, request.offer_id);
    specialOffers.OnPurchase(call, productId, request.offer_id);
    avatars.OnPurchase(call, productId, request.offer_id);
    purchases.Tell(call, productId, request.offer_id);
    return response;
  }

  // Looks in the shared catalogue, not in a player's trimmed copy. A product that the shop also
  // sells by itself can thus still be bought after its special offer is sold out.
  bool IsInShop(const std::string& productId) const {
    const auto sells = [&](const auto& package) { return package->product_id == productId; };
    return std::ranges::any_of(catalogue.shop_purchase_packages, sells) ||
           std::ranges::any_of(catalogue.bundle_purchase_packages, sells);
  }

  // Must stay declared before the offers: members are built in the order of declaration, and the
  // offers read this map in their constructors.
  Products products;
  EndlessChain endless;
  RemoveAdOffer removeAds;
  SpecialOffers specialOffers;
  AvatarOffer avatars;
  // Held by reference, so the listeners must outlive the shop; they are looked at only when a
  // payment is made.
  const PurchaseListeners& purchases;
  // What every player sees.
  ListPurchasePackagesResponseT catalogue;
};

}  // namespace

void AddShop(const Setup& setup) {
  setup.database.Run(
      "CREATE TABLE IF NOT EXISTS payments (id TEXT PRIMARY KEY, player INTEGER, product TEXT, reply BLOB)");
  // The cards and the ads level are read before the shop's table, because the shop's constructor
  // takes both.
  Json cards;
  setup.ReadTable("cards", [&](const Json& table) { cards = table; });
  // Ads can be removed from the level at which they begin.
  int interstitialsFromLevel = 0;
  setup.ReadTable("ads",
                  [&](const Json& table) { interstitialsFromLevel = table.at("interstitials").at("from_level"); });
  std::shared_ptr<Shop> shop;
  setup.ReadTable("shop", [&](const Json& table) {
    shop = std::make_shared<Shop>(table, cards, interstitialsFromLevel, setup.purchases, setup.calendar);
  });
  // Added once the shop exists and before the routes are, so the first listing has the card packs
  // already.
  shop->catalogue.card_pack_packages = BoxedAll(ReadCardPacksOnSale(cards));

  Router& router = setup.router;
  router.On<ListPurchasePackagesRequestT>("/shop",
                                          [shop](Call& call, const auto&) { return shop->CatalogueFor(call); });
  router.On<ProcessPaymentRequestT>("/payment",
                                    [shop](Call& call, const auto& request) { return shop->Pay(call, request); });
  // Free cells and chests come without a receipt, so these two routes go straight to the endless
  // offer and do not pass through the payment steps.
  router.On<BuyFreeEndlessOfferRequestT>("/buy-free-endless-offer", [shop](Call& call, const auto& request) {
    return shop->endless.ClaimFreeCell(call, request.offer_id, request.cell);
  });
  router.On<EndlessOfferClaimChestRequestT>("/claim-chest", [shop](Call& call, const auto& request) {
    return shop->endless.ClaimChest(call, request.offer_id, request.chest_index);
  });
}

}  // namespace Kelvo::Server
