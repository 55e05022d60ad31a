#include <limits>

#include "kit/time/time_model.h"
#include "meta/live_events/hub/event_interactors.h"
#include "meta/live_events/hub/event_response_providers.h"
#include "meta/live_events/hub/event_routing.h"
#include "protocol/messages.h"
#include "tests/protocol/command_test.h"
#include "tests/support/no_reports.h"

namespace Kelvo::Lumora::LiveEvents {
namespace {

// Keeps the duration that the hub hands on with the duel's event.
struct DurationReceiver final : Object, ILiveEventReceiver {
  Wire::EventType EventKind() const override { return Wire::EventType::INSTANT_DUEL; }
  void ApplyEvent(const Wire::EventT& event) override {
    eventId = event.event_id;
    secondsLeft = event.event_duration_seconds;
  }
  Wire::UserEventStateData UserStateKind() const override {
    return Wire::UserEventStateData::InstantDuelUserEventState;
  }
  void ApplyUserState(const Wire::UserEventStateDataUnion&) override {}
  std::int64_t EventId() const override { return eventId; }
  void FinishEvent() override { eventId = 0; }

  std::int64_t eventId = 0;
  std::int64_t secondsLeft = 0;
};

class EventListCacheTest : public Network::CommandTest {
 protected:
  EventListCacheTest() {
    scope.Bind<FetchAllResponseDataProvider>();
    scope.Bind<EventRouting>();
    scope.Bind<FetchEventInteractor>();
    scope.Bind<DurationReceiver, ILiveEventReceiver>();
    scope.Bind<Testing::NoReports, Services::IAppsFlyerService, Services::IFirebaseController>();
  }
};

// The cached list is read again with its durations shortened by the time since it was saved; a duration that a
// hostile server sent stops at the end of the range rather than wrapping to the other, also when the clock was moved
// back.
TEST_F(EventListCacheTest, TheCachedListCountsItsDurationsDownWithoutWrapping) {
  constexpr int64_t Lowest = std::numeric_limits<int64_t>::min();
  constexpr int64_t Highest = std::numeric_limits<int64_t>::max();
  for (const auto& [sent, passed, left] :
       {std::tuple(int64_t{3600}, 60, int64_t{3540}), std::tuple(Lowest + 10, 60, Lowest),
        std::tuple(Highest - 10, -60, Highest)}) {
    Wire::ListEventResponseT list;
    Wire::EventT& event = Add(list.events);
    event.event_id = 7;
    event.event_type = Wire::EventType::INSTANT_DUEL;
    event.event_duration_seconds = sent;
    event.eligible_to_join = true;
    Reply("/list-events", std::move(list));
    ASSERT_TRUE(Answer(Get<FetchEventInteractor>().GetResult(false))) << sent;
    EXPECT_EQ(Get<DurationReceiver>().secondsLeft, sent) << "a fresh list is handed on as it came";

    runtime.GetWallClock().Advance(std::chrono::seconds(passed));
    Get<Player::TimeModel>().UpdateTime();
    ASSERT_TRUE(Answer(Get<FetchEventInteractor>().GetResult(true))) << sent;
    EXPECT_EQ(Get<DurationReceiver>().secondsLeft, left) << sent << " after " << passed << " s";
  }
}

}  // namespace
}  // namespace Kelvo::Lumora::LiveEvents
