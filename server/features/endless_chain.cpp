#include "server/features/endless_chain.h"

#include <nlohmann/json.hpp>

#include "protocol/messages.h"
#include "server/core/accounts.h"

namespace Kelvo::Server {

using namespace Wire;

EndlessChain::EndlessChain(const Json& table, const Products& products)
    : _fromLevel(table.at("from_level")),
      _period(ReadPositive(table, "hours")),
      _title(table.at("title")),
      _art{.icon_key = table.at("icon"), .template_key = table.at("template"), .art_key = table.at("art")} {
  for (const Json& cell : table.at("cells")) {
    _cells.push_back(cell.contains("product") ? ProductNamed(products, cell.at("product")) : ReadPackage("", cell));
  }
  for (const Json& entry : table.at("chests")) {
    EndlessOfferCheckPointT& checkpoint = _chests.emplace_back();
    checkpoint.target_score = entry.at("after_cells");
    checkpoint.chest = std::make_unique<RemoteChestT>();
    checkpoint.chest->skin = entry.at("skin");
    checkpoint.chest->rewards = BoxedAll(ReadGoods(entry.at("goods")));
  }
  // The column's bar has three checkpoints, each on a cell of the chain and none before the one ahead of it.
  const bool inOrder = std::ranges::is_sorted(_chests, {}, &EndlessOfferCheckPointT::target_score);
  if (_chests.size() != 3 || !inOrder || _chests.front().target_score < 1 ||
      std::cmp_greater(_chests.back().target_score, _cells.size())) {
    throw std::invalid_argument("the endless offer needs three chests in order, each after a cell of its chain");
  }
}

std::optional<PopupOfferT> EndlessChain::Offer(const Call& call) const {
  if (!IsOpen(call)) return std::nullopt;
  EndlessOfferT chain;
  chain.score = static_cast<std::int16_t>(call.Tally(ScoreTally(Round(call))));
  // A chain claimed to its end is no longer offered; its chests can still be opened.
  if (std::cmp_greater_equal(chain.score, _cells.size())) return std::nullopt;
  chain.check_points = BoxedAll(_chests);

  const Cycle round(call.now, _period);
  PopupOfferT offer;
  offer.offer_id = round.number;
  offer.expire_seconds = round.secondsLeft;
  offer.session_show_limit = 1;
  offer.daily_show_limit = 1;
  offer.analytics_content_id = "endless";
  offer.title_key = _title;
  offer.remote_asset_key = Boxed(_art);
  for (std::size_t cell = chain.score; cell < _cells.size(); ++cell)
    offer.purchase_packages.push_back(Boxed(_cells[cell]));
  offer.offer_data.Set(std::move(chain));
  return offer;
}

BuyFreeEndlessOfferResponseT EndlessChain::ClaimFreeCell(const Call& call, std::int64_t offerId, int cell) const {
  RequireRound(call, offerId);
  const std::string tally = ScoreTally(offerId);
  const std::int64_t score = call.Tally(tally);
  BuyFreeEndlessOfferResponseT response;
  response.offer_id = offerId;
  // The game lost the answer to a claim that was taken: it is answered again, also after the round.
  if (cell >= 0 && cell < score) {
    if (cell >= std::ssize(_cells) || !_cells[cell].product_id.empty()) throw Refusal::Invalid("That cell is not free");
    response.rewards = GoodsIn(_cells[cell]);
    return response;
  }
  RequireOpen(call, offerId);
  if (cell >= 0 && cell != score) throw Refusal::Invalid("That is not the next cell");
  const PurchasePackageT* next = NextCell(call);
  if (!next || !next->product_id.empty()) throw Refusal::Invalid("The next cell is not free");
  call.CountUp(tally);
  response.rewards = GoodsIn(*next);
  return response;
}

EndlessOfferClaimChestResponseT EndlessChain::ClaimChest(const Call& call, std::int64_t offerId, int chestIndex) const {
  RequireRound(call, offerId);
  const std::string opened = fmt::format("{} chest {}", ScoreTally(offerId), chestIndex);
  if (chestIndex < 0 || chestIndex >= std::ssize(_chests)) throw Refusal::Invalid("There is no such chest");
  // Each chest pays once; one opened before is answered alike, for a game that lost the answer.
  if (!call.Tally(opened)) {
    if (!IsOpen(call) || call.Tally(ScoreTally(offerId)) < _chests[chestIndex].target_score) {
      throw Refusal::Invalid("This chest cannot be opened");
    }
    call.SetTally(opened, 1);
  }
  EndlessOfferClaimChestResponseT response;
  response.chest_index = chestIndex;
  response.rewards = RemoteChestT(*_chests[chestIndex].chest).rewards;
  return response;
}

void EndlessChain::OnPurchase(const Call& call, const std::string& productId) const {
  const PurchasePackageT* cell = NextCell(call);
  if (cell && cell->product_id == productId) call.CountUp(ScoreTally(Round(call)));
}

bool EndlessChain::IsOpen(const Call& call) const { return LoadPlayer(call).level >= _fromLevel; }

void EndlessChain::RequireOpen(const Call& call, std::int64_t offerId) const {
  if (!IsOpen(call) || offerId != Round(call)) throw Refusal::Invalid("This offer is not running");
}

void EndlessChain::RequireRound(const Call& call, std::int64_t offerId) const {
  if (offerId < 0 || offerId > Round(call)) throw Refusal::Invalid("There is no such offer");
}

std::int64_t EndlessChain::Round(const Call& call) const { return Cycle(call.now, _period).number; }

std::string EndlessChain::ScoreTally(std::int64_t round) { return fmt::format("endless offer {}", round); }

const PurchasePackageT* EndlessChain::NextCell(const Call& call) const {
  const std::int64_t score = call.Tally(ScoreTally(Round(call)));
  return score < std::ssize(_cells) ? &_cells[score] : nullptr;
}

}  // namespace Kelvo::Server
