#include "analytics/lady_bug_analytics.h"

#include "analytics/analytics_helper.h"
#include "analytics/firebase_recommended_analytics.h"
#include "app/player/player_model.h"
#include "meta/ladybug/model/lady_bug_progress_bar_model.h"
#include "meta/town/model/town_model.h"
#include "platform/analytics.h"

namespace Kelvo::Lumora::Analytics {
namespace {

constexpr char PlayOnCostType[] = "coin";
constexpr char LeaguePlayOnCostType[] = "Coin";

std::int64_t ValueOf(const Parameter& parameter) {
  const auto* number = std::get_if<int64_t>(&parameter.value);
  return number ? *number : 0;
}

}  // namespace

Platform::Parameters LadyBugAnalytics::Head() const {
  return {TownParameter(), Level(), {"type", std::string(EventType)}, {"event_id", _progressBar->EventId()}};
}

Parameter LadyBugAnalytics::FinalPoint() const {
  const auto& step = _progressBar->CurrentStepModel();
  return {"final_point", int64_t{step ? step->endPoint - step->startPoint : 0}};
}

void LadyBugAnalytics::SendDirect(const std::string& event, Platform::Parameters parameters, std::string_view log) {
  _sdk->LogEvent(event, parameters);
  Log(log);
}

void LadyBugAnalytics::LogIntroPopupOpen() {
  const Platform::Parameters head = Head();
  SendDirect("pe_popup_open", head,
             fmt::format("IntroPopupOpen: {0} Level: {1} Type: {2} EventId: {3}", ValueOf(head[0]), ValueOf(head[1]),
                         EventType, _progressBar->EventId()));
}

void LadyBugAnalytics::EarnVirtualCurrency(const Shop::RewardList& rewards) {
  for (const Shop::RewardBaseModel& reward : rewards) {
    if (reward.type == Shop::PMPurchaseItemType::Coin)
      _currency->EarnVirtualCurrency(EarnLocation::LadyBug, reward.amount);
  }
}

void LadyBugAnalytics::LogRewardWon(const Shop::RewardList& rewards, int finalPoint) {
  EarnVirtualCurrency(rewards);
  Platform::Parameters parameters = Head();
  const std::string prize = AnalyticsHelper::GetRewardAmounts(rewards);
  const std::string prizeType = AnalyticsHelper::GetRewardNames(rewards);
  parameters.push_back({"step", int64_t{_progressBar->CurrentStep()}});
  parameters.push_back({"prize", prize});
  parameters.push_back({"prize_type", prizeType});
  parameters.push_back({"final_point", int64_t{finalPoint}});
  SendDirect("pe_win", std::move(parameters),
             fmt::format("RewardWon: {0} Level: {1} Type: {2} EventId: {3} Step: {4} Prize: {5} PrizeType: {6} "
                         "FinalPoint: {7}",
                         _town->Id(), _player->NextLevel(), EventType, _progressBar->EventId(),
                         _progressBar->CurrentStep(), prize, prizeType, finalPoint));
}

void LadyBugAnalytics::LogPointWon(int point) {
  Platform::Parameters parameters = Head();
  parameters.push_back({"step", int64_t{_progressBar->CurrentStep()}});
  parameters.push_back({"point", int64_t{point}});
  parameters.push_back({"progress_point", int64_t{_progressBar->CurrentStepPoint()}});
  parameters.push_back(FinalPoint());
  SendDirect("pe_point_win", std::move(parameters),
             fmt::format("PointWon: {0} Level: {1} Type: {2} EventId: {3} Step: {4} Point: {5} ProgressPoint: {6} "
                         "FinalPoint: {7}",
                         _town->Id(), _player->NextLevel(), EventType, _progressBar->EventId(),
                         _progressBar->CurrentStep(), point, _progressBar->CurrentStepPoint(), ValueOf(FinalPoint())));
}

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
  // The league is not among the running events here, so a play-on that keeps caught bugs is the bar's.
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

void LadyBugAnalytics::LogPlayOnLeague(int cost, std::string_view location) {
  Log(fmt::format("lady_league_playOn Town:{0}, Level:{1}, PlayOnCost:{2},PlayOnCostType:{3}", _town->Id(),
                  _player->NextLevel(), cost, LeaguePlayOnCostType));
  Send("lady_league_playOn", {TownParameter(),
                              Level(),
                              {"play_on_cost", int64_t{cost}},
                              {"play_on_cost_type", std::string(LeaguePlayOnCostType)},
                              {"location", std::string(location)}});
}

}  // namespace Kelvo::Lumora::Analytics
