#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "kit/rewards/reward_base_model.h"

namespace Kelvo::Lumora::Cards {

struct CardBookModel;
struct SetCompleteModel;

// Where the collection was opened from, as its analytics name the place.
namespace CollectionOpenLocation {
inline constexpr char Menu[] = "menu";
inline constexpr char MainScene[] = "main_screen";
}  // namespace CollectionOpenLocation

// Where card packs were won, as their analytics name the place.
namespace PackWinLocation {
inline constexpr char Shop[] = "shop";
inline constexpr char CarRace[] = "car_race";
inline constexpr char League[] = "league";
inline constexpr char Endless1[] = "endless_offer";
inline constexpr char Endless2[] = "endless_two";
inline constexpr char SpecialOffer[] = "special_offer";
inline constexpr char VideoMeter[] = "video_meter";
inline constexpr char Leaderboard[] = "leaderboard_weekly";
inline constexpr char GiftBox[] = "trade_box";
inline constexpr char LuckySpin[] = "lucky_spin";
inline constexpr char Journey[] = "journey";
inline constexpr char ChooseOneOffer[] = "choose_one";
inline constexpr char LadyBugLeague[] = "lady_league";
}  // namespace PackWinLocation

// Reports what happens in the card collection.
class ICardCollectionAnalytics {
 public:
  virtual ~ICardCollectionAnalytics() = default;

  // After the collection's scene has opened, from a place of `CollectionOpenLocation`.
  virtual void LogEventCollectionOpen(std::string_view location) = 0;
  virtual void LogEventInfoOpen() = 0;
  // Before the book's new cards are marked seen.
  virtual void LogEventPageOpen(const CardBookModel& book) = 0;
  virtual void LogEventTradeCornerOpen() = 0;
  virtual void LogEventGiftBoxOpen(int boxId, int64_t boxCost, bool autoSelect, const Shop::RewardList& rewards) = 0;
  // Reports each card pack among the rewards, and the stars of its new cards; the location is of `PackWinLocation`.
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
