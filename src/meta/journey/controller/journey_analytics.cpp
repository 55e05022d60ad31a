/*
 * Reports what happens in the journey, in most methods both as a log line and as an analytics
 * event. Values such as the step, the points and the season are read from the models at the moment
 * of the call, so a method must be called while the models still describe what it reports.
 * Collected rewards take a second path as well: their coins are booked as earned currency, and
 * their list goes to the card analytics. The log line and the event are built separately, so a new
 * value has to be added to both.
 */
#include "meta/journey/controller/journey_analytics.h"

#include <cmath>

#include "analytics/analytics_helper.h"
#include "analytics/firebase_recommended_analytics.h"
#include "app/player/player_model.h"
#include "foundation/log/kelvo_logger.h"
#include "kit/time/time_model.h"
#include "meta/cards/i_card_collection_analytics.h"
#include "meta/journey/model/journey_main_model.h"
#include "meta/town/model/town_model.h"

namespace Kelvo::Lumora::Journey {

using Analytics::AnalyticsHelper::GetRewardAmounts;
using Analytics::AnalyticsHelper::GetRewardNames;

// The step the model is on now. Once the model has advanced, this gives the new step, which is why
// StepWinEvent takes the completed one as an argument. The braces refuse a narrowing conversion at
// compile time.
Analytics::Parameter JourneyAnalytics::Step() const { return {"step", int64_t{_model->CurrentStep()}}; }

Analytics::Parameter JourneyAnalytics::EventId() const { return {"event_id", _model->EventId()}; }

// The season's name, which goes out beside the event id and not in place of it.
Analytics::Parameter JourneyAnalytics::Key() const { return {"key", _model->SeasonName()}; }

// Whole hours until the end, rounded up: one second left gives 1, and 3601 seconds give 2. After
// the end the result is 0 for the first hour and negative from then on, so 90 minutes past gives
// -1.
double JourneyAnalytics::GetRemainingTime() const {
  // Counting in double keeps the fraction of a second, so even the last instant before the end
  // still rounds up to 1.
  const auto left = std::chrono::duration<double>(_model->EndDate() - _time->Now()).count();
  // Adding 0 writes no "-0" for the last hour's remains.
  return std::ceil(left / 3600) + 0.0;
}

void JourneyAnalytics::OpenEvent() {
  // Read once, so that the log line and the event agree. The pass goes out as the text "1" or "0",
  // not as a boolean.
  const bool hasPass = _model->UserStateModel().HasGoldPass();
  Log(fmt::format(
      "Event: journey_open, Town: {0}, Level: {1}, Step: {2}, GoldPass: {3}, CurrentPoint: {4}, FinalPoint: {5}, "
      "RemainingTime: {6}, EventId: {7}, Key: {8}",
      _town->Id(), _player->NextLevel(), _model->CurrentStep(), hasPass ? "1" : "0", _model->CurrentStepProgress(),
      _model->GetCurrentStepFinishPoint(), GetRemainingTime(), _model->EventId(), _model->SeasonName()));
  Send(std::string(JourneyConstants::JourneyEventOpen), {TownParameter(),
                                                         Level(),
                                                         Step(),
                                                         {"gold_pass", hasPass ? "1" : "0"},
                                                         {"current_point", int64_t{_model->CurrentStepProgress()}},
                                                         {"final_point", int64_t{_model->GetCurrentStepFinishPoint()}},
                                                         RemainingTime(),
                                                         EventId(),
                                                         Key()});
}

// Shares its event name with GoldPassSuccessEvent; only the action, "open" or "success", tells the
// two apart.
void JourneyAnalytics::GoldPassOpenEvent(std::string_view location) {
  Send(std::string(JourneyConstants::JourneyGoldPass),
       {TownParameter(), Level(), Step(), {"action", "open"}, {"location", std::string(location)}, EventId(), Key()});
  Log(fmt::format("Event: journey_goldPass, Level:{0}, Town:{1}, Step:{2}, Action:open, Location:{3}, eventId:{4}",
                  _player->NextLevel(), _town->Id(), _model->CurrentStep(), location, _model->EventId()));
}

// The price and the currency are passed on as the caller's text, with no parsing or rounding, so
// the caller decides their format.
void JourneyAnalytics::GoldPassSuccessEvent(std::string_view location, std::string_view passType,
                                            std::string_view price, std::string_view currency) {
  Send(std::string(JourneyConstants::JourneyGoldPass), {TownParameter(),
                                                        Step(),
                                                        Level(),
                                                        {"action", "success"},
                                                        {"location", std::string(location)},
                                                        {"pass_type", std::string(passType)},
                                                        {"price", std::string(price)},
                                                        {"price_currency", std::string(currency)},
                                                        EventId(),
                                                        Key()});
  Log(fmt::format(
      "Event: journey_goldPass, Level: {0}, Town: {1}, Step: {2}, Action: success, Location: {3}, PassType: {4}, "
      "Price: {5}, PriceCurrency: {6}, eventId: {7}",
      _player->NextLevel(), _town->Id(), _model->CurrentStep(), location, passType, price, currency,
      _model->EventId()));
}

// Reports one collected reward and then books what it contained. The reward is looked up by id in
// the progress model, so it must still be there when this is called.
void JourneyAnalytics::CollectEvent(std::string_view buttonType, int rewardId) {
  const JourneyStepRewardModel* reward = _model->ProgressModel().Reward(rewardId);
  // An id the model doesn't know leaves no trace at all: no log line, no event and no booked
  // coins.
  if (!reward) return;
  const Shop::RewardList& rewards = reward->rewards;
  Log(fmt::format(
      "Event: journey_collect,RewardID: {0} Level:{1}, Town:{2}, Step:{3}, ButtonType:{4}, GoldPass:{5}, Prize:{6}, "
      "PriceType:{7}, RemainingTime:{8}, eventId:{9}",
      rewardId, _player->NextLevel(), _town->Id(), _model->CurrentStep(), buttonType, rewardId > 99 ? "True" : "False",
      GetRewardAmounts(rewards), GetRewardNames(rewards), GetRemainingTime(), _model->EventId()));
  // Ids above 99 count as rewards of the gold pass: 99 sends "0" and 100 sends "1". The log line
  // applies the same limit but writes True or False, so a change to the id ranges has to touch
  // both.
  Send(std::string(JourneyConstants::JourneyCollect), {TownParameter(),
                                                       Level(),
                                                       Step(),
                                                       {"button_type", std::string(buttonType)},
                                                       {"gold_pass", rewardId > 99 ? "1" : "0"},
                                                       {"prize", GetRewardAmounts(rewards)},
                                                       {"reward_id", int64_t{rewardId}},
                                                       {"prize_type", GetRewardNames(rewards)},
                                                       RemainingTime(),
                                                       EventId(),
                                                       {"key", _model->EventId()}});
  // Part of each single collect, so callers of CollectEvent must not book the same rewards again.
  LogRewardClaimAnalytics(rewards);
}

// Sends one event per reward, not one for the whole tap: three known ids give three events, each
// with the button type "collect_all". An id listed twice is reported and booked twice, so the list
// should hold each id once. An empty list sends nothing.
void JourneyAnalytics::CollectAllEvent(const std::vector<int>& collectedIds) {
  for (const int id : collectedIds) CollectEvent("collect_all", id);
}

void JourneyAnalytics::LogRewardClaimAnalytics(const Shop::RewardList& rewards) {
  EarnVirtualCurrencyEvent(rewards);
  // The list goes over whole, coins included; unlike the currency loop, nothing is filtered here.
  _cards->LogPossibleCardPackWin(rewards, Cards::PackWinLocation::Journey);
}

// Books each coin reward by itself without adding them up, so rewards of 100 and 50 coins make two
// calls. Rewards of other types are skipped, and a list without coins books nothing.
void JourneyAnalytics::EarnVirtualCurrencyEvent(const Shop::RewardList& rewards) {
  for (const Shop::RewardBaseModel& reward : rewards) {
    if (reward.type != Shop::PMPurchaseItemType::Coin) continue;
    _currency->EarnVirtualCurrency(Analytics::EarnLocation::Journey, static_cast<std::int32_t>(reward.amount));
  }
}

// The amount goes out twice, as earned currency and as the event's prize. It comes as a plain
// number and not as a reward list, so the coins are booked here directly and the card analytics
// are not involved.
void JourneyAnalytics::GoldChestWinEvent(std::int64_t amount) {
  _currency->EarnVirtualCurrency(Analytics::EarnLocation::Journey, static_cast<std::int32_t>(amount));
  Send(std::string(JourneyConstants::JourneyGoldChestWin),
       {TownParameter(), Level(), {"prize", amount}, {"prize_type", "coin"}, EventId(), Key()});
  Log(fmt::format("Event: {0}, Town: {1}, Level: {2}, Prize: {3}, PrizeType: coin, EventId: {4}, Key: {5}",
                  JourneyConstants::JourneyGoldChestWin, _town->Id(), _player->NextLevel(), amount, _model->EventId(),
                  _model->SeasonName()));
}

// Describes the step passed in, whatever step the model is on now. An unknown step is neither
// logged nor sent.
void JourneyAnalytics::StepWinEvent(int completedStep) {
  const JourneyStepModel* step = _model->ProgressModel().GetStep(completedStep);
  if (!step) return;
  const bool hasPass = _model->UserStateModel().HasGoldPass();
  const Shop::RewardList& free = step->freeRewardModel->rewards;
  // Both reward lists are taken before the pass is considered, so a step needs both reward models
  // even for a player without the pass.
  const Shop::RewardList& gold = step->passRewardModel->rewards;
  Log(fmt::format(
      "Event: journey_step_win, Level:{0}, Town:{1}, Step:{2}, FreePrize:{3}, FreePrizeType:{4}, GoldPrize:{5}, "
      "GoldPrizeType:{6}, eventId:{7}, Key:{8}",
      _player->NextLevel(), _town->Id(), completedStep, GetRewardAmounts(free), GetRewardNames(free),
      hasPass ? GetRewardAmounts(gold) : "", hasPass ? GetRewardNames(gold) : "", _model->EventId(),
      _model->SeasonName()));
  // Without the pass the gold fields are sent empty instead of being left out, so the event has
  // the same set of parameters for all players.
  Send(std::string(JourneyConstants::JourneyStepWin), {TownParameter(),
                                                       Level(),
                                                       {"step", std::to_string(completedStep)},
                                                       {"free_prize", GetRewardAmounts(free)},
                                                       {"free_prize_type", GetRewardNames(free)},
                                                       {"gold_prize", hasPass ? GetRewardAmounts(gold) : ""},
                                                       {"gold_prize_type", hasPass ? GetRewardNames(gold) : ""},
                                                       EventId(),
                                                       Key()});
}

void JourneyAnalytics::PointEvent() {
  // Read once, so the log line and the event show the same goal beside the current points.
  const int finish = _model->GetCurrentStepFinishPoint();
  Log(
      fmt::format("Event:journey_point, Level:{0}, Town:{1}, Step:{2}, CurrentPoint:{3}, FinalPoint:{4}, eventId:{5}, "
                  "Key:{6}",
                  _player->NextLevel(), _town->Id(), _model->CurrentStep(), _model->CurrentStepProgress(), finish,
                  _model->EventId(), _model->SeasonName()));
  Send(std::string(JourneyConstants::JourneyEventPoint), {TownParameter(),
                                                          Level(),
                                                          Step(),
                                                          {"current_point", int64_t{_model->CurrentStepProgress()}},
                                                          {"final_point", int64_t{finish}},
                                                          EventId(),
                                                          Key()});
}

// The action is the caller's own word and isn't checked against a list, so callers must keep its
// spelling stable for the events to group together.
void JourneyAnalytics::ShopOfferEvent(std::string_view action) {
  Log(fmt::format("Event: {0}, Town: {1}, Level: {2}, Step: {3}, Action: {4}, EventId: {5}, Key: {6}",
                  JourneyConstants::JourneyShop, _town->Id(), _player->NextLevel(), _model->CurrentStep(), action,
                  _model->EventId(), _model->SeasonName()));
  Send(std::string(JourneyConstants::JourneyShop),
       {TownParameter(), Level(), Step(), {"action", std::string(action)}, EventId(), Key()});
}

}  // namespace Kelvo::Lumora::Journey
