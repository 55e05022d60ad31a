/*
 * Reports what the caught bugs feed: a progress bar of steps, with events named pe_, and a league,
 * with events named lady_league_. The bar's events start from Head and go straight to the SDK
 * through SendDirect, while the league's start from LeagueHead and go through Send. Figures are
 * read from the models at the call, so the moment of a report decides whether it shows the state
 * before or after an update. Coins and stars that were won are also handed to the shared currency
 * reporter.
 */
#include "analytics/lady_bug_analytics.h"

#include "analytics/analytics_helper.h"
#include "analytics/firebase_recommended_analytics.h"
#include "analytics/league_parameters.h"
#include "app/player/player_model.h"
#include "kit/time/time_model.h"
#include "meta/ladybug/model/lady_bug_league_model.h"
#include "meta/ladybug/model/lady_bug_progress_bar_model.h"
#include "meta/town/model/town_model.h"
#include "platform/analytics.h"

namespace Kelvo::Lumora::Analytics {
namespace {

// The two spellings differ in their capital letter and are sent as they stand, this one with
// pe_playOn and the other with lady_league_playOn. Merging them would change the reported data of
// one event.
constexpr char PlayOnCostType[] = "coin";
constexpr char LeaguePlayOnCostType[] = "Coin";

// Reads a number back out of a parameter for the log. A parameter that holds text or a fraction
// gives 0 instead of throwing.
std::int64_t ValueOf(const Parameter& parameter) {
  const auto* number = std::get_if<int64_t>(&parameter.value);
  return number ? *number : 0;
}

}  // namespace

// The order counts: LogIntroPopupOpen reads the town and the level back by their positions, 0 and
// 1.
Platform::Parameters LadyBugAnalytics::Head() const {
  return {TownParameter(), Level(), {"type", std::string(EventType)}, {"event_id", _progressBar->EventId()}};
}

// The length of the current step, not its end on the whole bar: a step from 10 to 25 gives 15.
// Without a current step it is 0.
Parameter LadyBugAnalytics::FinalPoint() const {
  const auto& step = _progressBar->CurrentStepModel();
  return {"final_point", int64_t{step ? step->endPoint - step->startPoint : 0}};
}

// The way out for the bar's events. It calls the SDK itself rather than Send, and logs afterwards.
void LadyBugAnalytics::SendDirect(const std::string& event, Platform::Parameters parameters, std::string_view log) {
  _sdk->LogEvent(event, parameters);
  Log(log);
}

void LadyBugAnalytics::LogIntroPopupOpen() {
  const Platform::Parameters head = Head();
  // The head is copied into the call rather than moved, because the log text in the same call
  // still reads it and the order in which arguments are evaluated is not fixed.
  SendDirect("pe_popup_open", head,
             fmt::format("IntroPopupOpen: {0} Level: {1} Type: {2} EventId: {3}", ValueOf(head[0]), ValueOf(head[1]),
                         EventType, _progressBar->EventId()));
}

// Sends one event for each coin reward, so a list with 50 and 100 coins makes two events. Other
// kinds of reward are passed over.
void LadyBugAnalytics::EarnVirtualCurrency(const Shop::RewardList& rewards) {
  for (const Shop::RewardBaseModel& reward : rewards) {
    if (reward.type == Shop::PMPurchaseItemType::Coin)
      _currency->EarnVirtualCurrency(EarnLocation::LadyBug, reward.amount);
  }
}

// The step to report once claims are counted. With five steps, a full bar gives 5 whatever its
// current step still says; otherwise the current step is taken as it is.
int LadyBugAnalytics::StepAfterClaims() const {
  // A full bar stays on its last step; the claim of that step has moved the player past it.
  return _progressBar->HasCompletedAllSteps() ? static_cast<int>(_progressBar->Steps().size())
                                              : _progressBar->CurrentStep();
}

// The coins are reported first, then the win with its whole prize. The final point comes from the
// caller, since the claim has already moved the bar on and FinalPoint() would measure another
// step.
void LadyBugAnalytics::LogRewardWon(const Shop::RewardList& rewards, int finalPoint) {
  EarnVirtualCurrency(rewards);
  Platform::Parameters parameters = Head();
  const std::string prize = AnalyticsHelper::GetRewardAmounts(rewards);
  const std::string prizeType = AnalyticsHelper::GetRewardNames(rewards);
  const int step = StepAfterClaims();
  parameters.push_back({"step", int64_t{step}});
  parameters.push_back({"prize", prize});
  parameters.push_back({"prize_type", prizeType});
  parameters.push_back({"final_point", int64_t{finalPoint}});
  // The parameters may be moved out before the log text is built, so the text uses the local
  // values and the models, never the parameters.
  SendDirect("pe_win", std::move(parameters),
             fmt::format("RewardWon: {0} Level: {1} Type: {2} EventId: {3} Step: {4} Prize: {5} PrizeType: {6} "
                         "FinalPoint: {7}",
                         _town->Id(), _player->NextLevel(), EventType, _progressBar->EventId(), step, prize, prizeType,
                         finalPoint));
}

void LadyBugAnalytics::LogPointWon(int point) {
  // A full bar's total lies in none of its steps, so the bar still holds the step and the point from before the
  // update: the player stands past the last step, whose whole span the bugs have filled.
  const auto& steps = _progressBar->Steps();
  // The check for an empty list guards the calls to back() below.
  const bool isFull = _progressBar->HasCompletedAllSteps() && !steps.empty();
  const int step = StepAfterClaims();
  // For a full bar whose last step runs from 40 to 60, the progress point and the final point are
  // both 20. For any other bar the points within the current step and that step's length are used.
  const int progressPoint = isFull ? steps.back().endPoint - steps.back().startPoint : _progressBar->CurrentStepPoint();
  const std::int64_t finalPoint = isFull ? progressPoint : ValueOf(FinalPoint());
  Platform::Parameters parameters = Head();
  parameters.push_back({"step", int64_t{step}});
  parameters.push_back({"point", int64_t{point}});
  parameters.push_back({"progress_point", int64_t{progressPoint}});
  parameters.push_back({"final_point", finalPoint});
  SendDirect("pe_point_win", std::move(parameters),
             fmt::format("PointWon: {0} Level: {1} Type: {2} EventId: {3} Step: {4} Point: {5} ProgressPoint: {6} "
                         "FinalPoint: {7}",
                         _town->Id(), _player->NextLevel(), EventType, _progressBar->EventId(), step, point,
                         progressPoint, finalPoint));
}

// Sends nothing once the bar's event is no longer active. The caught bugs are reported as the lost
// points, next to the progress that the bar still holds.
void LadyBugAnalytics::LogPointLose(int capturedBugs) {
  if (!_progressBar->IsEventActive()) return;
  Platform::Parameters parameters = Head();
  parameters.push_back({"point", int64_t{capturedBugs}});
  parameters.push_back({"progress_point", int64_t{_progressBar->CurrentStepPoint()}});
  parameters.push_back(FinalPoint());
  SendDirect("pe_point_lose", std::move(parameters),
             fmt::format("PointLose: {0} Level: {1} Type: {2} EventId: {3} Point: {4} ProgressPoint: {5} FinalPoint: "
                         "{6}",
                         _town->Id(), _player->NextLevel(), EventType, _progressBar->EventId(), capturedBugs,
                         _progressBar->CurrentStepPoint(), ValueOf(FinalPoint())));
}

void LadyBugAnalytics::LogPlayOnProgressBar(int capturedBugs, int cost) {
  // The caught bugs are the bar's and the league's at once: a play-on is told as one of the two, by chance when both
  // run.
  const bool bar = _progressBar->IsEventActive();
  const bool league = _league->IsEventActiveForMe();
  // When just one of the two is running, the value of bar is already the answer: true chooses the
  // bar and false the league. The random draw is made only when both flags are equal.
  const bool toBar = bar != league ? bar : GetRandom().Range(0, 2) == 0;
  if (toBar) {
    SendPlayOnProgressBar(capturedBugs, cost);
  } else {
    // The league's event has no field for the caught bugs; the location word tells this path from
    // other callers.
    LogPlayOnLeague(cost, "jar");
  }
}

// Expects the choice between bar and league to have been made, and does not check whether the
// event is active.
void LadyBugAnalytics::SendPlayOnProgressBar(int capturedBugs, int cost) {
  Platform::Parameters parameters = Head();
  parameters.push_back({"point", int64_t{capturedBugs}});
  parameters.push_back({"play_on_cost", int64_t{cost}});
  parameters.push_back({"play_on_cost_type", std::string(PlayOnCostType)});
  parameters.push_back({"progress_point", int64_t{_progressBar->CurrentStepPoint()}});
  parameters.push_back(FinalPoint());
  SendDirect("pe_playOn", std::move(parameters),
             fmt::format("PlayOn: {0} Level: {1} Type: {2} EventId: {3} Point: {4} PlayOnCost: {5} PlayOnCostType: "
                         "{6} ProgressPoint: {7} FinalPoint: {8}",
                         _town->Id(), _player->NextLevel(), EventType, _progressBar->EventId(), capturedBugs, cost,
                         PlayOnCostType, _progressBar->CurrentStepPoint(), ValueOf(FinalPoint())));
}

// Holds three entries, and OnLeagueJoin counts on that when it reads the fourth by its position.
Platform::Parameters LadyBugAnalytics::LeagueHead() const {
  return {TownParameter(), Level(), {"event_id", _league->leagueData.leagueId}};
}

// The log's counterpart to LeagueHead; a field added to one belongs in the other.
std::string LadyBugAnalytics::LeagueHeadText(std::string_view event) const {
  return fmt::format("{0} Town:{1}, Level:{2},  EventId:{3}", event, _town->Id(), _player->NextLevel(),
                     _league->leagueData.leagueId);
}

Parameter LadyBugAnalytics::RemainingTime() const { return LeagueParameters::RemainingTime(*_league); }

// Reports the previous multiplier, whereas the result events report the current one.
void LadyBugAnalytics::LogPlayOnLeague(int cost, std::string_view location) {
  constexpr char Event[] = "lady_league_playOn";
  Log(fmt::format("{0}, Multiplier:{1}, PlayOnCost:{2},PlayOnCostType:{3}", LeagueHeadText(Event),
                  _league->previousMultiplier, cost, LeaguePlayOnCostType));
  Platform::Parameters parameters = LeagueHead();
  parameters.push_back({"multiplier", int64_t{_league->previousMultiplier}});
  parameters.push_back({"play_on_cost", int64_t{cost}});
  parameters.push_back({"play_on_cost_type", std::string(LeaguePlayOnCostType)});
  parameters.push_back({"location", std::string(location)});
  Send(Event, std::move(parameters));
}

void LadyBugAnalytics::LogIntroShown() {
  constexpr char Event[] = "lady_league_intro";
  Platform::Parameters parameters = LeagueHead();
  parameters.push_back(RemainingTime());
  // The last parameter is the remaining time just added. It has to be a double, as std::get throws
  // on another type, and nothing may be added between the two lines.
  Log(fmt::format("{0}, RemainingTime:{1}", LeagueHeadText(Event), std::get<double>(parameters.back().value)));
  Send(Event, std::move(parameters));
}

namespace {

// The zero defaults are themselves reported: a click on the result carries them in place of the
// real ids.
struct ResultIds {
  int64_t eventId = 0;
  int64_t leaderboardId = 0;
};

std::string_view ActionName(bool click) { return click ? "click" : "open"; }

}  // namespace

// Builds the result event for both the opening of the panels and the claim. A player who is not on
// the leaderboard gets rank 0, 0 points and an empty prize, while the leaderboard's size is still
// the real one.
Platform::Parameters LadyBugAnalytics::Result(ResultAction action) const {
  const bool click = action == ResultAction::Click;
  const ResultIds ids =
      click ? ResultIds{} : ResultIds{_league->leagueData.leagueId, _league->leaderBoard.leaderBoardId};
  const League::LeagueLeaderBoardRankModel* mine = _league->leaderBoard.Find(_player->Id());
  // A missing row and a row without rewards both become an empty list, so the prize texts below
  // need no case of their own.
  const Shop::RewardList rewards = mine && mine->reward.rewards ? *mine->reward.rewards : Shop::RewardList{};
  Platform::Parameters parameters{TownParameter(), Level(), {"event_id", ids.eventId}};
  parameters.push_back({"multiplier", int64_t{_league->currentMultiplier}});
  parameters.push_back({"leaderboard_id", ids.leaderboardId});
  parameters.push_back({"rank", int64_t{mine ? mine->rank : 0}});
  parameters.push_back({"total_point", int64_t{mine ? mine->score : 0}});
  parameters.push_back({"prize", AnalyticsHelper::GetRewardAmounts(rewards)});
  parameters.push_back({"prize_type", AnalyticsHelper::GetRewardNames(rewards)});
  parameters.push_back({"leaderboard_size", static_cast<int64_t>(_league->leaderBoard.rankList.size())});
  parameters.push_back({"action", std::string(ActionName(click))});
  return parameters;
}

// Works out the same values as Result for the log, so a change to the ids, the rank or the rewards
// has to be made in both.
std::string LadyBugAnalytics::ResultText(ResultAction action) const {
  const bool click = action == ResultAction::Click;
  const ResultIds ids =
      click ? ResultIds{} : ResultIds{_league->leagueData.leagueId, _league->leaderBoard.leaderBoardId};
  const League::LeagueLeaderBoardRankModel* mine = _league->leaderBoard.Find(_player->Id());
  const Shop::RewardList rewards = mine && mine->reward.rewards ? *mine->reward.rewards : Shop::RewardList{};
  return fmt::format(
      "lady_league_result Town:{0}, Level:{1},  EventId:{2}, leaderboardId:{3}, rank:{4},TotalPoint: {5}, Prize:{6}, "
      "PrizeType:{7}, LeaderBoardSize:{8}, Action: {9} ",
      _town->Id(), _player->NextLevel(), ids.eventId, ids.leaderboardId, mine ? mine->rank : 0, mine ? mine->score : 0,
      AnalyticsHelper::GetRewardAmounts(rewards), AnalyticsHelper::GetRewardNames(rewards),
      _league->leaderBoard.rankList.size(), ActionName(click));
}

void LadyBugAnalytics::LogLeagueResultPanelsShown() {
  Log(ResultText(ResultAction::Open));
  Send("lady_league_result", Result(ResultAction::Open));
}

// The click is reported first and the currency events follow, so the result is told even when it
// holds no coins or stars.
void LadyBugAnalytics::OnLeagueClaim() {
  Log(ResultText(ResultAction::Click));
  Send("lady_league_result", Result(ResultAction::Click));
  EarnLeagueCurrencyEvents();
}

void LadyBugAnalytics::EarnLeagueCurrencyEvents() {
  const League::LeagueLeaderBoardRankModel* mine = _league->leaderBoard.Find(_player->Id());
  // No row or no rewards means nothing was earned, and no currency event is sent.
  if (!mine || !mine->reward.rewards) return;
  const Shop::RewardList& rewards = *mine->reward.rewards;
  // Only the first coins and the first stars of the result count.
  const auto coins = std::ranges::find(rewards, Shop::PMPurchaseItemType::Coin, &Shop::RewardBaseModel::type);
  // A result with 100 and then 50 coins reports 100, unlike the bar's rewards, where each coin
  // reward is reported.
  if (coins != rewards.end()) {
    Log(fmt::format("RewardType:{0}, winAmount:{1}, Source:league, Coin:{2}", EnumName(coins->type), coins->amount,
                    _player->Coin()));
    _currency->EarnVirtualCurrency(EarnLocation::LadyBugLeague, coins->amount);
  }
  // Looked up apart from the coins, so a result with both sends two events and one with only stars
  // still sends its own.
  const auto stars = std::ranges::find(rewards, Shop::PMPurchaseItemType::Star, &Shop::RewardBaseModel::type);
  if (stars != rewards.end()) {
    Log(fmt::format("RewardType:{0}, winAmount:{1}, Source:league, Coin:{2}", EnumName(stars->type), stars->amount,
                    _player->Star()));
    _currency->EarnStarCurrency(EarnLocation::LadyBugLeague, stars->amount);
  }
}

// Only a gain is reported: a delta of 0 or less sends and logs nothing.
void LadyBugAnalytics::OnLeagueScoreUpdate(int delta) {
  if (delta < 1) return;
  constexpr char Event[] = "lady_league_point";
  Platform::Parameters parameters = LeagueHead();
  LeagueParameters::AppendScoreUpdate(parameters, *_league, delta);
  Log(fmt::format("{0}, {1}", LeagueHeadText(Event), LeagueParameters::ScoreUpdateText(*_league, delta)));
  Send(Event, std::move(parameters));
}

// Reads the leaderboard's id and the player's rank from the league, so both have to be filled in
// before the call.
void LadyBugAnalytics::OnLeagueJoin() {
  constexpr char Event[] = "lady_league_join";
  Platform::Parameters parameters = LeagueHead();
  parameters.push_back(RemainingTime());
  parameters.push_back({"leaderboard_id", _league->leaderBoard.leaderBoardId});
  parameters.push_back({"rank", int64_t{_league->myRank}});
  // Index 3 is the remaining time, right behind the three entries of LeagueHead. A change to that
  // head or to the order of the additions above would make std::get<double> read another parameter
  // and throw if it is not a double.
  Log(fmt::format("{0}, RemainingTime:{1}, leaderboardId:{2}, rank:{3}", LeagueHeadText(Event),
                  std::get<double>(parameters[3].value), _league->leaderBoard.leaderBoardId, _league->myRank));
  Send(Event, std::move(parameters));
}

}  // namespace Kelvo::Lumora::Analytics
