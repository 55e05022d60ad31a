/*
 * Turns the server's gift boxes into models and replaces single boxes in the corner's list, with a
 * box's type as its key.
 */
#include "meta/cards/model/trade_with_system_model.h"

#include "engine/core.h"
#include "protocol/messages.h"

namespace Kelvo::Lumora::Cards {

// The server's state decides which fields are filled, and the others stay 0. A waiting box carries
// its price in nextCost, not in starCost.
GiftBoxModel GiftBoxModel::From(const Wire::TradeBoxT& box) {
  GiftBoxModel gift{.type = static_cast<TradeBoxType>(box.box_type), .state = TradeBoxState::None};
  if (const auto* locked = box.state.AsLockedTradeBox()) {
    gift.state = TradeBoxState::Locked;
    gift.minLevel = locked->min_leve_l;
  } else if (const auto* active = box.state.AsActiveTradeBox()) {
    gift.state = TradeBoxState::Active;
    gift.starCost = active->star;
  } else if (const auto* waiting = box.state.AsWaitTimerTradeBox()) {
    gift.state = TradeBoxState::WaitTimer;
    gift.remainingTimeSeconds = waiting->remaining_time_seconds;
    gift.nextCost = waiting->star;
  }
  return gift;
}

// A waiting box with nextCost 40 becomes an active one with starCost 40. The box itself is changed
// and returned, so that calls can be chained.
GiftBoxModel& GiftBoxModel::PrepareForNextCost() {
  state = TradeBoxState::Active;
  starCost = nextCost;
  return *this;
}

std::string GiftBoxModel::ToString() const {
  // Every box's next cost is of the common category.
  return fmt::format(
      "Type: {0}, State: {1}, MinLeveL: {2}, StarCost: {3}RemainingTimeSeconds: {4}, NextCostCategory:COMMON, "
      "NextCost:{5}",
      EnumName(type), EnumName(state), minLevel, starCost, remainingTimeSeconds, nextCost);
}

void TradeWithSystemModel::UpdateGift(const GiftBoxModel& gift) {
  const auto found = std::ranges::find(_gifts, gift.type, &GiftBoxModel::type);
  // The box is replaced whole, in its old place, so the order of the list stays.
  if (found != _gifts.end()) *found = gift;
}

}  // namespace Kelvo::Lumora::Cards
