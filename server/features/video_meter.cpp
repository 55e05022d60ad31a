/*
 * Runs a meter that counts watched ads within a calendar round and hands out a checkpoint's goods
 * when the count reaches it. State and Watch both find the round through Running and derive the
 * player's state through Progress, so the tally is the only thing stored. Its name holds the
 * event's id, which gives each round its own count.
 */
#include <nlohmann/json.hpp>

#include "protocol/messages.h"
#include "server/core/accounts.h"
#include "server/features/features.h"
#include "server/features/live_events.h"

namespace Kelvo::Server {
namespace {

using namespace Wire;

// A bar that fills with watched ads and pays at its checkpoints.
class VideoMeter {
 public:
  VideoMeter(const EventCalendar& calendar, const Json& table) : _calendar(calendar) {
    for (const Json& step : table.at("checkpoints")) {
      VideoMeterCheckpointT& checkpoint = _checkpoints.emplace_back();
      checkpoint.target_ad_watch_count = step.at("ads");
      checkpoint.rewards = BoxedAll(ReadGoods(step.at("goods")));
    }
    // Must come before front() below, and Progress relies on it for back().
    if (_checkpoints.empty()) throw std::invalid_argument("the video meter has no checkpoints");
    for (std::size_t step = 1; step < _checkpoints.size(); ++step) {
      if (_checkpoints[step].target_ad_watch_count <= _checkpoints[step - 1].target_ad_watch_count) {
        throw std::invalid_argument("the video meter's checkpoints must ascend");
      }
    }
    // As the targets ascend, a positive first one makes them all positive, so a meter with no ads
    // watched is never finished.
    if (_checkpoints.front().target_ad_watch_count <= 0) throw std::invalid_argument("a checkpoint needs an ad");
  }

  // A duration of 0 says that no meter runs; the player's state is there all the same.
  VideoMeterEventStateResponseT State(const Call& call) const {
    VideoMeterEventStateResponseT response;
    const std::optional<ScheduledEvent> event = Running(call);
    response.user_video_meter_state = Progress(call, event);
    if (!event) return response;
    response.duration_seconds = event->SecondsLeft(call.now);
    response.check_points = BoxedAll(_checkpoints);
    return response;
  }

  VideoMeterAdWatchResponseT Watch(const Call& call) const {
    const std::optional<ScheduledEvent> event = Running(call);
    // Progress is only dereferenced once an event is known. Refusing a finished meter keeps the
    // count from passing the last target.
    if (!event || Progress(call, event)->finished) throw Refusal::Invalid("The meter is closed");
    call.CountUp(WatchedTally(*event));
    VideoMeterAdWatchResponseT response;
    response.user_video_meter_state = Progress(call, event);
    // The loop copies each checkpoint, so moving its rewards out leaves the stored ones whole.
    // With targets 2 and 5, the second ad pays the first checkpoint, the third pays nothing, and
    // the fifth pays the last and finishes the meter.
    for (VideoMeterCheckpointT checkpoint : _checkpoints) {
      if (checkpoint.target_ad_watch_count == response.user_video_meter_state->watch_count) {
        response.rewards = std::move(checkpoint.rewards);
      }
    }
    return response;
  }

 private:
  std::optional<ScheduledEvent> Running(const Call& call) const {
    std::optional<ScheduledEvent> event = _calendar.Current(call, EventKind::VideoMeter);
    // A round that has ended or that the player may not join is treated like none at all, so
    // callers need only one test.
    if (!event || !event->eligible || event->ended) return std::nullopt;
    return event;
  }

  static std::string WatchedTally(const ScheduledEvent& event) { return fmt::format("video meter {}", event.id); }

  // Without an event the count is 0 and the state is still returned, which State needs when no
  // meter runs.
  std::unique_ptr<UserVideoMeterStateT> Progress(const Call& call, const std::optional<ScheduledEvent>& event) const {
    const auto watched = static_cast<std::int8_t>(event ? call.Tally(WatchedTally(*event)) : 0);
    return Boxed(
        UserVideoMeterStateT{.watch_count = watched, .finished = watched >= _checkpoints.back().target_ad_watch_count});
  }

  const EventCalendar& _calendar;
  std::vector<VideoMeterCheckpointT> _checkpoints;
};

}  // namespace

void AddVideoMeter(const Setup& setup) {
  std::shared_ptr<const VideoMeter> meter;
  setup.ReadTable("events", [&](const Json& table) {
    // Both handlers below share this one meter, which stays unchanged after it is built.
    meter = std::make_shared<VideoMeter>(setup.calendar, table.at("VIDEO_METER").at("config"));
  });
  Router& router = setup.router;
  router.On<VideoMeterAdWatchRequestT>("/video-meter-state",
                                       [meter](Call& call, const auto&) { return meter->State(call); });
  // The request type is the same as for the state and its contents go unread, so the path alone
  // marks an ad as watched.
  router.On<VideoMeterAdWatchRequestT>("/video-meter-watched",
                                       [meter](Call& call, const auto&) { return meter->Watch(call); });
  // The next round starts by the clock.
  router.On<VideoMeterTimeoutRequestT>("/video-meter-timeout", [](Call&, const auto&) {});
}

}  // namespace Kelvo::Server
