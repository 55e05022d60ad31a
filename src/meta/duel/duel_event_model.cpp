/*
 * Turns the live-events messages into the duel event's prices, prize, star rule and end time.
 * ApplyData has to run before Update can count anything, since the star rule that it stores is the
 * divisor there. Clear moves the end into the distant past, so that a cleared event reads as
 * expired without a flag of its own.
 */
#include "meta/duel/duel_event_model.h"

#include "foundation/log/kelvo_logger.h"
#include "foundation/util/date_text.h"
#include "kit/rewards/cost_base_model.h"
#include "kit/rewards/reward_unpack_helper.h"
#include "kit/time/time_model.h"
#include "protocol/messages.h"

namespace Kelvo::Lumora::Duel {
namespace {

// A missing cost, or one that yields no model, counts as 0.
int64_t AmountOf(const std::unique_ptr<Wire::CostT>& cost) {
  if (!cost) return 0;
  const std::optional<Shop::CostBaseModel> model = Shop::CostHelper::CreateCostModel(*cost);
  return model ? model->amount : 0;
}

}  // namespace

void DuelEventModel::ApplyData(const Wire::EventT& event, const Wire::InstantDuelEventConfigT& config) {
  // Both prices are unpacked before the first field is written, so that a price that throws leaves
  // the model as it was.
  const int64_t newCost = AmountOf(config.play_cost);
  const int64_t newExitCost = AmountOf(config.exit_cost);
  eventEndDate = Player::SecondsAfter(_time->CountsFrom(), event.event_duration_seconds);
  eventId = event.event_id;
  cost = newCost;
  exitCost = newExitCost;
  reward = config.reward ? Shop::RewardUnpackHelper::UnpackReward(config.reward->data).amount : 0;
  starWinCount = config.star_win_count;
  maxStarCount = config.max_star_count;
  isPreview = !event.eligible_to_join;
  const auto& preview = event.event_preview_config;
  // Without a preview both fall back to 0, so that nothing of an earlier event's preview remains.
  previewLocalizationId = preview ? preview->localization_id : 0;
  previewLimit = preview ? preview->minimum_level : 0;
  KelvoLogger::Info("[DuelEventModel] ApplyData in model => MaxStarCount:{0}, EventId: {1}, IsPreview:{2}",
                    maxStarCount, eventId, isPreview);
}

void DuelEventModel::Update(const Wire::InstantDuelUserEventStateT& state) {
  // Keeps the remainder below from dividing by zero. With 3 wins to a star, a count of 7 leaves 1
  // towards the next.
  if (starWinCount < 1) return;
  totalWinCount = state.win_count;
  currentWinCount = state.win_count % starWinCount;
}

void DuelEventModel::Clear() {
  isPreview = false;
  eventEndDate = MinDateTime;
  // The prize ledger ignores win counts while the id is 0.
  eventId = 0;
}

// The moment of the end itself already counts as expired.
bool DuelEventModel::IsEventExpired() const { return eventEndDate - _time->Now() <= TimeSpan::zero(); }

std::string DuelEventModel::ToString() const {
  return fmt::format("EventId: {0} Cost: {1} ExitCost: {2} Reward: {3} ", eventId, cost, exitCost, reward) +
         fmt::format("EventEndDate: {0} CurrentWinCount: {1} TotalWinCount: {2} StarWinCount: {3} ",
                     DateText(eventEndDate), currentWinCount, totalWinCount, starWinCount) +
         fmt::format("MaxStarCount: {0} CanWinStar: {1}", maxStarCount, CanWinStar());
}

}  // namespace Kelvo::Lumora::Duel
