#pragma once

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <vector>

namespace Kelvo::Lumora::Shop {
struct CardPackRewardModel;
}

namespace Kelvo::Lumora::Player {

struct CardData {
  bool operator==(const CardData&) const = default;
  std::string ToString() const;

  int cardId = 0;
  int amount = 0;
  // The player has not seen the card yet.
  bool isNew = false;
};

// Copies given for a gift box, by card id, in a trade whose answer has not been applied.
struct PendingTrade {
  bool operator==(const PendingTrade&) const = default;

  int box = 0;
  std::map<int, int> cards;
};

// The cards the player owns, in the order they were first received, and whether the server has yet to hear of them.
class PlayerCardData {
 public:
  std::span<const CardData> Cards() const { return _cards; }

  // A card already owned gains the copies and takes over the new flag.
  void AddCard(const CardData& card);
  void AddCard(const Shop::CardPackRewardModel& pack);
  void ReplaceCards(std::span<const CardData> cards);
  void MarkSeenCard(int cardId);
  // A card once owned keeps its last copy.
  void ReduceCardAmount(int cardId, int amount);

  bool ShouldSync() const { return _syncedRevision != _revision; }
  void EnableSync() { ++_revision; }
  // A sync request notes the revision it carries, and hands it to DisableSync when it has succeeded. Cards that
  // changed while the request was in flight thus stay due.
  uint64_t Revision() const { return _revision; }
  void DisableSync(uint64_t sentRevision);

  // Books completed by a pack whose rewards are still due. They are kept with the cards, so that the cards and the
  // debt are saved in one commit, and the payment clears the debt in the commit that pays it.
  std::span<const int> UnpaidBooks() const { return _unpaidBooks; }
  void AddUnpaidBook(int bookId);
  void RemoveUnpaidBook(int bookId) { std::erase(_unpaidBooks, bookId); }

  // Saved before the trade is sent and cleared in the commit that applies its answer, so that a trade whose answer
  // was lost is asked for again, and paid once. One a box: a late answer for one box is still paid when a trade for
  // another has been sent meanwhile.
  std::span<const PendingTrade> PendingTrades() const { return _pendingTrades; }
  const PendingTrade* FindPendingTrade(int box) const;
  // Takes the place of the box's earlier note.
  void SetPendingTrade(PendingTrade trade);
  void ClearPendingTrade(int box) {
    std::erase_if(_pendingTrades, [box](const auto& trade) { return trade.box == box; });
  }

  std::string ToString() const;

 private:
  CardData* Find(int cardId);

  std::vector<CardData> _cards;
  std::vector<int> _unpaidBooks;
  std::vector<PendingTrade> _pendingTrades;
  uint64_t _revision = 1;
  uint64_t _syncedRevision = 0;
};

}  // namespace Kelvo::Lumora::Player
