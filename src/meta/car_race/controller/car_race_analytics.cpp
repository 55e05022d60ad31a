/*
 * Turns the race's state into usage events: an event method writes a text line and then sends the
 * same facts as parameters. Nearly everything is read from the event model at the moment of the
 * call, so callers have to log while the model still holds what is to be reported. The win event
 * has no outside caller: it follows the claim signal, together with the coins, stars and card
 * packs that the claim paid.
 */
#include "meta/car_race/controller/car_race_analytics.h"

#include <cmath>

#include "analytics/analytics_helper.h"
#include "analytics/firebase_recommended_analytics.h"
#include "app/player/player_model.h"
#include "engine/runtime/signal_bus.h"
#include "kit/time/time_model.h"
#include "meta/car_race/model/car_race_event_model.h"
#include "meta/car_race/network/car_race_commands.h"
#include "meta/cards/i_card_collection_analytics.h"
#include "meta/town/model/town_model.h"

namespace Kelvo::Lumora::CarRace {
namespace {

// A stage below 1 is reported as the first: 0 and -1 both give 1, while 3 stays 3.
int64_t GetStage(int stage) { return std::max(stage, 1); }

}  // namespace

// The target is an argument because the win event takes it from the race itself, while the point
// and lost events take it from the event model.
Platform::Parameters CarRaceAnalytics::RaceParameters(int64_t stage, int64_t targetNumber) const {
  return {TownParameter(),
          Level(),
          {"event_id", _eventModel->eventId},
          {"stage", stage},
          {"target_number", targetNumber},
          {"race_id", _eventModel->raceModel.raceId},
          {"race_point", int64_t{_eventModel->GetMyRacerScore()}}};
}

// Both lists are taken by value, so the entries of `more` can be moved behind those of `first`.
// The order is kept and names are not compared, so a name given in both lists would be there
// twice.
Platform::Parameters CarRaceAnalytics::With(Platform::Parameters first, Platform::Parameters more) {
  first.insert(first.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
  return first;
}

void CarRaceAnalytics::Initialize() {
  // `LogEventWin` is private and reached through this subscription alone, so without it no win
  // would be logged.
  _signals->On<CarRaceClaimExitSignal>().Subscribe(this, [this](const CarRaceClaimExitSignal&) { OnCarRaceClaim(); });
}

// Rounds up to whole hours, counted from the last tick's second: 90 minutes left are 1.5 and give
// 2, one minute gives 1. After the end the same rounding goes toward zero, so 30 minutes past give
// 0 and 90 minutes past give -1.
int64_t CarRaceAnalytics::RemainingHours() const {
  const auto left = std::chrono::duration<double, std::ratio<3600>>(_eventModel->endDate - _time->Now());
  return static_cast<int64_t>(std::ceil(left.count()));
}

std::string CarRaceAnalytics::Head(std::string_view event, int stage) const {
  return fmt::format("[CarRaceEvent]-[{0}]=> Town:{1}, Level:{2}, Stage:{3}, ", event, _town->Id(),
                     _player->NextLevel(), stage);
}

// Walks the racers in the order of the race's list and skips the player's by user id. With the
// player's id 7, racers 7, 12 and -5 scoring 3, 4 and 2 give "real_4;bot_2".
std::string CarRaceAnalytics::GetOpponents(const RaceModel& race, int64_t myUserId) {
  if (race.racers.empty()) return "";
  // -1 means that the caller gave no id, so it is looked up in the race. Both the racer and its
  // user info can be absent; the id then stays -1.
  if (myUserId == -1) myUserId = race.MyRacer() && race.MyRacer()->userInfo ? race.MyRacer()->userInfo->userId : -1;
  std::string text;
  for (size_t index = 0; index < race.racers.size(); ++index) {
    const RacerModel& racer = race.racers[index];
    const int64_t id = racer.userInfo ? racer.userInfo->userId : -1;
    if (id == myUserId) continue;
    // A racer with user info and a negative id is written as a bot.
    text += fmt::format("{0}_{1}", racer.userInfo && id < 0 ? "bot" : "real", racer.score);
    if (index + 1 < race.racers.size()) text += ";";
  }
  return text;
}

void CarRaceAnalytics::LogEventStartPopup() {
  const int64_t stage = GetStage(_eventModel->stage);
  Log(Head("cr_popup_open", static_cast<int>(stage)) +
      fmt::format("RemainingTime:{0}, objectiveTarget:{1}, EventId:{2}, TargetNumber:{3}", RemainingHours(),
                  _eventModel->finishScore, _eventModel->eventId, _eventModel->finishScore));
  Send("cr_popup_open", {TownParameter(),
                         Level(),
                         {"stage", stage},
                         {"event_id", _eventModel->eventId},
                         {"remaining_time", static_cast<double>(RemainingHours())},
                         {"target_number", int64_t{_eventModel->finishScore}}});
}

// The race id and the opponents come from the race model, so the joined race has to be in it
// before this is called; with no racers the opponent text is empty.
void CarRaceAnalytics::LogEventJoin() {
  const RaceModel& race = _eventModel->raceModel;
  const int64_t stage = GetStage(_eventModel->stage);
  Log(Head("cr_join", static_cast<int>(stage)) +
      fmt::format("RemainingTime:{0}, RaceId:{1}, EventId:{2}, TargetNumber:{3}", RemainingHours(), race.raceId,
                  _eventModel->eventId, _eventModel->finishScore));
  Send("cr_join", {TownParameter(),
                   Level(),
                   {"event_id", _eventModel->eventId},
                   {"stage", stage},
                   {"target_number", int64_t{_eventModel->finishScore}},
                   {"race_id", race.raceId},
                   {"remaining_time", static_cast<double>(RemainingHours())},
                   {"opponent", GetOpponents(race)}});
}

// `increaseAmount` is the gain alone, while race_point in the shared parameters is the total that
// includes it: a rise from 3 to 5 sends a point of 2 and a race_point of 5.
void CarRaceAnalytics::LogRacePointIncrease(int increaseAmount) {
  const RaceModel& race = _eventModel->raceModel;
  const int64_t stage = GetStage(_eventModel->stage);
  Log(fmt::format("[CarRaceEvent]-[{0}]=> Town:{1}, Level:{2}, Stage:{3}, racePoint: {4},", "cr_point", _town->Id(),
                  _player->NextLevel(), stage, _eventModel->GetMyRacerScore()) +
      fmt::format(" pointIncrease: {0} objectiveTarget:{1}, EventId:{2}, RaceId:{3}, TargetNumber:{4}", increaseAmount,
                  _eventModel->finishScore, _eventModel->eventId, race.raceId, _eventModel->finishScore));
  Send("cr_point",
       With(RaceParameters(stage, int64_t{_eventModel->finishScore}), {{"point", int64_t{increaseAmount}}}));
}

// The race id and the price type come from the race passed in; the stage and the event id are
// still the model's at the time of the call.
void CarRaceAnalytics::LogEventRetryPopup(std::string_view action, const RaceModel& race) {
  const int64_t stage = GetStage(_eventModel->stage);
  // Every cost type other than an ad is reported as coins.
  const char* priceType = race.userRetryState == Shop::CostType::Ad ? "ad" : "coin";
  Log(fmt::format("[CarRaceEvent]-[{0}]=> Town:{1}, Level:{2}, Stage:{3}, Action:{4},", "cr_retry", _town->Id(),
                  _player->NextLevel(), stage, action) +
      fmt::format("RemainingTime:{0}, RaceId:{1}, EventId:{2} ", RemainingHours(), race.raceId, _eventModel->eventId) +
      fmt::format("CoinBalance:{0}", _player->Coin()));
  Send("cr_retry", {TownParameter(),
                    Level(),
                    {"event_id", _eventModel->eventId},
                    {"stage", stage},
                    {"race_id", race.raceId},
                    {"action", std::string(action)},
                    {"remaining_time", static_cast<double>(RemainingHours())},
                    {"retry_price", int64_t{1}},
                    {"retry_price_type", priceType},
                    CoinBalance()});
}

// Goes out as a currency event alone, without the race's parameters.
void CarRaceAnalytics::LogCoinSpendEvent(int coinSpend) {
  _currency->SpendVirtualCurrency(Analytics::SpendLocation::CarRaceRetry, coinSpend);
}

// The reward model has to hold the claimed rewards when the signal arrives: with an empty list
// neither the win nor any currency is logged.
void CarRaceAnalytics::OnCarRaceClaim() {
  const Shop::RewardList& rewards = _rewardModel->rewards;
  if (rewards.empty()) return;
  LogEventWin();
  // The search stops at the first coin entry, and a list without one reports no coins. The stars
  // below are handled alike.
  const auto coins = std::ranges::find(rewards, Shop::PMPurchaseItemType::Coin, &Shop::RewardBaseModel::type);
  if (coins != rewards.end()) _currency->EarnVirtualCurrency(Analytics::EarnLocation::CarRace, coins->amount);
  const auto stars = std::ranges::find(rewards, Shop::PMPurchaseItemType::Star, &Shop::RewardBaseModel::type);
  if (stars != rewards.end()) _currency->EarnStarCurrency(Analytics::EarnLocation::CarRace, stars->amount);
  _cardAnalytics->LogPossibleCardPackWin(rewards, Cards::PackWinLocation::CarRace);
}

// Steps the stage back by one: a model that stands at 3 after the claim reports a win of stage 2.
// The lower bound still applies, so 1 gives 0 and is reported as 1.
void CarRaceAnalytics::LogEventWin() {
  const RaceModel& race = _eventModel->raceModel;
  // The claim has moved the stage on already.
  const int64_t stage = GetStage(_eventModel->stage - 1);
  // A race without the player's car reports rank 0.
  const auto mine = std::ranges::find_if(race.racers, &RacerModel::isMyCar);
  const int64_t rank = mine != race.racers.end() ? mine->rank : 0;
  const std::string prize = Analytics::AnalyticsHelper::GetRewardAmounts(_rewardModel->rewards);
  const std::string prizeType = Analytics::AnalyticsHelper::GetRewardNames(_rewardModel->rewards);
  Log(fmt::format("[CarRaceEvent]-[{0}]=> Town:{1}, Level:{2}, Stage:{3}, RacePoint:{4}, opponents:{5},", "cr_win",
                  _town->Id(), _player->NextLevel(), stage, _eventModel->GetMyRacerScore(), GetOpponents(race)) +
      fmt::format("RemainingTime:{0}, RaceId:{1}, EventId:{2}, PrizeAmount:{3}, PrizeType:{4}, ", RemainingHours(),
                  race.raceId, _eventModel->eventId, prize, prizeType) +
      fmt::format("CoinBalance:{0}", _player->Coin()));
  // The target is the finish score of the race that was won, not the event model's, in keeping
  // with the stage that was stepped back above.
  Send("cr_win", With(RaceParameters(stage, int64_t{race.finishScore}),
                      {{"opponent", GetOpponents(race)},
                       {"remaining_time", static_cast<double>(RemainingHours())},
                       {"prize", prize},
                       {"prize_type", prizeType},
                       CoinBalance(),
                       {"rank", rank}}));
}

// Unlike a win, a loss is reported with the model's stage as it stands, since no claim has moved
// it on.
void CarRaceAnalytics::LogEventLost() {
  const RaceModel& race = _eventModel->raceModel;
  const int64_t stage = GetStage(_eventModel->stage);
  Log(fmt::format("[CarRaceEvent]-[{0}]=> Town:{1}, Level:{2}, Stage:{3}, RacePoint:{4}, opponents:{5},", "cr_lost",
                  _town->Id(), _player->NextLevel(), stage, _eventModel->GetMyRacerScore(), GetOpponents(race)) +
      fmt::format("RemainingTime:{0}, RaceId:{1}, EventId:{2},  objectiveTarget:{3}, TargetNumber:{4}",
                  RemainingHours(), race.raceId, _eventModel->eventId, _eventModel->finishScore,
                  _eventModel->finishScore));
  Send("cr_lost", With(RaceParameters(stage, int64_t{_eventModel->finishScore}),
                       {{"opponent", GetOpponents(race)},
                        {"remaining_time", static_cast<double>(RemainingHours())},
                        {"rank", int64_t{race.GetMyRank()}}}));
}

}  // namespace Kelvo::Lumora::CarRace
