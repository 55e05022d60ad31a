#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "kit/rewards/reward_base_model.h"

namespace Kelvo::Lumora::Cards {

struct CardBookModel;
struct SetCompleteModel;

// Reports what happens in the card collection.
class ICardCollectionAnalytics {
 public:
  virtual ~ICardCollectionAnalytics() = default;

  // After the collection's scene has opened: "menu" or "main_screen".
  virtual void LogEventCollectionOpen(std::string_view location) = 0;
  virtual void LogEventInfoOpen() = 0;
  // Before the book's new cards are marked seen.
  virtual void LogEventPageOpen(const CardBookModel& book) = 0;
  virtual void LogEventTradeCornerOpen() = 0;
  virtual void LogEventGiftBoxOpen(int boxId, int64_t boxCost, bool autoSelect, const Shop::RewardList& rewards) = 0;
  // Reports each card pack among the rewards, and the stars of its new cards.
  virtual void LogPossibleCardPackWin(const Shop::RewardList& rewards, std::string_view location) = 0;
  // Each book's coins, then the book.
  virtual void LogSetComplete(const std::vector<SetCompleteModel>& sets) = 0;
};

// The taps of the collection's tutorial.
class ICardCollectionTutorialAnalytics {
 public:
  virtual ~ICardCollectionTutorialAnalytics() = default;

  virtual void LogCardCollectionTutorialIconButtonClickedEvent() = 0;
  virtual void LogCardCollectionTutorialShowMeButtonClickedEvent() = 0;
  virtual void LogCardCollectionTutorialInfoButtonClickedEvent() = 0;
  virtual void LogCardCollectionTutorialBookButtonClickedEvent() = 0;
  virtual void LogCardCollectionTutorialContinueButtonClickedEvent() = 0;
};

}  // namespace Kelvo::Lumora::Cards
