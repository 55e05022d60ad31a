#include "meta/journey/controller/journey_analytics.h"

#include "analytics/analytics_helper.h"
#include "foundation/log/kelvo_logger.h"
#include "meta/journey/model/journey_main_model.h"

namespace Kelvo::Lumora::Journey {

using Analytics::AnalyticsHelper::GetRewardAmounts;
using Analytics::AnalyticsHelper::GetRewardNames;

Analytics::Parameter JourneyAnalytics::Step() const { return {"step", int64_t{_model->CurrentStep()}}; }

Analytics::Parameter JourneyAnalytics::EventId() const { return {"event_id", _model->EventId()}; }

Analytics::Parameter JourneyAnalytics::Key() const { return {"key", _model->SeasonName()}; }

void JourneyAnalytics::StepWinEvent(int completedStep) {
  const JourneyStepModel* step = _model->ProgressModel().GetStep(completedStep);
  if (!step) return;
  const bool hasPass = _model->UserStateModel().HasGoldPass();
  const Shop::RewardList& free = step->freeRewardModel->rewards;
  const Shop::RewardList& gold = step->passRewardModel->rewards;
  Log(fmt::format("journey_step_win => step: {0}, gold pass: {1}, event: {2}", completedStep, BoolText(hasPass),
                  _model->EventId()));
  Send("journey_step_win", {TownParameter(),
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
  const int finish = _model->GetCurrentStepFinishPoint();
  Log(fmt::format("journey_point => step: {0}, point: {1}/{2}, event: {3}", _model->CurrentStep(),
                  _model->CurrentStepProgress(), finish, _model->EventId()));
  Send("journey_point", {TownParameter(),
                         Level(),
                         Step(),
                         {"current_point", int64_t{_model->CurrentStepProgress()}},
                         {"final_point", int64_t{finish}},
                         EventId(),
                         Key()});
}

void JourneyAnalytics::ShopOfferEvent(std::string_view action) {
  Log(fmt::format("journey_shop => action: {0}, event: {1}", action, _model->EventId()));
  Send("journey_shop", {TownParameter(), Level(), Step(), {"action", std::string(action)}, EventId(), Key()});
}

}  // namespace Kelvo::Lumora::Journey
