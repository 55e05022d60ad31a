/*
 * Checks how missing lives come back over time: one for each 1800 seconds, up to a capacity of
 * five that the gold pass raises to eight. The player model holds the lives and the timestamp from
 * which the current period runs, while the countdown service pays lives, moves the timestamp and
 * reports the seconds left. Tests set a state through the player model, move the clock and read
 * both sides. With full lives the timestamp is NoLifeCountdown and the service has nothing to tick
 * for.
 */
#include "app/player/i_life_countdown_service.h"
#include "app/player/i_time_service.h"
#include "app/player/player_controller.h"
#include "kit/time/time_model.h"
#include "meta/journey/model/journey_main_model.h"
#include "protocol/messages.h"
#include "tests/app/player/player_test.h"

namespace Kelvo::Lumora::Player {
namespace {

using namespace std::chrono_literals;

class LifeCountdown : public PlayerTest {
 protected:
  ILifeCountdownService& Countdown() { return Get<ILifeCountdownService>(); }
};

TEST_F(LifeCountdown, AnAbsencePaysEveryWholePeriodAndKeepsTheRest) {
  struct Case {
    int lives, secondsAway, expectedLives, expectedRemaining;
  };
  // Worked through for 4000 seconds: two whole periods take 3600 and pay two lives, and the 400
  // left over leave 1400 of the next. In the last case 55 periods have passed, but lives stop at 5
  // and the remaining time is reported as -1.
  for (const Case& each : {Case{4, 1799, 4, 1}, {3, 1800, 4, 1800}, {2, 4000, 4, 1400}, {1, 100'000, 5, -1}}) {
    Restart();
    // The change is relative, so the current lives are subtracted to reach the wanted number
    // whatever the case before left behind.
    Me().Update({.lifeToAdd = each.lives - Me().Life(), .lifeTimestamp = Countdown().GetNow() - each.secondsAway});
    Restart();
    int64_t remaining = 0;
    // No case expects 0, so an update that never comes is noticed. Subscribing has to precede the
    // start, which reports at once.
    Countdown().OnCountdownUpdated.Subscribe(probe.Get(), [&](int64_t seconds) { remaining = seconds; });
    Countdown().StartCountdownUpdate();
    EXPECT_EQ(Me().Life(), each.expectedLives);
    EXPECT_EQ(remaining, each.expectedRemaining);
  }
}

TEST_F(LifeCountdown, ASpentLifeComesBackAndNoSaveCanPayItTwice) {
  Countdown().StartCountdownUpdate();
  Me().Update({.lifeToAdd = -3});
  EXPECT_EQ(Countdown().GetRemaining(), 1800);
  const int64_t start = Me().LifeTimestamp();

  std::vector<std::pair<int, int64_t>> saves;
  Get<PlayerController>().OnPlayerDataPersisted.Subscribe(probe.Get(), [&] {
    const auto saved = Get<PlayerController>().GetLocalPlayerData();
    saves.emplace_back(saved->life, saved->lifeTimestamp - start);
  });
  Pass(1801s);
  // One save carries both the third life and a timestamp moved by exactly 1800, not 1801. Were
  // they saved apart, a restart between the two would find the life paid and the old timestamp,
  // and pay again.
  EXPECT_EQ(saves, (decltype(saves){{3, 1800}}));
}

// From a clock started off its whole seconds, the lives' countdown changes only in the frames of the game clock's
// ticks, with the other countdowns of the screen.
TEST_F(LifeCountdown, TheCountdownChangesInTheFramesOfTheClocksTicks) {
  runtime.GetWallClock().Advance(370ms);
  Get<ITimeService>().StartTimeService();
  Countdown().StartCountdownUpdate();
  Me().Update({.lifeToAdd = -1});
  int ticks = 0;
  Get<TimeModel>().Ticked.Subscribe(probe.Get(), [&] { ++ticks; });
  int64_t shown = Countdown().GetRemaining();
  int changes = 0;
  int changesOffTheTicks = 0;
  Countdown().OnCountdownUpdated.Subscribe(probe.Get(), [&](int64_t seconds) {
    // The exchange stores the new value and yields the one before, so repeated reports of the same
    // second are not counted as changes.
    if (seconds == std::exchange(shown, seconds)) return;
    ++changes;
    if (ticks == 0) ++changesOffTheTicks;
  });
  for (int frame = 0; frame < 180; ++frame) {
    // Cleared for each frame, so that a change counts as on time only if the clock ticked earlier
    // in that same frame.
    ticks = 0;
    Step();
  }
  EXPECT_EQ(changesOffTheTicks, 0);
  EXPECT_EQ(changes, 3) << "once a second, over three seconds";
}

TEST_F(LifeCountdown, TheGoldPassRaisesTheCapacityUntilTheSeasonEnds) {
  Get<ITimeService>().StartTimeService();
  Wire::EventT season;
  // Shorter than a life's period of 1800 seconds, so no life can be earned before the season ends.
  season.event_duration_seconds = 600;
  Wire::JourneyEventConfigT road;
  for (const int index : {0, 1}) {
    auto& step = road.steps.emplace_back(std::make_unique<Wire::JourneyRoadStepT>());
    step->step_index = index;
    step->points = 2;
  }
  Get<Journey::JourneyMainModel>().Update(season, road);
  Me().Update({.lifeToAdd = -3});
  GiveGoldPass();
  Countdown().MaxLifeIncreased();
  // From two lives the pass fills up to the raised capacity, which also ends the running
  // countdown.
  EXPECT_EQ(std::pair(Me().Life(), Me().LifeTimestamp()), std::pair(8, NoLifeCountdown));

  Me().Update({.lifeToAdd = -1});
  Pass(600s);
  // Seven lives are above the normal capacity once the season is over; they are cut to five, and
  // as that is full again the countdown stops.
  Countdown().AdjustMaxLife();
  EXPECT_EQ(std::pair(Me().Life(), Me().LifeTimestamp()), std::pair(5, NoLifeCountdown));
}

TEST_F(LifeCountdown, TicksOnlyWhileALifeIsOwed) {
  // Full lives must leave nothing due within the next second, so work due that soon is taken as
  // the sign of a running countdown.
  const auto ticking = [this] { return runtime.SecondsUntilDue() <= 1; };
  Countdown().StartCountdownUpdate();
  EXPECT_FALSE(ticking()) << "full lives";
  Me().Update({.lifeToAdd = -1});
  EXPECT_TRUE(ticking()) << "a life spent";
  int64_t remaining = 0;
  Countdown().OnCountdownUpdated.Subscribe(probe.Get(), [&](int64_t seconds) { remaining = seconds; });
  Pass(10s);
  EXPECT_EQ(remaining, 1790);
  // With the 10 seconds before, 1810 have passed, enough for the one missing life.
  Pass(1800s);
  EXPECT_EQ(Me().Life(), 5);
  EXPECT_FALSE(ticking()) << "the life earned back";
}

TEST_F(LifeCountdown, ASavedPlayerWithMissingLivesAndNoCountdownGetsOne) {
  // The saved record is changed between two runs: two lives short, with no countdown to bring them
  // back. Loading starts a whole period.
  RestartWith([](PlayerRecord& record) { record.life = 3; });
  EXPECT_EQ(Countdown().GetRemaining(), 1800);
}

}  // namespace
}  // namespace Kelvo::Lumora::Player
