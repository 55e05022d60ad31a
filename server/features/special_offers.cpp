/*
 * Builds the special offers from their table once, then lists those still open to a player and
 * records which were bought. The constructor refuses a bad table, so later methods can rely on
 * offer numbers, limits and packages being in range. What was bought lives in tallies named after
 * the offer's id, which contains the round's id, so a new round starts with none bought. Purchases
 * and the sold-out check both go through Selling, and so agree on which offers a product belongs
 * to.
 */
#include "server/features/special_offers.h"

#include <nlohmann/json.hpp>
#include <set>

#include "protocol/messages.h"

namespace Kelvo::Server {

using namespace Wire;

namespace {

// Three packs side by side and the bundle of all of them, in that order.
constexpr char ChooseOneTemplate[] = "ChooseOne";
constexpr std::size_t ChooseOnePackages = 4;
// The layouts that the game has; one it lacks would be an offer that never opens.
const std::set<std::string, std::less<>> Templates{"Template1", "Template2", "Template3",
                                                   "Template5", "Template6", ChooseOneTemplate};
// An offer's id is its round's id times this, plus its number.
constexpr std::int64_t OffersPerRound = 100;
// Both limits travel as bytes.
constexpr int MaxLimit = 127;

// A missing key counts as 0. The upper bound is what lets Offers narrow the limit to a byte
// unchanged.
int ReadLimit(const Json& entry, const char* key) {
  const int limit = entry.value(key, 0);
  if (limit < 0 || limit > MaxLimit) throw std::invalid_argument(fmt::format("\"{}\" is out of range", key));
  return limit;
}

}  // namespace

// Keeps only a reference to the calendar, which must therefore outlive this object.
SpecialOffers::SpecialOffers(const Json& table, const Products& products, const EventCalendar& calendar)
    : _calendar(calendar) {
  std::set<int> numbers;
  for (const Json& entry : table) {
    Offer& offer = _offers.emplace_back();
    offer.number = entry.at("number");
    // Numbers run from 1 to 99 and are unique, so ids never spill into the next round's range and
    // no two offers share a tally.
    if (offer.number <= 0 || offer.number >= OffersPerRound || !numbers.insert(offer.number).second) {
      throw std::invalid_argument(fmt::format("offer number {} is out of range or taken", offer.number));
    }
    offer.art = {.icon_key = entry.at("icon"), .template_key = entry.at("template"), .art_key = entry.at("art")};
    if (!Templates.contains(offer.art.template_key)) {
      throw std::invalid_argument(fmt::format("unknown offer template \"{}\"", offer.art.template_key));
    }
    offer.title = entry.value("title", std::string());
    offer.sessionLimit = ReadLimit(entry, "session_limit");
    offer.dailyLimit = ReadLimit(entry, "daily_limit");
    for (const Json& id : entry.at("products")) offer.packages.push_back(ProductNamed(products, id));
    if (offer.packages.empty()) throw std::invalid_argument(fmt::format("offer {} sells nothing", offer.number));
    if (offer.art.template_key == ChooseOneTemplate && offer.packages.size() != ChooseOnePackages) {
      throw std::invalid_argument(fmt::format("choose-one offer {} does not sell four packages", offer.number));
    }
  }
}

std::vector<PopupOfferT> SpecialOffers::Offers(const Call& call) const {
  std::vector<PopupOfferT> list;
  const std::optional<ScheduledEvent> round = _calendar.Current(call, EventKind::SpecialOffers);
  if (!round || !round->eligible) return list;
  for (const Offer& entry : _offers) {
    const std::int64_t id = IdOf(*round, entry);
    // An offer already bought in this round is left out, while the others keep the order of the
    // table.
    if (call.Tally(BoughtTally(id))) continue;
    PopupOfferT& offer = list.emplace_back();
    offer.offer_id = id;
    if (entry.art.template_key == ChooseOneTemplate) {
      offer.offer_data.Set(ChooseOneOfferT());
    } else {
      offer.offer_data.Set(SpecialOfferT());
    }
    offer.remote_asset_key = Boxed(entry.art);
    offer.session_show_limit = static_cast<std::int8_t>(entry.sessionLimit);
    offer.daily_show_limit = static_cast<std::int8_t>(entry.dailyLimit);
    offer.expire_seconds = round->SecondsLeft(call.now);
    offer.title_key = entry.title;
    offer.analytics_content_id = fmt::format("{}_{}", entry.art.template_key, entry.art.art_key);
    for (const PurchasePackageT& package : entry.packages) offer.purchase_packages.push_back(Boxed(package));
  }
  return list;
}

void SpecialOffers::OnPurchase(const Call& call, const std::string& productId, std::int64_t offerId) const {
  // Without an offer id, this marks every offer of the running round that sells the product.
  // Setting 1 rather than counting up makes a repeated call harmless.
  for (const std::int64_t id : Selling(call, productId, offerId)) call.SetTally(BoughtTally(id), 1);
}

bool SpecialOffers::IsSoldOut(const Call& call, const std::string& productId, std::int64_t offerId) const {
  const std::vector<std::int64_t> selling = Selling(call, productId, offerId);
  // all_of is true for an empty list, so without the first test a product that no offer sells
  // would count as sold out. A product in two offers stays on sale until both are bought.
  return !selling.empty() && std::ranges::all_of(selling, [&](std::int64_t id) { return call.Tally(BoughtTally(id)); });
}

std::vector<std::int64_t> SpecialOffers::Selling(const Call& call, const std::string& productId,
                                                 std::int64_t offerId) const {
  std::optional<ScheduledEvent> round;
  if (offerId == 0) {
    // Dividing drops the offer's number: 703 / 100 gives round id 7. An id that yields no round
    // leaves `round` empty, and so the result too.
    round = _calendar.Current(call, EventKind::SpecialOffers);
  } else if (const auto number = EventCalendar::RoundOfId(EventKind::SpecialOffers, offerId / OffersPerRound)) {
    round = _calendar.Begun(call, EventKind::SpecialOffers, *number);
  }
  std::vector<std::int64_t> ids;
  if (!round || !round->eligible) return ids;
  for (const Offer& offer : _offers) {
    const std::int64_t id = IdOf(*round, offer);
    // The id must match as well as the product: 703 gives nothing if offer 3 does not sell this
    // product.
    if (Sells(offer, productId) && (offerId == 0 || id == offerId)) ids.push_back(id);
  }
  return ids;
}

std::int64_t SpecialOffers::IdOf(const ScheduledEvent& round, const Offer& offer) {
  // Round id 7 and offer number 3 make 703, which Selling takes apart again.
  return round.id * OffersPerRound + offer.number;
}

std::string SpecialOffers::BoughtTally(std::int64_t offerId) { return fmt::format("special offer {} bought", offerId); }

bool SpecialOffers::Sells(const Offer& offer, const std::string& productId) const {
  return std::ranges::any_of(offer.packages, [&](const auto& package) { return package.product_id == productId; });
}

}  // namespace Kelvo::Server
