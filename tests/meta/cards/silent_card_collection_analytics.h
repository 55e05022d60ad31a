#pragma once

#include "meta/cards/i_card_collection_analytics.h"

namespace Kelvo::Lumora::Cards {

// The collection's analytics for a test that does not look at them.
struct SilentCardCollectionAnalytics : ICardCollectionAnalytics {
  void LogEventCollectionOpen(std::string_view) override {}
  void LogEventInfoOpen() override {}
  void LogEventPageOpen(const CardBookModel&) override {}
  void LogEventTradeCornerOpen() override {}
  void LogEventGiftBoxOpen(int, int64_t, bool, const Shop::RewardList&) override {}
  void LogPossibleCardPackWin(const Shop::RewardList&, std::string_view) override {}
  void LogSetComplete(const std::vector<SetCompleteModel>&) override {}
};

}  // namespace Kelvo::Lumora::Cards
