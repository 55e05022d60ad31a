#include <nlohmann/json.hpp>

#include "protocol/messages.h"
#include "server/core/accounts.h"
#include "server/features/features.h"

namespace Kelvo::Server {
namespace {

using namespace Wire;

// A bar that fills with watched ads and pays at its checkpoints.
class VideoMeter {
 public:
  explicit VideoMeter(const Json& table) : _fromLevel(table.at("from_level")), _period(ReadPositive(table, "hours")) {
    for (const Json& step : table.at("checkpoints")) {
      VideoMeterCheckpointT& checkpoint = _checkpoints.emplace_back();
      checkpoint.target_ad_watch_count = step.at("ads");
      checkpoint.rewards = BoxedAll(ReadGoods(step.at("goods")));
    }
    if (_checkpoints.empty()) throw std::invalid_argument("the video meter has no checkpoints");
  }

  VideoMeterEventStateResponseT State(const Call& call) const {
    VideoMeterEventStateResponseT response;
    if (LoadPlayer(call).level < _fromLevel) return response;
    response.duration_seconds = Cycle(call.now, _period).secondsLeft;
    response.user_video_meter_state = Progress(call);
    response.check_points = BoxedAll(_checkpoints);
    return response;
  }

  VideoMeterAdWatchResponseT Watch(const Call& call) const {
    if (LoadPlayer(call).level < _fromLevel || Progress(call)->finished) throw Refusal::Invalid("The meter is closed");
    call.CountUp(WatchedTally(call));
    VideoMeterAdWatchResponseT response;
    response.user_video_meter_state = Progress(call);
    for (VideoMeterCheckpointT checkpoint : _checkpoints) {
      if (checkpoint.target_ad_watch_count == response.user_video_meter_state->watch_count) {
        response.rewards = std::move(checkpoint.rewards);
      }
    }
    return response;
  }

 private:
  std::string WatchedTally(const Call& call) const {
    return fmt::format("video meter {}", Cycle(call.now, _period).number);
  }

  std::unique_ptr<UserVideoMeterStateT> Progress(const Call& call) const {
    const auto watched = static_cast<std::int8_t>(call.Tally(WatchedTally(call)));
    return Boxed(
        UserVideoMeterStateT{.watch_count = watched, .finished = watched >= _checkpoints.back().target_ad_watch_count});
  }

  int _fromLevel;
  std::chrono::hours _period;
  std::vector<VideoMeterCheckpointT> _checkpoints;
};

}  // namespace

void AddVideoMeter(const Setup& setup) {
  std::shared_ptr<const VideoMeter> meter;
  setup.ReadTable("ads", [&](const Json& table) { meter = std::make_shared<VideoMeter>(table.at("video_meter")); });
  Router& router = setup.router;
  router.On<VideoMeterAdWatchRequestT>("/video-meter-state",
                                       [meter](Call& call, const auto&) { return meter->State(call); });
  router.On<VideoMeterAdWatchRequestT>("/video-meter-watched",
                                       [meter](Call& call, const auto&) { return meter->Watch(call); });
  // The next round starts by the clock.
  router.On<VideoMeterTimeoutRequestT>("/video-meter-timeout", [](Call&, const auto&) {});
}

}  // namespace Kelvo::Server
