/*
 * Finishes trades that the player's card still notes as pending. A change of the books starts a
 * pass, which sends the noted trades one at a time; goods that come in time or late take the same
 * path through analytics, the header and the pack opener.
 */
#include "meta/cards/controller/pending_trade_controller.h"

#include "analytics/firebase_recommended_analytics.h"
#include "app/player/player_model.h"
#include "foundation/log/kelvo_logger.h"
#include "kit/header/i_game_header_controller.h"
#include "meta/cards/controller/late_card_pack_opener.h"
#include "meta/cards/i_card_collection_analytics.h"
#include "meta/cards/model/card_collection_model.h"
#include "meta/cards/network/card_collection_commands.h"

namespace Kelvo::Lumora::Cards {

void PendingTradeController::Initialize() {
  _collection->BooksChanged.Subscribe(this, [this] { Resume().RunSilent(); });
}

Task<> PendingTradeController::Resume() {
  // Both the notes and the books are needed; if the books are not in yet, their next change tries
  // again.
  if (_player->PlayerCard().PendingTrades().empty() || _collection->BookModels().empty()) co_return;
  // The books may change again while an answer is awaited; that second pass ends here, so no trade
  // is asked for twice at once.
  if (std::exchange(_isResuming, true)) co_return;
  // Copied: each answer changes the notes.
  const std::vector<Player::PendingTrade> trades(_player->PlayerCard().PendingTrades().begin(),
                                                 _player->PlayerCard().PendingTrades().end());
  for (const Player::PendingTrade& trade : trades) {
    KelvoLogger::Info("[PendingTradeController] Asking again for the trade for box {0}", trade.box);
    const std::optional<Shop::RewardList> rewards =
        co_await _tradeTasks->FinishTrade(trade.cards, trade.box, [self = Weak(this)](const Shop::RewardList& late) {
          if (self) self->ShowGoodsLater(late);
        });
    if (rewards) ShowGoodsLater(*rewards);
  }
  _isResuming = false;
}

void PendingTradeController::ShowGoodsLater(const Shop::RewardList& rewards) {
  _analytics->LogPossibleCardPackWin(rewards, PackWinLocation::GiftBox);
  // Finds the first coin reward.
  const auto coins = std::ranges::find(rewards, Shop::PMPurchaseItemType::Coin, &Shop::RewardBaseModel::type);
  if (coins != rewards.end()) _currency->EarnVirtualCurrency(Analytics::EarnLocation::GiftBox, coins->amount);
  if (_header) _header->UpdateAll();
  _latePacks->Open(rewards);
}

}  // namespace Kelvo::Lumora::Cards
