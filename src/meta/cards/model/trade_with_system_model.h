#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/runtime/event.h"
#include "engine/runtime/object.h"
#include "kit/rewards/card_model.h"

namespace Kelvo::Lumora::Wire {
struct TradeBoxT;
}

namespace Kelvo::Lumora::Cards {

// Numbered like the server's, and the index of a box wherever one is named.
enum class TradeBoxType { Small, Medium, Large };
enum class TradeBoxState { None, Locked, Active, WaitTimer };

// One gift box of the trade corner.
struct GiftBoxModel {
  static GiftBoxModel From(const Wire::TradeBoxT& box);

  // A box whose wait has ended costs what the server said it would.
  GiftBoxModel& PrepareForNextCost();
  std::string ToString() const;

  TradeBoxType type = TradeBoxType::Small;
  TradeBoxState state = TradeBoxState::None;
  int starCost = 0;
  // The level from which a locked box opens.
  int minLevel = 0;
  int64_t remainingTimeSeconds = 0;
  int nextCost = 0;
};

// The trade corner's state: the star balance of the player's duplicates, the boxes, and the trade under way.
class TradeWithSystemModel final : public Object {
 public:
  const std::vector<GiftBoxModel>& Gifts() const { return _gifts; }
  void SetGifts(std::vector<GiftBoxModel> gifts) { _gifts = std::move(gifts); }
  // Replaces the box of the same size; one of a size that is not there changes nothing.
  void UpdateGift(const GiftBoxModel& gift);

  int TotalStarCount() const { return _totalStarCount; }
  void SetTotalStars(int stars) { _totalStarCount = stars; }
  // Raised whenever a fetch of the corner has filled the balance and the boxes, also one that came after its caller
  // had stopped waiting.
  Event<> CornerFetched;

  // The star target of the box that the current trade is for.
  int MaxTradeLimit() const { return _maxTradeLimit; }
  void SetMaxTradeLimit(int stars) { _maxTradeLimit = stars; }
  // The server's choice for the current trade, card id to copies.
  const std::map<int, int>& AutoSelectedCards() const { return _autoSelectedCards; }
  void SetAutoSelectedCards(std::map<int, int> cards) { _autoSelectedCards = std::move(cards); }
  // The cards with duplicates that the current trade may use.
  std::vector<CardModel>& TradeAbleCards() { return _tradeAbleCards; }
  void SetTradeAbleCards(std::vector<CardModel> cards) { _tradeAbleCards = std::move(cards); }

 private:
  std::vector<GiftBoxModel> _gifts;
  int _totalStarCount = 0;
  int _maxTradeLimit = 0;
  std::map<int, int> _autoSelectedCards;
  std::vector<CardModel> _tradeAbleCards;
};

}  // namespace Kelvo::Lumora::Cards
