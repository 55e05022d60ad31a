#pragma once

#include <functional>
#include <map>
#include <optional>

#include "app/shop/model/pm_purchase_model.h"
#include "meta/cards/i_buy_shop_card_pack_task.h"
#include "protocol/transport/abstract_web_command.h"

namespace Kelvo::Lumora::Wire {
struct CardBookShelfResponseT;
}
namespace Kelvo::Lumora::Network {
class IRewardResponseHelper;
}
namespace Kelvo::Lumora::Player {
class PlayerModel;
struct PendingTrade;
}  // namespace Kelvo::Lumora::Player
namespace Kelvo::Lumora::Shop {
class IInGamePurchaseController;
}

namespace Kelvo::Lumora::Cards {

class CardCollectionModel;
class TradeWithSystemModel;

// The server's calls of the card collection. Each applies its reply to the models before it ends, also when the
// caller has stopped waiting for it.

// Every book with all its cards.
class BookshelfCommand final : public Network::AbstractWebCommand {
 public:
  Task<Network::WebReply<Wire::CardBookShelfResponseT>> Send();
};

// Buys a card pack for coins. The coins are taken where the pack is applied, so that a reply that comes after the
// buyer has given up is paid for all the same; a pack whose price the player no longer holds is not applied.
class BuyShopCardPackCommand final : public Network::AbstractWebCommand {
 public:
  Task<std::optional<Shop::RewardBaseModel>> Send(Shop::PMCardPackPurchaseItem item);

 private:
  Inject<Network::IRewardResponseHelper> _rewards{this};
  Inject<Shop::IInGamePurchaseController> _coins{this};
};

// The star balance and the three gift boxes, into TradeWithSystemModel.
class FetchTradeCornerCommand final : public Network::AbstractWebCommand {
 public:
  Task<Network::WebResult> Send();

 private:
  Inject<TradeWithSystemModel> _trade{this};
};

// Opens a trade for the box: its star target, the tradeable cards and the server's choice.
class StartCardTradeForGiftBoxCommand final : public Network::AbstractWebCommand {
 public:
  // Only the answer to the latest start fills the trade: one that comes after a later start, for another box whose
  // popup may be open, changes nothing.
  Task<Network::WebResult> Send(int boxIndex);

 private:
  Inject<TradeWithSystemModel> _trade{this};
  int _latestStart = 0;
};

// Gives the chosen copies for the box. The box's goods are paid and the copies taken away here.
class FinishCardTradeWithSystemCommand final : public Network::AbstractWebCommand {
 public:
  // Nothing on a failure.
  Task<std::optional<Shop::RewardList>> Send(std::map<int, int> selectedCards, int boxIndex);

 private:
  bool IsPending(const Player::PendingTrade& trade) const;

  Inject<TradeWithSystemModel> _trade{this};
  Inject<CardCollectionModel> _collection{this};
  Inject<Player::PlayerModel> _player{this};
  Inject<Network::IRewardResponseHelper> _rewards{this};
};

// The calls that a player waits for, each given up after 15 s.
class BuyShopCardPackTask final : public Object, public IBuyShopCardPackTask {
 public:
  Task<std::optional<Shop::RewardBaseModel>> Execute(Shop::PMCardPackPurchaseItem item,
                                                     std::function<void(const Shop::RewardBaseModel&)> onLate) override;

 private:
  Task<> HandOverLate(Task<std::optional<Shop::RewardBaseModel>> call,
                      std::function<void(const Shop::RewardBaseModel&)> onLate);

  Inject<BuyShopCardPackCommand> _command{this};
};

class CardTradeTasks final : public Object {
 public:
  Task<bool> FetchTradeCorner();
  Task<bool> StartTrade(int boxIndex);
  // Null on a failure or a time-out, and an empty list is a failure too. The goods of an answer that comes after the
  // time-out, paid as they land, go to `onLate`.
  Task<std::optional<Shop::RewardList>> FinishTrade(std::map<int, int> selectedCards, int boxIndex,
                                                    std::function<void(const Shop::RewardList&)> onLate = {});

 private:
  Task<> HandOverLate(Task<std::optional<Shop::RewardList>> call, std::function<void(const Shop::RewardList&)> onLate);

  Inject<FetchTradeCornerCommand> _fetch{this};
  Inject<StartCardTradeForGiftBoxCommand> _start{this};
  Inject<FinishCardTradeWithSystemCommand> _finish{this};
};

}  // namespace Kelvo::Lumora::Cards
