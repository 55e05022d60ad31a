#include <nlohmann/json.hpp>

#include "protocol/messages.h"
#include "server/features/card_packs.h"
#include "server/features/features.h"
#include "server/features/live_events.h"

namespace Kelvo::Server {
namespace {

using namespace Wire;

// The ladybug progress bar: the game counts the bugs caught in won levels into a total and pays the bar's steps
// itself; the server keeps the highest total that it was sent, for the player's next device or reinstall.
class LadyBugBar {
 public:
  LadyBugBar(const EventCalendar& calendar, const Json& cardsTable) : _calendar(calendar), _packs(cardsTable) {}

  // The steps' card packs are paid by the game, so they come with their cards: drawn for the player, the same on
  // every listing of the round while the player's books stay the same.
  EventConfigUnion Config(const Call& call, const ScheduledEvent& event) const {
    EventConfigUnion config = PlainEventConfig(event);
    for (auto& checkpoint : config.AsProgressBarEventConfig()->checkpoints) {
      for (auto& reward : checkpoint->rewards->rewards) {
        Goods goods{*reward};
        _packs.DrawPacksAlike(call, std::to_string(event.id), goods);
        *reward = std::move(goods.front());
      }
    }
    return config;
  }

  UserEventStateDataUnion UserState(const Call& call, const ScheduledEvent& event) const {
    UserEventStateDataUnion state;
    state.Set(UserProgressBarEventStateT{.total_point = static_cast<int>(call.Tally(TotalTally(event)))});
    return state;
  }

  // A request that names no round is for the one that runs now. A total below the stored one is an older device's
  // and changes nothing.
  void UpdatePoints(const Call& call, const ProgressBarScoreUpdateRequestT& request) const {
    if (request.total_points < 0) throw Refusal::Invalid("A total is not negative");
    if (request.event_id != 0) {
      const std::optional<std::int64_t> round = EventCalendar::RoundOfId(EventKind::ProgressBar, request.event_id);
      if (!round) throw Refusal::Invalid("That is no ladybug round");
      // The round ended while its total was on the way. The game has paid that round's steps itself, and the round
      // that runs now must not open past steps that it never paid.
      const std::optional<ScheduledEvent> named = _calendar.Begun(call, EventKind::ProgressBar, *round);
      if (named && named->eligible && named->ended) return;
    }
    const std::optional<ScheduledEvent> event = _calendar.Current(call, EventKind::ProgressBar);
    if (!event || !event->eligible || event->ended) throw Refusal::Invalid("No ladybug event runs");
    if (request.event_id != 0 && request.event_id != event->id)
      throw Refusal::Invalid("That ladybug round has not begun");
    const int total = std::min(request.total_points, FinishPoint(*event));
    if (total > call.Tally(TotalTally(*event))) call.SetTally(TotalTally(*event), total);
  }

 private:
  static std::string TotalTally(const ScheduledEvent& event) { return fmt::format("ladybug bar {} total", event.id); }

  // The bar holds no more than the points of all its steps.
  static int FinishPoint(const ScheduledEvent& event) {
    int points = 0;
    for (const Json& step : event.config->at("checkpoints")) points += step.at("points").get<int>();
    return points;
  }

  const EventCalendar& _calendar;
  CardPackDrawer _packs;
};

}  // namespace

void AddLadyBug(const Setup& setup) {
  bool running = false;
  setup.ReadTable("events", [&](const Json& table) { running = table.contains("PROGRESS_BAR"); });
  if (!running) return;
  std::shared_ptr<const LadyBugBar> bar;
  setup.ReadTable("cards", [&](const Json& table) { bar = std::make_shared<LadyBugBar>(setup.calendar, table); });
  setup.calendar.Define(
      EventKind::ProgressBar,
      {.config = [bar](const Call& call, const ScheduledEvent& event) { return bar->Config(call, event); },
       .userState = [bar](const Call& call, const ScheduledEvent& event) { return bar->UserState(call, event); }});
  setup.router.On<ProgressBarScoreUpdateRequestT>(
      "/progress-bar-update-points",
      [bar](Call& call, const ProgressBarScoreUpdateRequestT& request) { bar->UpdatePoints(call, request); });
}

}  // namespace Kelvo::Server
