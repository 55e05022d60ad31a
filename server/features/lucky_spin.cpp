/*
 * Serves a spin wheel whose results the server draws and the game plays out. The stages are read
 * and checked once, when the routes are added, and stay constant afterwards; what changes is kept
 * in tallies whose names carry the event's id, so a new event starts with no spins and fresh
 * results. The state call hands out every stage together with its results, drawing those not
 * stored yet. The sync call then records how many spins the game has taken.
 */
#include <nlohmann/json.hpp>

#include "protocol/messages.h"
#include "server/features/features.h"
#include "server/features/live_events.h"

namespace Kelvo::Server {
namespace {

using namespace Wire;

// One price and its wheel. Every spin's result is drawn before the player sees the wheel.
struct Stage {
  int spins = 0;
  CostT cost;
  Goods pieces;
  // Runs parallel to the pieces: the index drawn from these weights is the index of the piece that
  // the game receives.
  std::vector<int> weights;
};

// The spin wheel: stages of spins at a price, each landing on a piece that the server has drawn in advance.
class LuckySpin {
 public:
  LuckySpin(const EventCalendar& calendar, const Json& config) : _calendar(calendar) {
    for (const Json& row : config.at("stages")) {
      Stage& stage = _stages.emplace_back();
      stage.spins = ReadPositive(row, "spins");
      stage.cost = ReadCost(row.at("cost"));
      for (const Json& piece : row.at("pieces")) {
        Goods goods = ReadGoods(piece.at("goods"));
        // Only the front good is kept below, so a piece with more would lose the rest without a
        // word.
        if (goods.size() != 1) throw std::invalid_argument("a piece of the wheel holds one good");
        stage.pieces.push_back(std::move(goods.front()));
        stage.weights.push_back(ReadPositive(piece, "weight"));
      }
      // Checked for each stage once all its pieces are read, so that results run from 0 to 7.
      if (stage.pieces.size() != WheelPieces) throw std::invalid_argument("the wheel has 8 pieces");
    }
    if (_stages.empty()) throw std::invalid_argument("the lucky spin has no stages");
  }

  LuckySpinStateResponseT State(const Call& call) const {
    LuckySpinStateResponseT response;
    const std::optional<ScheduledEvent> event = Running(call);
    // Without a running event the reply keeps its defaults and lists no stages, and nothing is
    // drawn.
    if (!event) return response;
    response.eligible = true;
    response.event_id = event->id;
    response.remaining_seconds = event->SecondsLeft(call.now);
    response.spins = static_cast<int>(call.Tally(SpinsTally(*event)));
    // Counts on across the stages, because a result is stored under this number alone. With stages
    // of 3 and 5 spins, the first takes results 0 to 2 and the second 3 to 7; starting again at
    // each stage would hand out the first stage's results twice.
    int spin = 0;
    for (const Stage& stage : _stages) {
      LuckySpinConfigT config;
      config.spin_limit = stage.spins;
      config.cost = Boxed(stage.cost);
      config.rewards = BoxedAll(stage.pieces);
      for (int k = 0; k < stage.spins; ++k) config.results.push_back(ResultOf(call, *event, stage, spin++));
      response.stages.push_back(Boxed(std::move(config)));
    }
    return response;
  }

  // The game takes its spins first and reports them after; the count only grows.
  void Sync(const Call& call, const LuckySpinSyncRequestT& request) const {
    const std::optional<ScheduledEvent> event = Running(call);
    // The id is compared so that a report held back from an earlier event is not counted for the
    // current one.
    if (!event || event->id != request.event_id) throw Refusal::Invalid("This lucky spin is not running");
    if (request.spins < 0 || request.spins > TotalSpins()) throw Refusal::Invalid("More spins than the wheel has");
    const std::string tally = SpinsTally(*event);
    // A late or repeated report cannot lower the count: with 5 stored, a report of 3 leaves 5.
    call.SetTally(tally, std::max<std::int64_t>(call.Tally(tally), request.spins));
  }

 private:
  static constexpr std::size_t WheelPieces = 8;

  // State and Sync both ask here, so a wheel that is not shown takes no reports either.
  std::optional<ScheduledEvent> Running(const Call& call) const {
    std::optional<ScheduledEvent> event = _calendar.Current(call, EventKind::LuckySpin);
    if (!event || !event->eligible || event->ended) return std::nullopt;
    return event;
  }

  int TotalSpins() const {
    int total = 0;
    for (const Stage& stage : _stages) total += stage.spins;
    return total;
  }

  static std::string SpinsTally(const ScheduledEvent& event) { return fmt::format("lucky spin {} spins", event.id); }

  // Drawn once, on first sight, and kept as the piece's index plus one.
  static int ResultOf(const Call& call, const ScheduledEvent& event, const Stage& stage, int spin) {
    const std::string tally = fmt::format("lucky spin {} result {}", event.id, spin);
    // A stored 0 means that nothing is drawn yet, hence the plus one: 1 stands for piece 0 and 8
    // for piece 7. A value beyond the pieces is drawn anew, so the index returned fits the stage.
    if (const std::int64_t stored = call.Tally(tally); stored > 0 && stored <= std::ssize(stage.pieces)) {
      return static_cast<int>(stored - 1);
    }
    // The weights are relative and need no fixed sum: a piece of weight 3 comes three times as
    // often as one of weight 1.
    std::discrete_distribution<int> draw(stage.weights.begin(), stage.weights.end());
    const int piece = draw(call.random);
    call.SetTally(tally, piece + 1);
    return piece;
  }

  // Held by reference, so the calendar must outlive the wheel, which the route handlers keep
  // alive.
  const EventCalendar& _calendar;
  std::vector<Stage> _stages;
};

}  // namespace

void AddLuckySpin(const Setup& setup) {
  std::shared_ptr<const LuckySpin> wheel;
  // The handlers below copy the pointer, so the table has to be read before they are registered.
  setup.ReadTable("events", [&](const Json& table) {
    wheel = std::make_shared<LuckySpin>(setup.calendar, table.at("LUCKY_SPIN").at("config"));
  });
  setup.router.On<LuckySpinStateRequestT>("/lucky-spin-state",
                                          [wheel](Call& call, const auto&) { return wheel->State(call); });
  setup.router.On<LuckySpinSyncRequestT>("/lucky-spin-sync", [wheel](Call& call, const LuckySpinSyncRequestT& request) {
    wheel->Sync(call, request);
    return LuckySpinSyncResponseT();
  });
}

}  // namespace Kelvo::Server
