#include <limits>

#include "kit/network/response_cache.h"
#include "kit/time/time_model.h"
#include "meta/live_events/lucky_spin/lucky_spin_interactor.h"
#include "meta/live_events/lucky_spin/lucky_spin_model.h"
#include "meta/live_events/video_meter/video_meter_interactor.h"
#include "meta/live_events/video_meter/video_meter_model.h"
#include "protocol/messages.h"
#include "tests/protocol/command_test.h"

namespace Kelvo::Lumora::LiveEvents {
namespace {

constexpr int64_t Lowest = std::numeric_limits<int64_t>::min();
constexpr int64_t Highest = std::numeric_limits<int64_t>::max();

// A stored count of seconds left, read again after `passed` seconds and after twice as many: it is shortened by the
// time since it was saved, and a count that a hostile server sent stops at the end of the range rather than wrapping
// to the other, also when the clock was moved back.
struct Countdown {
  int64_t stored;
  int64_t passed;
  int64_t left;
  int64_t leftAfterTwice;
};
constexpr Countdown Countdowns[] = {
    {3600, 60, 3540, 3480}, {Lowest + 10, 60, Lowest, Lowest}, {Highest - 10, -60, Highest, Highest}};

class CachedCountdownTest : public Network::CommandTest {
 protected:
  CachedCountdownTest() {
    scope.Bind<LuckySpinModel>();
    scope.Bind<LuckySpinDataProvider>();
    scope.Bind<LuckySpinInteractor>();
    scope.Bind<VideoMeterModel>();
    scope.Bind<VideoMeterDataProvider>();
    scope.Bind<VideoMeterInteractor>();
  }

  void Pass(int64_t seconds) {
    runtime.GetWallClock().Advance(std::chrono::seconds(seconds));
    Get<Player::TimeModel>().UpdateTime();
  }
  // The end that a model shows for a count of seconds left now, in Unix seconds.
  int64_t EndAfter(int64_t left) {
    return Player::ToUnixSeconds(Player::SecondsAfter(Get<Player::TimeModel>().Now(), left));
  }

  // Reads the interactor's stored state as an offline start does; false when it was not taken.
  template <class Interactor>
  bool ReadStored() {
    bool read = false;
    Get<Interactor>().FetchEventState(true, [&read] { read = true; }, {});
    return read;
  }
};

TEST_F(CachedCountdownTest, TheLuckySpinsStoredStateCountsDownFromItsSaving) {
  for (const Countdown& row : Countdowns) {
    Wire::LuckySpinStateResponseT state;
    state.eligible = true;
    state.event_id = 5;
    state.remaining_seconds = row.stored;
    Wire::LuckySpinConfigT& stage = Add(state.stages);
    stage.spin_limit = 1;
    stage.results = {0};
    AddCoins(stage.rewards, 10);
    Get<LuckySpinDataProvider>().SaveData(std::move(state));

    Pass(row.passed);
    ASSERT_TRUE(ReadStored<LuckySpinInteractor>()) << row.stored;
    EXPECT_EQ(Player::ToUnixSeconds(Get<LuckySpinModel>().endDate), EndAfter(row.left))
        << row.stored << " after " << row.passed << " s";
  }
}

// A watch saves the held state again, which stamps it anew: what was left when it was read has run down first.
TEST_F(CachedCountdownTest, TheVideoMetersStoredStateCountsDownAcrossItsSavings) {
  for (const Countdown& row : Countdowns) {
    Wire::VideoMeterEventStateResponseT state;
    state.duration_seconds = row.stored;
    Add(state.user_video_meter_state);
    Get<VideoMeterDataProvider>().SaveData(std::move(state));

    Pass(row.passed);
    ASSERT_TRUE(ReadStored<VideoMeterInteractor>()) << row.stored;
    EXPECT_EQ(Player::ToUnixSeconds(Get<VideoMeterModel>().endDate), EndAfter(row.left))
        << row.stored << " after " << row.passed << " s";

    Pass(row.passed);
    Get<VideoMeterInteractor>().SetWatchCount(1);
    ASSERT_TRUE(ReadStored<VideoMeterInteractor>()) << row.stored;
    EXPECT_EQ(Player::ToUnixSeconds(Get<VideoMeterModel>().endDate), EndAfter(row.leftAfterTwice))
        << row.stored << " saved again after " << row.passed << " s more";
  }
}

}  // namespace
}  // namespace Kelvo::Lumora::LiveEvents
