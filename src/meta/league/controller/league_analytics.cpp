/*
 * Turns moments of the league into analytics events, each paired with a readable log line. An
 * event method starts from Common or Result, appends its own parameters, logs the same facts as
 * text and hands the list to Send. The models are read at the moment of the call, so a caller has
 * to report before it changes the state it wants reported. A claim also goes to the currency
 * analytics, after its result event.
 */
#include "meta/league/controller/league_analytics.h"

#include "analytics/analytics_helper.h"
#include "analytics/league_parameters.h"
#include "app/player/player_model.h"
#include "meta/league/model/league_model.h"
#include "meta/town/model/town_model.h"

namespace Kelvo::Lumora::League {
std::string_view LeagueAnalytics::GetLeagueProgress(LeagueTransitionType transition) {
  switch (transition) {
    case LeagueTransitionType::Up:
      return "higher";
    case LeagueTransitionType::Down:
      return "lower";
    case LeagueTransitionType::Same:
      return "same";
  }
  // Reached when the value matches none of the three cases, since the switch has no default.
  return "";
}

// Returns a fresh list that the caller owns and extends. CommonText gives the same four facts for
// the log, so a change to one belongs in the other too.
Platform::Parameters LeagueAnalytics::Common() const {
  return {TownParameter(),
          Level(),
          {"event_id", _league->leagueData.leagueId},
          {"league_type", std::string(LowerName(_league->myTier))}};
}

Analytics::Parameter LeagueAnalytics::RemainingTime() const {
  return Analytics::LeagueParameters::RemainingTime(*_league);
}

std::string LeagueAnalytics::CommonText() const {
  return fmt::format("Town:{0}, Level:{1},  EventId:{2},  LeagueType:{3}", _town->Id(), _player->NextLevel(),
                     _league->leagueData.leagueId, LowerName(_league->myTier));
}

void LeagueAnalytics::LogIntroShown() {
  Platform::Parameters parameters = Common();
  parameters.push_back(RemainingTime());
  // Reads back the parameter pushed just above, so the remaining time has to stay last in the list
  // and hold a double; std::get throws on another type.
  Log(fmt::format("{0} {1}, RemainingTime:{2}", "league_intro", CommonText(),
                  std::get<double>(parameters.back().value)));
  // The list is moved away here, so the log line that reads it has to come first.
  Send("league_intro", std::move(parameters));
}

void LeagueAnalytics::LogPlayOn(int cost) {
  Platform::Parameters parameters = Common();
  // Takes the previous multiplier, as GetMultiplierDataForGamePopups does, because
  // LeagueMainController resets the current one when a level starts.
  parameters.push_back({"multiplier", int64_t{_league->previousMultiplier}});
  parameters.push_back({"play_on_cost", int64_t{cost}});
  parameters.push_back({"play_on_cost_type", std::string("Coin")});
  Log(fmt::format("{0} {1}, Multiplier:{2}, PlayOnCost:{3},PlayOnCostType:{4}", "league_playOn", CommonText(),
                  _league->previousMultiplier, cost, "Coin"));
  Send("league_playOn", std::move(parameters));
}

void LeagueAnalytics::OnScoreUpdate(int delta) {
  if (delta < 1) return;
  Platform::Parameters parameters = Common();
  Analytics::LeagueParameters::AppendScoreUpdate(parameters, *_league, delta);
  // The text is built from the same league and delta as the appended parameters, which keeps log
  // and event in step.
  Log(fmt::format("{0} {1}, {2}", "league_point", CommonText(),
                  Analytics::LeagueParameters::ScoreUpdateText(*_league, delta)));
  Send("league_point", std::move(parameters));
}

void LeagueAnalytics::OnLeagueJoin() {
  Platform::Parameters parameters = Common();
  parameters.push_back(RemainingTime());
  parameters.push_back({"leaderboard_id", _league->leaderBoard.leaderBoardId});
  parameters.push_back({"rank", int64_t{_league->myRank}});
  Log(fmt::format("{0} {1}, leaderboardId:{2}, rank:{3}", "league_join", CommonText(),
                  _league->leaderBoard.leaderBoardId, _league->myRank));
  Send("league_join", std::move(parameters));
}

// Shared by the opening of the result panel and the claim. It has to run while the leaderboard
// still holds the finished league's rows.
Platform::Parameters LeagueAnalytics::Result() const {
  // Null when the player has no row. The event still goes out then, with rank 0, total_point 0 and
  // the chest type None.
  const LeagueLeaderBoardRankModel* mine = _league->leaderBoard.Find(_player->Id());
  Platform::Parameters parameters = Common();
  parameters.push_back({"multiplier", int64_t{_league->currentMultiplier}});
  parameters.push_back({"leaderboard_id", _league->leaderBoard.leaderBoardId});
  parameters.push_back({"rank", int64_t{mine ? mine->rank : 0}});
  parameters.push_back({"total_point", int64_t{mine ? mine->score : 0}});
  parameters.push_back(
      {"chest_type", std::string(ChestTypeName(mine ? mine->reward.chestType : Shop::ChestType::None))});
  // The size is unsigned, and braces would reject that conversion as narrowing, hence the cast
  // where the other numbers use int64_t{}.
  parameters.push_back({"leaderboard_size", static_cast<int64_t>(_league->leaderBoard.rankList.size())});
  parameters.push_back({"league_type_progress", std::string(GetLeagueProgress(_league->GetTransition()))});
  return parameters;
}

void LeagueAnalytics::LogLeagueResultPanelsShown() {
  Platform::Parameters parameters = Result();
  // Opening and claiming send the same event name; the action, "open" here and "click" in
  // OnLeagueClaim, tells them apart.
  parameters.push_back({"action", std::string("open")});
  Log(fmt::format("{0} {1}, leaderboardId:{2}, rank:{3}, leagueTypeProgress:{4}, Action: open ", "league_result",
                  CommonText(), _league->leaderBoard.leaderBoardId, _league->myRank,
                  GetLeagueProgress(_league->GetTransition())));
  Send("league_result", std::move(parameters));
}

void LeagueAnalytics::OnLeagueClaim() {
  const LeagueLeaderBoardRankModel* mine = _league->leaderBoard.Find(_player->Id());
  // A copy, so the list does not depend on the leaderboard while it is reported. Without a row or
  // without rewards it is empty: the result event is still sent, and EarnCurrencyEvents then finds
  // nothing to report.
  const Shop::RewardList rewards = mine && mine->reward.rewards ? *mine->reward.rewards : Shop::RewardList{};
  Platform::Parameters parameters = Result();
  parameters.push_back({"prize", Analytics::AnalyticsHelper::GetRewardAmounts(rewards)});
  parameters.push_back({"prize_type", Analytics::AnalyticsHelper::GetRewardNames(rewards)});
  parameters.push_back({"action", std::string("click")});
  Log(fmt::format("{0} {1}, leaderboardId:{2}, rank:{3}, Prize:{4}, PrizeType:{5}, Action: click ", "league_result",
                  CommonText(), _league->leaderBoard.leaderBoardId, mine ? mine->rank : 0,
                  Analytics::AnalyticsHelper::GetRewardAmounts(rewards),
                  Analytics::AnalyticsHelper::GetRewardNames(rewards)));
  Send("league_result", std::move(parameters));
  EarnCurrencyEvents(rewards);
}

// Only the first coins and the first stars of the place's rewards count.
void LeagueAnalytics::EarnCurrencyEvents(const Shop::RewardList& rewards) {
  const auto first = [&rewards](Shop::PMPurchaseItemType type) {
    // Compares the type of each reward through the projection. The returned pointer leads into the
    // caller's list, so it must not outlive this call.
    const auto found = std::ranges::find(rewards, type, &Shop::RewardBaseModel::type);
    return found == rewards.end() ? nullptr : &*found;
  };
  if (const Shop::RewardBaseModel* coins = first(Shop::PMPurchaseItemType::Coin)) {
    // The balance in the log is what the player model holds at this moment; nothing here adds the
    // prize to it.
    Log(fmt::format("RewardType:{0}, winAmount:{1}, Source:league, Coin:{2}", EnumName(coins->type), coins->amount,
                    _player->Coin()));
    _currency->EarnVirtualCurrency(Analytics::EarnLocation::League, coins->amount);
  }
  if (const Shop::RewardBaseModel* stars = first(Shop::PMPurchaseItemType::Star)) {
    Log(fmt::format("RewardType:{0}, winAmount:{1}, Source:league, Star:{2}", EnumName(stars->type), stars->amount,
                    _player->Star()));
    _currency->EarnStarCurrency(Analytics::EarnLocation::League, stars->amount);
  }
}

}  // namespace Kelvo::Lumora::League
