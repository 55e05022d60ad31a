/*
 * Sells avatar bundles at a lower price in timed rounds of the calendar. The constructor checks
 * the table, so the methods can rely on coin prices, at least one bundle and limits that fit their
 * fields. Running decides whether a round is open to the player, and both the popup and the price
 * depend on it. A purchase sets a tally named after the round, which closes that round for the
 * player.
 */
#include "server/features/avatar_offer.h"

#include <nlohmann/json.hpp>

#include "protocol/messages.h"
#include "server/core/accounts.h"

namespace Kelvo::Server {

using namespace Wire;

namespace {

// Both limits travel as bytes.
constexpr int MaxLimit = 127;

// A missing key reads as 0. The range is checked at load time because Offer narrows the value to
// eight signed bits, where 128 would turn into -128.
int ReadLimit(const Json& table, const char* key) {
  const int limit = table.value(key, 0);
  if (limit < 0 || limit > MaxLimit) throw std::invalid_argument(fmt::format("\"{}\" is out of range", key));
  return limit;
}

bool Owns(const PlayerT& player, int bundleId) { return std::ranges::count(player.avatar_bundle_ids, bundleId) > 0; }

}  // namespace

// The calendar is held by reference and has to outlive the offer.
AvatarOffer::AvatarOffer(const Json& table, const Products& products, const EventCalendar& calendar)
    : _calendar(calendar),
      _package(ProductNamed(products, table.at("product"))),
      _sessionLimit(ReadLimit(table, "session_limit")),
      _dailyLimit(ReadLimit(table, "daily_limit")) {
  for (const Json& bundle : table.at("bundles")) {
    CostT cost = ReadCost(bundle);
    if (cost.cost_type != CostType::ITEM) throw std::invalid_argument("an offered bundle is sold for coins");
    _bundles.emplace_back(bundle.at("id").get<int>(), std::move(cost));
  }
  if (_bundles.empty()) throw std::invalid_argument("the avatar offer sells no bundle");
  const auto& lines = _package.items;
  // An empty list needs its own test, since any_of is false for it and would let it pass.
  if (lines.empty() ||
      std::ranges::any_of(lines, [](const auto& line) { return !line->item->data.AsAvatarBundle(); })) {
    throw std::invalid_argument("the avatar offer's product grants something other than avatar bundles");
  }
}

std::optional<ScheduledEvent> AvatarOffer::Running(const Call& call) const {
  std::optional<ScheduledEvent> round = _calendar.Current(call, EventKind::AvatarOffer);
  if (!round || !round->eligible || call.Tally(BoughtTally(round->id))) return std::nullopt;
  return round;
}

std::optional<PopupOfferT> AvatarOffer::Offer(const Call& call) const {
  const std::optional<ScheduledEvent> round = Running(call);
  if (!round) return std::nullopt;
  const PlayerT player = LoadPlayer(call);
  AvatarOfferT data;
  for (const auto& [bundleId, cost] : _bundles) {
    if (Owns(player, bundleId)) continue;
    UnlockableAvatarBundleT bundle;
    bundle.bundle_id = bundleId;
    bundle.cost = Boxed(cost);
    data.bundles.push_back(Boxed(std::move(bundle)));
  }
  if (data.bundles.empty()) return std::nullopt;

  PopupOfferT offer;
  offer.offer_id = round->id;
  offer.offer_data.Set(std::move(data));
  offer.session_show_limit = static_cast<std::int8_t>(_sessionLimit);
  offer.daily_show_limit = static_cast<std::int8_t>(_dailyLimit);
  offer.expire_seconds = round->SecondsLeft(call.now);
  offer.title_key = "avatar_offer";
  offer.analytics_content_id = "avatar_offer";
  // The whole product is offered even if the player owns some of its bundles, while the list above
  // leaves those out.
  offer.purchase_packages.push_back(Boxed(_package));
  return offer;
}

std::optional<CostT> AvatarOffer::PriceOf(const Call& call, int bundleId) const {
  const auto entry = std::ranges::find(_bundles, bundleId, &std::pair<int, CostT>::first);
  // A bundle outside the offer is answered before the calendar is asked. An id listed twice sells
  // at its first price.
  if (entry == _bundles.end() || !Running(call)) return std::nullopt;
  return entry->second;
}

void AvatarOffer::OnPurchase(const Call& call, const std::string& productId, std::int64_t offerId) const {
  if (productId != _package.product_id) return;
  if (offerId == 0) {
    // The tally is set, not counted up, so a purchase reported twice leaves the same state.
    if (const std::optional<ScheduledEvent> round = Running(call)) call.SetTally(BoughtTally(round->id), 1);
    return;
  }
  const std::optional<std::int64_t> number = EventCalendar::RoundOfId(EventKind::AvatarOffer, offerId);
  if (!number) return;
  // Running would not do here, as it looks only at the current round and the named one may be
  // over.
  const std::optional<ScheduledEvent> round = _calendar.Begun(call, EventKind::AvatarOffer, *number);
  if (round && round->eligible) call.SetTally(BoughtTally(round->id), 1);
}

// The round's id is part of the name, so a purchase in one round does not close the next. Changing
// the wording would lose the purchases already recorded.
std::string AvatarOffer::BoughtTally(std::int64_t offerId) { return fmt::format("avatar offer {} bought", offerId); }

}  // namespace Kelvo::Server
