/*
 * Declares one logger that serves two interfaces of the card feature, one for the collection's
 * panels and rewards and one for its tutorial. The collection methods gather values from the
 * injected models, while the tutorial methods send a bare event name directly from the header.
 * Currency gained through packs and books is handed to a separate analytics class, which this one
 * holds by injection.
 */
#pragma once

#include "analytics/analytics_base.h"
#include "meta/cards/i_card_collection_analytics.h"

namespace Kelvo::Lumora::Cards {
// A forward declaration is enough for the injected members; the source file includes the full
// models because it calls them.
class CardCollectionModel;
class TradeWithSystemModel;
}  // namespace Kelvo::Lumora::Cards

namespace Kelvo::Lumora::Analytics {

class FirebaseRecommendedAnalytics;

// The card collection's events: its panels opened, packs won, books completed, gift boxes traded, and the tutorial.
class CardCollectionAnalytics final : public AnalyticsBase,
                                      public Cards::ICardCollectionAnalytics,
                                      public Cards::ICardCollectionTutorialAnalytics {
 public:
  void LogEventCollectionOpen(std::string_view location) override;
  void LogEventInfoOpen() override;
  void LogEventPageOpen(const Cards::CardBookModel& book) override;
  void LogEventTradeCornerOpen() override;
  void LogEventGiftBoxOpen(int boxId, int64_t boxCost, bool autoSelect, const Shop::RewardList& rewards) override;
  void LogPossibleCardPackWin(const Shop::RewardList& rewards, std::string_view location) override;
  void LogSetComplete(const std::vector<Cards::SetCompleteModel>& sets) override;

  // The tutorial steps are told apart by event name alone: no town, level or other parameter is
  // attached to them.
  void LogCardCollectionTutorialIconButtonClickedEvent() override { Send("tutorial_cc_icon"); }
  void LogCardCollectionTutorialShowMeButtonClickedEvent() override { Send("tutorial_cc_popup"); }
  void LogCardCollectionTutorialInfoButtonClickedEvent() override { Send("tutorial_cc_info"); }
  void LogCardCollectionTutorialBookButtonClickedEvent() override { Send("tutorial_cc_book"); }
  void LogCardCollectionTutorialContinueButtonClickedEvent() override { Send("tutorial_cc_cards"); }

 private:
  void LogEventCardPackWin(const Shop::CardPackRewardModel& pack, std::string_view location);
  void LogEventSetComplete(int bookId, const Shop::RewardList& rewards);

  // Source of the book counts when the bookshelf is opened.
  Inject<Cards::CardCollectionModel> _collection{this};
  // Source of the star total sent as "extra_stars" when the trade corner is opened.
  Inject<Cards::TradeWithSystemModel> _trade{this};
  // Receives the stars of won packs and the coins of completed books.
  Inject<FirebaseRecommendedAnalytics> _currencies{this};
};

}  // namespace Kelvo::Lumora::Analytics
