/*
 * Holds one entry per card id and counts a revision up whenever the cards change, so that
 * comparing it with the last confirmed revision tells whether a sync is due. Unpaid books and
 * pending trades sit beside the cards but leave the revision alone.
 */
#include "app/player/player_card_data.h"

#include <algorithm>

#include "foundation/log/kelvo_logger.h"
#include "foundation/util/join_texts.h"
#include "kit/rewards/reward_base_model.h"

namespace Kelvo::Lumora::Player {

std::string CardData::ToString() const {
  return fmt::format("CardId: {0}, Amount: {1}, IsNew: {2}", cardId, amount, BoolText(isNew));
}

void PlayerCardData::AddCard(const CardData& card) {
  if (CardData* owned = Find(card.cardId)) {
    owned->amount += card.amount;
    owned->isNew = card.isNew;
  } else {
    _cards.push_back(card);
  }
  EnableSync();
}

void PlayerCardData::AddCard(const Shop::CardPackRewardModel& pack) {
  for (const auto& card : pack.cards) AddCard(CardData{card.id, card.amount, card.isNew});
}

// `cards` must not view this object's own list, which is emptied first. Going through AddCard
// merges repeated ids: one copy and then two copies of card 7 end as a single entry of 3.
void PlayerCardData::ReplaceCards(std::span<const CardData> cards) {
  _cards.clear();
  for (const auto& card : cards) AddCard(card);
  // Needed for an empty list, where AddCard never runs and the clearing would go unnoticed.
  EnableSync();
}

void PlayerCardData::MarkSeenCard(int cardId) {
  if (CardData* card = Find(cardId)) {
    card->isNew = false;
    EnableSync();
  }
}

void PlayerCardData::ReduceCardAmount(int cardId, int amount) {
  if (CardData* card = Find(cardId)) {
    // From 3 copies, taking 2 leaves 1, and taking 5 also leaves 1.
    card->amount = std::max(1, card->amount - amount);
    EnableSync();
  }
}

void PlayerCardData::AddUnpaidBook(int bookId) {
  if (std::ranges::find(_unpaidBooks, bookId) == _unpaidBooks.end()) _unpaidBooks.push_back(bookId);
}

const PendingTrade* PlayerCardData::FindPendingTrade(int box) const {
  const auto found = std::ranges::find(_pendingTrades, box, &PendingTrade::box);
  return found == _pendingTrades.end() ? nullptr : &*found;
}

void PlayerCardData::SetPendingTrade(PendingTrade trade) {
  ClearPendingTrade(trade.box);
  _pendingTrades.push_back(std::move(trade));
}

void PlayerCardData::DisableSync(uint64_t sentRevision) {
  // If revision 5 was sent and a change has since made it 6, nothing is confirmed.
  if (sentRevision == _revision) _syncedRevision = sentRevision;
}

std::string PlayerCardData::ToString() const {
  return fmt::format("Cards: {0}, ShouldSync: {1}", JoinTexts(_cards, ","), BoolText(ShouldSync()));
}

CardData* PlayerCardData::Find(int cardId) {
  const auto found = std::ranges::find(_cards, cardId, &CardData::cardId);
  return found == _cards.end() ? nullptr : &*found;
}

}  // namespace Kelvo::Lumora::Player
