/*
 * Writes the card collection's events, each as a log line and a sent event that take their values
 * from the collection, trade, town and player models. Won packs and completed books also pass
 * their stars and coins on to the currency analytics, so calling these methods has an effect
 * beyond their own event. Reward lists enter through the two public methods that pick out what is
 * worth reporting, and private methods then write one event per pack or book.
 */
#include "analytics/card_collection_analytics.h"

#include "analytics/analytics_helper.h"
#include "analytics/firebase_recommended_analytics.h"
#include "app/player/player_model.h"
#include "foundation/log/kelvo_logger.h"
#include "meta/cards/model/card_collection_model.h"
#include "meta/cards/model/trade_with_system_model.h"
#include "meta/town/model/town_model.h"

namespace Kelvo::Lumora::Analytics {
namespace {

std::string Lowercase(std::string text) {
  // The letter is taken as unsigned char because std::tolower is undefined for negative values,
  // which a plain char can hold.
  std::ranges::transform(text, text.begin(), [](unsigned char letter) { return std::tolower(letter); });
  return text;
}

}  // namespace

void CardCollectionAnalytics::LogEventCollectionOpen(std::string_view location) {
  // Completed books out of all books, such as "3/12"; the unlocked count travels separately.
  const std::string progress =
      fmt::format("{0}/{1}", _collection->CompletedBookCount(), _collection->BookModels().size());
  Log(fmt::format(
      "cc_bookshelf_open => town:{0}, Level: {1}, progressState: {2}, unlockedBookCount: {3}, location: {4}",
      _town->Id(), _player->NextLevel(), progress, _collection->UnlockedBookCount(), location));
  Send("cc_bookshelf_open", {TownParameter(),
                             Level(),
                             {"progress_state", progress},
                             {"location", std::string(location)},
                             {"unlocked", _collection->UnlockedBookCount()}});
}

void CardCollectionAnalytics::LogEventInfoOpen() {
  Log(fmt::format("cc_info => town:{0}, Level: {1}", _town->Id(), _player->NextLevel()));
  Send("cc_info", {TownParameter(), Level()});
}

void CardCollectionAnalytics::LogEventPageOpen(const Cards::CardBookModel& book) {
  // Counts cards within this one book, unlike the collection's progress, which counts books: 4 of
  // 9 cards gives "4/9".
  const std::string progress = fmt::format("{0}/{1}", book.collectedCardCount, book.totalCardCount);
  Log(fmt::format("cc_page_open => town:{0}, Level: {1}, setId: {2} progressState: {3} newAmount: {4}", _town->Id(),
                  _player->NextLevel(), book.id, progress, book.notificationCount));
  Send("cc_page_open", {TownParameter(),
                        Level(),
                        {"set_id", book.id},
                        {"progress_state", progress},
                        {"new_amount", book.notificationCount}});
}

void CardCollectionAnalytics::LogEventTradeCornerOpen() {
  Log(fmt::format("cc_tradeCorner_open => town:{0}, Level: {1}, ExtraStars: {2}", _town->Id(), _player->NextLevel(),
                  _trade->TotalStarCount()));
  Send("cc_tradeCorner_open", {TownParameter(), Level(), {"extra_stars", _trade->TotalStarCount()}});
}

void CardCollectionAnalytics::LogEventGiftBoxOpen(int boxId, int64_t boxCost, bool autoSelect,
                                                  const Shop::RewardList& rewards) {
  // The amounts and the names below are joined with semicolons in the same order. For 100 coins
  // and one booster of id 2 they are "100;1" and "coin;booster_2".
  const std::string prize = AnalyticsHelper::GetRewardAmounts(rewards);
  const std::string prizeType = AnalyticsHelper::GetRewardNames(rewards);
  // The log line spells the flag through BoolText, while the event sends "on" or "off"; a change
  // to one does not reach the other.
  Log(
      fmt::format("cc_giftBox_open => town:{0}, Level: {1}, BoxId: {2}, IsAutoSelect: {3}, BoxCost: {4}, Prize: {5}, "
                  "PrizeType: {6}",
                  _town->Id(), _player->NextLevel(), boxId, BoolText(autoSelect), boxCost, prize, prizeType));
  Send("cc_giftBox_open", {TownParameter(),
                           Level(),
                           {"box_id", boxId},
                           {"auto_select", autoSelect ? "on" : "off"},
                           {"box_cost", boxCost},
                           {"prize", prize},
                           {"prize_type", prizeType}});
}

// Takes any reward list and picks the card packs out of it, so a caller need not know whether a
// pack was won. Two packs in the list give two events, and a list without packs gives none.
void CardCollectionAnalytics::LogPossibleCardPackWin(const Shop::RewardList& rewards, std::string_view location) {
  for (const Shop::RewardBaseModel& reward : rewards) {
    // A card reward may lack its pack; it is skipped because the lines below dereference it.
    if (reward.type != Shop::PMPurchaseItemType::Card || !reward.cardPack) continue;
    LogEventCardPackWin(*reward.cardPack, location);
    // Stars are reported per pack, after its own event, and a pack that brings no new stars
    // reports no currency.
    if (const int stars = reward.cardPack->NewStarCount(); stars > 0) _currencies->EarnStarCurrencyFromCardPack(stars);
  }
}

// Builds two lists in one pass over the pack, so the n-th state describes the n-th card. A new
// card 12 with 3 stars and an old card 40 with 5 stars give "12_3,40_5" and "new,old".
void CardCollectionAnalytics::LogEventCardPackWin(const Shop::CardPackRewardModel& pack, std::string_view location) {
  std::string cards, states;
  for (const Cards::CardModel& card : pack.cards) {
    // Chosen before either text grows, so both lists get the same separator: none for the first
    // card and a comma from the second on.
    const char* separator = cards.empty() && states.empty() ? "" : ",";
    cards += fmt::format("{0}{1}_{2}", separator, card.id, card.Star());
    states += fmt::format("{0}{1}", separator, card.isNew ? "new" : "old");
  }
  // The enumerator's name is the source of this word, so renaming a pack type changes what the
  // event reports.
  const std::string packType = Lowercase(EnumName(pack.packType));
  Log(fmt::format("cc_pack_win => town:{0}, Level: {1}, packType: {2} cards: {3} CardState: {4} location: {5}",
                  _town->Id(), _player->NextLevel(), packType, cards, states, location));
  Send("cc_pack_win", {TownParameter(),
                       Level(),
                       {"pack_type", packType},
                       {"card", cards},
                       {"card_state", states},
                       {"location", std::string(location)}});
}

void CardCollectionAnalytics::LogSetComplete(const std::vector<Cards::SetCompleteModel>& sets) {
  // Several books completed at once are reported separately, each with its own rewards.
  for (const Cards::SetCompleteModel& set : sets) LogEventSetComplete(set.id, set.rewards);
}

void CardCollectionAnalytics::LogEventSetComplete(int bookId, const Shop::RewardList& rewards) {
  // Reports each coin reward as earned currency on its own, so two coin rewards make two reports.
  // Other kinds of reward add nothing here but still appear in the prize texts below.
  for (const Shop::RewardBaseModel& reward : rewards) {
    if (reward.type == Shop::PMPurchaseItemType::Coin) {
      _currencies->EarnVirtualCurrency(EarnLocation::BookComplete, reward.amount);
    }
  }
  const std::string prize = AnalyticsHelper::GetRewardAmounts(rewards);
  const std::string prizeType = AnalyticsHelper::GetRewardNames(rewards);
  Log(fmt::format("cc_book_complete => town:{0}, Level: {1}, SetId: {2}, Prize: {3}, PrizeType: {4}", _town->Id(),
                  _player->NextLevel(), bookId, prize, prizeType));
  Send("cc_book_complete", {TownParameter(), Level(), {"set_id", bookId}, {"prize", prize}, {"prize_type", prizeType}});
}

}  // namespace Kelvo::Lumora::Analytics
