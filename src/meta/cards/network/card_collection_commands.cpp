/*
 * Sends the card collection's requests and carries the replies into the models. The commands do
 * the work and run to their end; the tasks below them only limit how long a caller waits, and hand
 * goods that arrive later to a callback. Since replies can come late, twice or out of order, a
 * command checks after its wait whether the reply still counts: the coins for a pack, the start
 * number for an opened trade, the noted trade for a finished one.
 */
#include "meta/cards/network/card_collection_commands.h"

#include "app/player/player_model.h"
#include "app/shop/i_in_game_purchase_controller.h"
#include "kit/rewards/i_reward_response_helper.h"
#include "meta/cards/model/card_collection_model.h"
#include "meta/cards/model/trade_with_system_model.h"
#include "protocol/messages.h"
#include "protocol/transport/web_call.h"

namespace Kelvo::Lumora::Cards {
namespace {

// Limits the caller's wait, not the request: a call that runs longer goes on and still applies its
// reply.
constexpr float TimeoutSeconds = 15;

}  // namespace

// The reply is handed back whole and no model is touched here; CardCollectionInteractor keeps it
// as its shelf and builds the books from it.
Task<Network::WebReply<Wire::CardBookShelfResponseT>> BookshelfCommand::Send() {
  const auto reply = co_await Post<Wire::CardBookShelfResponseT>("/card-book-shelf", Wire::CardBookShelfRequestT());
  if (reply) {
    KelvoLogger::Info("[BookshelfCommand] request success!");
  } else {
    KelvoLogger::Error("[BookshelfCommand] request failed!: {0}", reply.Failure().statusCode);
  }
  co_return reply;
}

Task<std::optional<Shop::RewardBaseModel>> BuyShopCardPackCommand::Send(Shop::PMCardPackPurchaseItem item) {
  // The pack's type is needed for the request and again for the payment, so an item without a pack
  // ends here, before anything is sent.
  if (!item.rewardModel.cardPack) co_return std::nullopt;
  Wire::BuyCardPackRequestT request;
  request.card_pack_type = static_cast<Wire::CardPackType>(item.rewardModel.cardPack->packType);
  const auto reply = co_await Post<Wire::BuyCardPackResponseT>("/buy-card-pack", request);
  if (!reply) {
    KelvoLogger::Warn("[BuyShopCardPackCommand] request Failed! Reason: {0}", reply.Failure().statusCode);
    co_return std::nullopt;
  }
  // Checked before the coins are taken, so that a reply without a pack costs nothing.
  if (!reply->card_pack) co_return std::nullopt;
  // The server keeps nothing of a drawn pack: it is the player's only once its price is taken, and a reply that
  // finds the coins spent meanwhile (on a pack tapped again while this one was late) gives nothing.
  if (!_coins->PurchaseCardPack(item.requiredCoin, item.rewardModel.cardPack->packType)) {
    KelvoLogger::Warn("[BuyShopCardPackCommand] The coins were spent meanwhile; the pack is not given");
    co_return std::nullopt;
  }
  std::optional<Shop::RewardBaseModel> pack = _rewards->ApplyCardPackReward(reply->card_pack.get(), true);
  if (pack) KelvoLogger::Info("[BuyShopCardPackCommand] request success!, claimedPack: {0}", pack->ToString());
  co_return pack;
}

Task<Network::WebResult> FetchTradeCornerCommand::Send() {
  const auto reply =
      co_await Post<Wire::CardTradeCornerResponseT>("/card-trade-corner", Wire::CardTradeCornerRequestT());
  if (!reply) {
    KelvoLogger::Warn("[FetchTradeCornerCommand] request Failed! Reason: {0}", reply.Failure().statusCode);
    co_return reply;
  }
  KelvoLogger::Info("[FetchTradeCornerCommand] request success!");
  _trade->SetTotalStars(reply->star_count);
  std::vector<GiftBoxModel> gifts;
  for (const auto& box : reply->trade_box) {
    if (box) gifts.push_back(GiftBoxModel::From(*box));
  }
  _trade->SetGifts(std::move(gifts));
  // Raised after both the balance and the boxes are set, so that a listener never sees one without
  // the other.
  _trade->CornerFetched.Raise();
  co_return reply;
}

Task<Network::WebResult> StartCardTradeForGiftBoxCommand::Send(int boxIndex) {
  Wire::StartCardTradeWithBoxRequestT request;
  request.trade_box = static_cast<int8_t>(boxIndex);
  // Each start takes its number before it waits. If box 0 starts as 1 and box 2 as 2, a late
  // answer to 1 finds _latestStart at 2 and leaves the trade alone.
  const int start = ++_latestStart;
  const auto reply = co_await Post<Wire::StartCardTradeWithBoxResponseT>("/start-card-trade-with-box", request);
  if (!reply) {
    KelvoLogger::Warn("[StartStampTradeWithBoxCommand] Failed. Reason: {0}", reply.Failure().ErrorName());
    co_return reply;
  }
  if (start != _latestStart) {
    KelvoLogger::Warn("[StartStampTradeWithBoxCommand] The start for box {0} was answered after a later one", boxIndex);
    // The caller is still told of a success, because its request was answered; only the trade's
    // data is left to the later start.
    co_return reply;
  }
  KelvoLogger::Info("[StartStampTradeWithBoxCommand] Success");
  _trade->SetMaxTradeLimit(reply->star);
  std::vector<CardModel> cards;
  for (const auto& card : reply->cards) {
    // A card needs a second copy to be tradeable, since a trade never takes the last one.
    if (card && card->count >= 2) cards.push_back(CardModel::From(*card));
  }
  std::map<int, int> chosen;
  for (const auto& selected : reply->auto_selected_cards) {
    if (selected) chosen[selected->card_id] = selected->amount;
  }
  _trade->SetAutoSelectedCards(std::move(chosen));
  _trade->SetTradeAbleCards(std::move(cards));
  co_return reply;
}

Task<std::optional<Shop::RewardList>> FinishCardTradeWithSystemCommand::Send(std::map<int, int> selectedCards,
                                                                             int boxIndex) {
  // While a box's trade is unanswered, asking again sends the noted trade, whatever is chosen now: the server holds
  // the box for those cards, and only their answer pays it.
  if (const Player::PendingTrade* noted = _player->PlayerCard().FindPendingTrade(boxIndex)) {
    // Copied into the parameter, so the request, the note and the later reduction all use the same
    // cards, and none depends on the noted entry, which may be gone after the wait.
    selectedCards = noted->cards;
  }
  Wire::FinishCardTradeWithBoxRequestT request;
  request.trade_box = static_cast<int8_t>(boxIndex);
  for (const auto& [cardId, amount] : selectedCards) {
    request.selected_cards.push_back(std::make_unique<Wire::SelectedCardT>());
    request.selected_cards.back()->card_id = cardId;
    request.selected_cards.back()->amount = amount;
  }
  // Noted before it leaves, so that a trade whose answer a kill or the network takes away is asked for again.
  const Player::PendingTrade trade{.box = boxIndex, .cards = selectedCards};
  // A repeated trade is in the record already and needs no second commit.
  if (!IsPending(trade)) {
    _player->PlayerCard().SetPendingTrade(trade);
    _player->Update();
  }
  const auto reply = co_await Post<Wire::FinishCardTradeWithBoxResponseT>("/finish-card-trade-with-box", request);
  if (!reply) {
    KelvoLogger::Warn("[FinishCardTradeWithSystemCommand] request failed. Reason: {0}", reply.Failure().ErrorName());
    // A trade that the server refused is not asked for again.
    if (reply.Failure().errorType == Wire::ErrorType::INVALID_ARGUMENT && IsPending(trade)) {
      _player->PlayerCard().ClearPendingTrade(boxIndex);
      _player->Update();
    }
    co_return std::nullopt;
  }
  KelvoLogger::Info("[FinishCardTradeWithSystemCommand] request success!");
  // The first answer to arrive pays the trade; one that comes after, to a request sent again, pays nothing more.
  if (!IsPending(trade)) {
    KelvoLogger::Info("[FinishCardTradeWithSystemCommand] The trade is paid already");
    co_return std::nullopt;
  }
  if (reply->updated_trade_box) _trade->UpdateGift(GiftBoxModel::From(*reply->updated_trade_box));
  for (const auto& [cardId, amount] : selectedCards) {
    // The shelf and the player's record each hold their own amount, so both are reduced.
    _collection->ReduceCardAmount(cardId, amount);
    _player->ReduceCardAmount(cardId, amount);
  }
  // The copies go, the box's goods come and the note is cleared in one commit.
  _player->PlayerCard().ClearPendingTrade(boxIndex);
  Shop::RewardList rewards = _rewards->Apply(reply->won_items, true);
  // With no goods to apply, the reduced copies and the cleared note still have to be committed.
  if (rewards.empty()) _player->Update();
  _trade->SetTotalStars(reply->star_count);
  co_return rewards;
}

// Compares the whole trade and not just the box: a note for the same box with other cards does not
// count as this one.
bool FinishCardTradeWithSystemCommand::IsPending(const Player::PendingTrade& trade) const {
  const Player::PendingTrade* pending = _player->PlayerCard().FindPendingTrade(trade.box);
  return pending && *pending == trade;
}

// Null stands for a failure as well as for a time-out. Only after a time-out can onLate still be
// called: a pack that arrives after 18 s gives the caller null at 15 s and goes to onLate at 18 s.
Task<std::optional<Shop::RewardBaseModel>> BuyShopCardPackTask::Execute(
    Shop::PMCardPackPurchaseItem item, std::function<void(const Shop::RewardBaseModel&)> onLate) {
  const Task<std::optional<Shop::RewardBaseModel>> call = _command->Send(std::move(item));
  if (!co_await EndsWithin(call, TimeoutSeconds)) {
    HandOverLate(call, std::move(onLate)).RunSilent();
    co_return std::nullopt;
  }
  co_return call.Result();
}

// Both parameters are taken by value, so the coroutine keeps the call and the callback alive after
// Execute has returned. A late failure calls nothing.
Task<> BuyShopCardPackTask::HandOverLate(Task<std::optional<Shop::RewardBaseModel>> call,
                                         std::function<void(const Shop::RewardBaseModel&)> onLate) {
  const std::optional<Shop::RewardBaseModel> pack = co_await call;
  if (pack && onLate) onLate(*pack);
}

Task<bool> CardTradeTasks::FetchTradeCorner() { return Network::SucceedsWithin(*this, _fetch->Send(), TimeoutSeconds); }

// After a time-out the answer can still fill the trade, as long as no later start has been made.
Task<bool> CardTradeTasks::StartTrade(int boxIndex) {
  return Network::SucceedsWithin(*this, _start->Send(boxIndex), TimeoutSeconds);
}

Task<std::optional<Shop::RewardList>> CardTradeTasks::FinishTrade(std::map<int, int> selectedCards, int boxIndex,
                                                                  std::function<void(const Shop::RewardList&)> onLate) {
  const Task<std::optional<Shop::RewardList>> call = _finish->Send(std::move(selectedCards), boxIndex);
  if (!co_await EndsWithin(call, TimeoutSeconds)) {
    HandOverLate(call, std::move(onLate)).RunSilent();
    co_return std::nullopt;
  }
  // An empty list would look like a success to a caller that only tests for a value, so it becomes
  // null here; HandOverLate leaves it out in the same way.
  if (call.Result() && call.Result()->empty()) co_return std::nullopt;
  co_return call.Result();
}

Task<> CardTradeTasks::HandOverLate(Task<std::optional<Shop::RewardList>> call,
                                    std::function<void(const Shop::RewardList&)> onLate) {
  const std::optional<Shop::RewardList> rewards = co_await call;
  if (rewards && !rewards->empty() && onLate) onLate(*rewards);
}

}  // namespace Kelvo::Lumora::Cards
