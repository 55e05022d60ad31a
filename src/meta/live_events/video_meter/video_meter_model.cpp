/*
 * Turns the server's records into the numbers that the meter is drawn from, and judges whether the
 * event still runs and may be shown. A state record rebuilds the phases, the limit and the end
 * date. The answer to a watched ad only replaces the count and adds rewards, so a state has to
 * come first for the limit to mean anything.
 */
#include "meta/live_events/video_meter/video_meter_model.h"

#include "foundation/log/kelvo_logger.h"
#include "foundation/util/date_text.h"
#include "foundation/util/join_texts.h"
#include "kit/rewards/reward_unpack_helper.h"
#include "kit/time/time_model.h"
#include "protocol/messages.h"

namespace Kelvo::Lumora::LiveEvents {
namespace {

using Shop::RewardUnpackHelper::UnpackReward;

// An event with no more than this left counts as ended.
constexpr std::chrono::seconds LastMoments{3};

int WatchCountOf(const Wire::UserVideoMeterStateT* state) {
  if (!state) throw std::invalid_argument("The video meter record has no user state");
  return state->watch_count;
}

}  // namespace

std::string IrregularProgressBarPhase::ToString() const {
  return fmt::format("MaxCount: {0}, MinCount: {1}, Reward: {2}", maxCount, minCount, reward.ToString());
}

void VideoMeterModel::SetData(const Wire::VideoMeterEventStateResponseT& videoMeter) {
  // Read before anything is cleared, since this is the line that throws for a bad record.
  watchCount = WatchCountOf(videoMeter.user_video_meter_state.get());
  phases.clear();
  maxWatchCount = 0;
  // Each phase starts where the one before it ended, so the checkpoints have to come in ascending
  // order. Targets 3, 5 and 10 give the phases 0 to 3, 3 to 5 and 5 to 10.
  for (const auto& checkpoint : videoMeter.check_points) {
    const auto& items = checkpoint->rewards;
    phases.push_back({.maxCount = checkpoint->target_ad_watch_count,
                      .minCount = maxWatchCount,
                      .reward = items.empty() ? Shop::RewardBaseModel() : UnpackReward(items.front()->data)});
    maxWatchCount = phases.back().maxCount;
  }
  endDate = Player::SecondsAfter(_time->CountsFrom(), videoMeter.duration_seconds);
}

void VideoMeterModel::SetData(const Wire::VideoMeterAdWatchResponseT& claimResponse) {
  watchCount = WatchCountOf(claimResponse.user_video_meter_state.get());
  // Added to the list, so rewards of earlier answers stay until ClaimedAllRewards.
  std::ranges::move(UnpackReward(claimResponse.rewards), std::back_inserter(claimableRewards));
}

void VideoMeterModel::Reset() {
  phases.clear();
  // With both counts at 0 HasReachedLimit is true, so CanShow then depends on rewards still to be
  // claimed.
  maxWatchCount = 0;
  watchCount = 0;
}

bool VideoMeterModel::IsEventActive() const { return endDate - _time->Now() > LastMoments; }

bool VideoMeterModel::CanShow() const {
  const bool canShow = (!HasReachedLimit() || !claimableRewards.empty()) && IsEventActive();
  KelvoLogger::Info("[VideoMeter][Model] can show: {0}", BoolText(canShow));
  return canShow;
}

std::string VideoMeterModel::ToString() const {
  return fmt::format(
      "WatchCount: {0}, MaxWatchCount: {1}, EndDate: {2},IsEventActive: {3}, claimedRewards: {4}, Phases: {5}",
      watchCount, maxWatchCount, DateText(endDate), BoolText(IsEventActive()), JoinTexts(claimableRewards, "\n"),
      JoinTexts(phases, "\n"));
}

}  // namespace Kelvo::Lumora::LiveEvents
