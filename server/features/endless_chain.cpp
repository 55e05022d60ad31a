#include "server/features/endless_chain.h"

#include <nlohmann/json.hpp>

#include "protocol/messages.h"

namespace Kelvo::Server {

using namespace Wire;

EndlessChain::Layout::Layout(const Json& table, const Products& products)
    : rounds(table.at("rounds").get<std::vector<int>>()),
      title(table.at("title")),
      art{.icon_key = table.at("icon"), .template_key = table.at("template"), .art_key = table.at("art")} {
  for (const Json& cell : table.at("cells")) {
    PurchasePackageT& package = cells.emplace_back(cell.contains("product") ? ProductNamed(products, cell.at("product"))
                                                                            : ReadPackage("", cell));
    // A chest that is a cell of its own, with the look of its number.
    package.chest_type = static_cast<ChestType>(cell.value("chest", 0));
    if (package.chest_type < ChestType::MIN || package.chest_type > ChestType::MAX) {
      throw std::invalid_argument("an endless cell's chest is numbered from 1 to 13");
    }
  }
  for (const Json& entry : table.value("chests", Json::array())) {
    EndlessOfferCheckPointT& checkpoint = chests.emplace_back();
    checkpoint.target_score = entry.at("after_cells");
    checkpoint.chest = std::make_unique<RemoteChestT>();
    checkpoint.chest->skin = entry.at("skin");
    checkpoint.chest->rewards = BoxedAll(ReadGoods(entry.at("goods")));
  }
  if (art.template_key == "Endless1") {
    // The column's bar has three checkpoints, each on a cell of the chain and none before the one ahead of it.
    const bool inOrder = std::ranges::is_sorted(chests, {}, &EndlessOfferCheckPointT::target_score);
    if (chests.size() != 3 || !inOrder || chests.front().target_score < 1 ||
        std::cmp_greater(chests.back().target_score, cells.size())) {
      throw std::invalid_argument("the endless offer needs three chests in order, each after a cell of its chain");
    }
  } else if (art.template_key == "Endless2") {
    // Its column shows six cells and carries the next one in; its chests are cells.
    if (cells.size() < 7 || !chests.empty()) {
      throw std::invalid_argument("the endless offer of cells needs seven cells or more, and chests among them only");
    }
  } else {
    throw std::invalid_argument("unknown endless layout \"" + art.template_key + '"');
  }
}

EndlessChain::EndlessChain(const Json& tables, const Products& products, const Json& cardsTable,
                           const EventCalendar& calendar)
    : _calendar(calendar), _packs(cardsTable) {
  for (const Json& table : tables.at("layouts")) _layouts.emplace_back(table, products);
  constexpr std::size_t None = std::numeric_limits<std::size_t>::max();
  _cycle.assign(ReadPositive(tables, "cycle_rounds"), None);
  for (std::size_t layout = 0; layout < _layouts.size(); ++layout) {
    for (const int round : _layouts[layout].rounds) {
      if (round < 0 || std::cmp_greater_equal(round, _cycle.size()) || _cycle[round] != None) {
        throw std::invalid_argument("each round of the endless offer's cycle has one layout");
      }
      _cycle[round] = layout;
    }
  }
  if (std::ranges::find(_cycle, None) != _cycle.end()) {
    throw std::invalid_argument("each round of the endless offer's cycle has one layout");
  }
}

const EndlessChain::Layout& EndlessChain::LayoutOf(std::int64_t round) const {
  const std::int64_t rounds = std::ssize(_cycle);
  return _layouts[_cycle[((round % rounds) + rounds) % rounds]];
}

std::vector<PopupOfferT> EndlessChain::Offers(const Call& call) const {
  std::vector<PopupOfferT> offers;
  const std::optional<ScheduledEvent> running = Running(call);
  if (running) {
    if (std::optional<PopupOfferT> chain = Listed(call, *running)) offers.push_back(std::move(*chain));
  }
  // The round that the player last took cells of, once it has ended, while a chest it reached is unpaid: the game may
  // have lost the answer to the cell that reached it, and learns of the chest only here.
  const std::int64_t played = call.Tally(LastPlayedTally) - 1;
  if (played < 0 || (running && played >= running->round)) return offers;
  const std::optional<ScheduledEvent> ended = _calendar.Begun(call, EventKind::EndlessOffer, played);
  if (ended && ended->eligible) {
    if (std::optional<PopupOfferT> chain = Listed(call, *ended)) offers.push_back(std::move(*chain));
  }
  return offers;
}

std::optional<PopupOfferT> EndlessChain::Listed(const Call& call, const ScheduledEvent& round) const {
  const Layout& layout = LayoutOf(round.round);
  const bool isRunning = !round.ended;
  EndlessOfferT chain;
  chain.score = static_cast<std::int16_t>(call.Tally(ScoreTally(round.round)));
  chain.check_points = BoxedAll(layout.chests);
  // The game asks for a chest that it reached without opening it, when a sale that reached it was granted late.
  bool reachedUnopened = false;
  for (std::size_t chest = 0; chest < chain.check_points.size(); ++chest) {
    EndlessOfferCheckPointT& checkpoint = *chain.check_points[chest];
    checkpoint.opened = call.Tally(ChestTally(round.round, static_cast<int>(chest))) != 0;
    reachedUnopened |= !checkpoint.opened && checkpoint.target_score <= chain.score;
  }
  // A chain claimed to its end, or whose round has ended, is no longer offered once its reached chests are paid: until
  // then it is listed without cells, so that the game still knows of a chest that it reached. Its chests can be opened
  // after it too.
  const bool isOver = !isRunning || std::cmp_greater_equal(chain.score, layout.cells.size());
  if (isOver && !reachedUnopened) return std::nullopt;

  PopupOfferT offer;
  offer.offer_id = round.id;
  // An ended round's chain has no time left to show.
  offer.expire_seconds = isRunning ? round.SecondsLeft(call.now) : 0;
  offer.session_show_limit = 1;
  offer.daily_show_limit = 1;
  offer.analytics_content_id = "endless";
  offer.title_key = layout.title;
  offer.remote_asset_key = Boxed(layout.art);
  if (isRunning) {
    for (std::size_t cell = chain.score; cell < layout.cells.size(); ++cell)
      offer.purchase_packages.push_back(Boxed(layout.cells[cell]));
  }
  offer.offer_data.Set(std::move(chain));
  return offer;
}

BuyFreeEndlessOfferResponseT EndlessChain::ClaimFreeCell(const Call& call, std::int64_t offerId, int cell) const {
  const ScheduledEvent round = RequireBegun(call, offerId);
  const std::int64_t score = call.Tally(ScoreTally(round.round));
  BuyFreeEndlessOfferResponseT response;
  response.offer_id = offerId;
  // The game lost the answer to a claim that was taken: it is answered again, also after the round.
  if (cell >= 0 && cell < score) {
    const std::vector<PurchasePackageT>& cells = LayoutOf(round.round).cells;
    if (cell >= std::ssize(cells) || !cells[cell].product_id.empty()) throw Refusal::Invalid("That cell is not free");
    response.rewards = PaidGoods(call, round.round, cell, cells[cell]);
    return response;
  }
  RequireRunning(call, offerId);
  if (cell >= 0 && cell != score) throw Refusal::Invalid("That is not the next cell");
  const PurchasePackageT* next = NextCell(call, round);
  if (!next || !next->product_id.empty()) throw Refusal::Invalid("The next cell is not free");
  TakeCell(call, round);
  response.rewards = PaidGoods(call, round.round, score, *next);
  return response;
}

std::vector<std::unique_ptr<ItemT>> EndlessChain::PaidGoods(const Call& call, std::int64_t round, std::int64_t cell,
                                                            const PurchasePackageT& package) const {
  Goods goods;
  for (const auto& line : package.items) goods.push_back(*line->item);
  _packs.DrawPacksAlike(call, fmt::format("endless {} {}", round, cell), goods);
  return BoxedAll(goods);
}

EndlessOfferClaimChestResponseT EndlessChain::ClaimChest(const Call& call, std::int64_t offerId, int chestIndex) const {
  const ScheduledEvent round = RequireBegun(call, offerId);
  const std::string opened = ChestTally(round.round, chestIndex);
  const std::vector<EndlessOfferCheckPointT>& chests = LayoutOf(round.round).chests;
  if (chestIndex < 0 || chestIndex >= std::ssize(chests)) throw Refusal::Invalid("There is no such chest");
  // Each chest pays once; one opened before is answered alike, for a game that lost the answer.
  if (!call.Tally(opened)) {
    if (!round.eligible || call.Tally(ScoreTally(round.round)) < chests[chestIndex].target_score) {
      throw Refusal::Invalid("This chest cannot be opened");
    }
    call.SetTally(opened, 1);
  }
  EndlessOfferClaimChestResponseT response;
  response.chest_index = chestIndex;
  response.rewards = RemoteChestT(*chests[chestIndex].chest).rewards;
  return response;
}

void EndlessChain::OnPurchase(const Call& call, const std::string& productId, std::int64_t offerId) const {
  // The store hands over a sale whenever the game reaches the server again, perhaps rounds later: the round that sold
  // it is the one that moves on, not the one running then. A game that names none bought in the running round.
  const std::optional<ScheduledEvent> round = offerId == 0 ? Running(call) : Begun(call, offerId);
  if (!round || !round->eligible) return;
  const PurchasePackageT* cell = NextCell(call, *round);
  if (cell && cell->product_id == productId) TakeCell(call, *round);
}

void EndlessChain::TakeCell(const Call& call, const ScheduledEvent& round) const {
  call.CountUp(ScoreTally(round.round));
  // A sale of an ended round counted late leaves the player's later rounds where they are.
  call.SetTally(LastPlayedTally, std::max(call.Tally(LastPlayedTally), round.round + 1));
}

std::optional<ScheduledEvent> EndlessChain::Running(const Call& call) const {
  std::optional<ScheduledEvent> round = _calendar.Current(call, EventKind::EndlessOffer);
  if (!round || !round->eligible || round->ended) return std::nullopt;
  return round;
}

ScheduledEvent EndlessChain::RequireRunning(const Call& call, std::int64_t offerId) const {
  const std::optional<ScheduledEvent> round = Running(call);
  if (!round || round->id != offerId) throw Refusal::Invalid("This offer is not running");
  return *round;
}

ScheduledEvent EndlessChain::RequireBegun(const Call& call, std::int64_t offerId) const {
  const std::optional<ScheduledEvent> round = Begun(call, offerId);
  if (!round) throw Refusal::Invalid("There is no such offer");
  return *round;
}

std::optional<ScheduledEvent> EndlessChain::Begun(const Call& call, std::int64_t offerId) const {
  const std::optional<std::int64_t> number = EventCalendar::RoundOfId(EventKind::EndlessOffer, offerId);
  if (!number) return std::nullopt;
  return _calendar.Begun(call, EventKind::EndlessOffer, *number);
}

std::string EndlessChain::ScoreTally(std::int64_t round) { return fmt::format("endless offer {}", round); }

std::string EndlessChain::ChestTally(std::int64_t round, int chest) {
  return fmt::format("{} chest {}", ScoreTally(round), chest);
}

const PurchasePackageT* EndlessChain::NextCell(const Call& call, const ScheduledEvent& round) const {
  const std::int64_t score = call.Tally(ScoreTally(round.round));
  const std::vector<PurchasePackageT>& cells = LayoutOf(round.round).cells;
  return score < std::ssize(cells) ? &cells[score] : nullptr;
}

}  // namespace Kelvo::Server
