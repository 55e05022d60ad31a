/*
 * Checks how EventRouting hands events and user states to the features, with five fake receivers
 * that write to one shared log, so that the order of calls across features can be compared as one
 * list. An event finds its receiver by its kind; a state finds it by its kind and, for the two
 * leagues, by the id kept from the event before, so the tests send events first and states after.
 * CheckEvent then finishes the receivers whose id is in neither of its lists. A second fake
 * collects the crash reports that a throwing receiver causes.
 */
#include "meta/live_events/hub/event_routing.h"

#include "app/services/analytics/i_firebase_controller.h"
#include "protocol/messages.h"
#include "tests/support/runtime_test.h"

namespace Kelvo::Lumora::LiveEvents {
namespace {

// What every fake receiver did, in the order it happened.
struct RoutingLog final : Object {
  std::vector<std::string> lines;
  // The race's receiver throws on every state.
  bool raceStateFails = false;
};

// The crash reports that the routing sent.
struct CrashReports final : Object, Services::IFirebaseController {
  // Completed at once, so that nothing that awaits the initialization holds up a test.
  Task<bool> AwaitInitializationTask() override { return Completed(true); }
  void LogUserIdToFirebase(int64_t) override {}
  void LogEvent(std::string, Platform::Parameters) override {}
  // The text is kept because the last test searches it for the message of the exception thrown.
  void RecordException(std::string message) override { messages.push_back(std::move(message)); }

  std::vector<std::string> messages;
};

// A feature's receiver as the features write theirs: it keeps the listed id and names itself in the log.
class FakeReceiver : public Object, public ILiveEventReceiver {
 public:
  FakeReceiver(std::string name, Wire::EventType kind, Wire::UserEventStateData stateKind)
      : _name(std::move(name)), _kind(kind), _stateKind(stateKind) {}

  Wire::EventType EventKind() const override { return _kind; }
  // The id kept here is what a league later compares with a state's league id; it stands until
  // FinishEvent sets it back to 0.
  void ApplyEvent(const Wire::EventT& event) override {
    eventId = event.event_id;
    Note(fmt::format("event {0}", event.event_id));
  }
  Wire::UserEventStateData UserStateKind() const override { return _stateKind; }
  void ApplyUserState(const Wire::UserEventStateDataUnion&) override { Note("state"); }
  std::int64_t EventId() const override { return eventId; }
  // Logs even when no event is held, which lets a test see that the routing finishes features that
  // never had one.
  void FinishEvent() override {
    eventId = 0;
    Note("finished");
  }

  std::int64_t eventId = 0;

 protected:
  void Note(const std::string& what) { _log->lines.push_back(_name + " " + what); }
  RoutingLog& Log() { return *_log; }

 private:
  std::string _name;
  Wire::EventType _kind;
  Wire::UserEventStateData _stateKind;
  Inject<RoutingLog> _log{this};
};

// The two leagues share one kind of user state and tell theirs by the league's id.
class FakeLeagueReceiver : public FakeReceiver {
 public:
  using FakeReceiver::FakeReceiver;
  // The null check turns away a state of another kind before its id is read. A league that holds
  // event 6 takes a state with league id 6 and refuses 5 or 8.
  bool TakesUserState(const Wire::UserEventStateDataUnion& state) const override {
    const auto* league = state.AsUserLeagueEventState();
    return league && league->league_event_id == eventId;
  }
};

// Bound in an order unlike the hub's, which must not matter.
struct LadyBugLeague final : FakeLeagueReceiver {
  LadyBugLeague()
      : FakeLeagueReceiver("LadyBugLeague", Wire::EventType::LADY_BUG_LEAGUE,
                           Wire::UserEventStateData::UserLeagueEventState) {}
};
struct Duel final : FakeReceiver {
  Duel() : FakeReceiver("Duel", Wire::EventType::INSTANT_DUEL, Wire::UserEventStateData::InstantDuelUserEventState) {}
};
struct LadyBugBar final : FakeReceiver {
  LadyBugBar()
      : FakeReceiver("LadyBugBar", Wire::EventType::PROGRESS_BAR, Wire::UserEventStateData::UserProgressBarEventState) {
  }
};
struct League final : FakeLeagueReceiver {
  League() : FakeLeagueReceiver("League", Wire::EventType::LEAGUE, Wire::UserEventStateData::UserLeagueEventState) {}
};
struct CarRace final : FakeReceiver {
  CarRace() : FakeReceiver("CarRace", Wire::EventType::CAR_RACE, Wire::UserEventStateData::UserCarRaceEventState) {}
  // Throws before the base method can log, so a state that failed leaves no line behind.
  void ApplyUserState(const Wire::UserEventStateDataUnion& state) override {
    if (Log().raceStateFails) throw std::runtime_error("the race's state holds no race");
    FakeReceiver::ApplyUserState(state);
  }
};

class EventRoutingTest : public Testing::RuntimeTest {
 protected:
  EventRoutingTest() {
    scope.Bind<RoutingLog>();
    scope.Bind<CrashReports, Services::IFirebaseController>();
    scope.Bind<LadyBugLeague, ILiveEventReceiver>();
    scope.Bind<Duel, ILiveEventReceiver>();
    scope.Bind<LadyBugBar, ILiveEventReceiver>();
    scope.Bind<League, ILiveEventReceiver>();
    scope.Bind<CarRace, ILiveEventReceiver>();
    scope.Bind<EventRouting>();
    scope.Build();
  }

  static Wire::EventT Event(std::int64_t id, Wire::EventType kind) {
    Wire::EventT event;
    event.event_id = id;
    event.event_type = kind;
    return event;
  }
  // Setting the league on the union also sets the union's kind, which the routing needs to find
  // the receivers.
  static Wire::UserEventStateDataUnion LeagueState(std::int64_t leagueId) {
    Wire::UserLeagueEventStateT league;
    league.league_event_id = leagueId;
    Wire::UserEventStateDataUnion state;
    state.Set(std::move(league));
    return state;
  }

  // The race is left empty, since the fake receiver reads nothing from it.
  static Wire::UserEventStateDataUnion RaceState() {
    Wire::UserEventStateDataUnion state;
    state.Set(Wire::UserCarRaceEventStateT{});
    return state;
  }

  EventRouting& Routing() { return scope.Resolve<EventRouting>(); }
  // Empties the log as it reads it, so each expectation sees just what happened since the last
  // call.
  std::vector<std::string> TakeLog() { return std::exchange(scope.Resolve<RoutingLog>().lines, {}); }
};

// Events are sent in an order that differs from the order of finishing expected below, so the two
// cannot be mixed up.
TEST_F(EventRoutingTest, EachKindReachesItsFeatureAndTheGoneAreFinishedInTheHubsOrder) {
  Routing().UpdatePmModel(Event(7, Wire::EventType::LADY_BUG_LEAGUE));
  Routing().UpdatePmModel(Event(4, Wire::EventType::INSTANT_DUEL));
  Routing().UpdatePmModel(Event(2, Wire::EventType::PROGRESS_BAR));
  Routing().UpdatePmModel(Event(3, Wire::EventType::ARENA));
  Routing().UpdatePmModel(Event(9, static_cast<Wire::EventType>(42)));
  EXPECT_EQ(TakeLog(), (std::vector<std::string>{"LadyBugLeague event 7", "Duel event 4", "LadyBugBar event 2"}))
      << "unknown kinds and the arena reach no one";

  // The bar's event has moved to the previews and stays; the duel and the ladybug league have left the list.
  Routing().CheckEvent({.activeEventIds = {}, .previewEventIds = {2}});
  // League and CarRace still hold id 0, which is in neither list, so they are finished along with
  // Duel (4) and LadyBugLeague (7). Id 2 is among the previews, which keeps LadyBugBar out of the
  // log.
  EXPECT_EQ(TakeLog(), (std::vector<std::string>{"League finished", "CarRace finished", "Duel finished",
                                                 "LadyBugLeague finished"}))
      << "a feature without an event is finished in every cycle, in the hub's order";
}

TEST_F(EventRoutingTest, ALeagueStateGoesToTheLeagueWhoseIdItCarriesTheLeagueFirst) {
  Routing().UpdatePmModel(Event(5, Wire::EventType::LEAGUE));
  Routing().UpdatePmModel(Event(6, Wire::EventType::LADY_BUG_LEAGUE));
  // Drops the lines of the two events, so that the log below holds states alone.
  TakeLog();

  // The ladybug league's state goes first, to show that the id decides and not the order of
  // sending; 8 matches neither receiver.
  Routing().UpdatePmModel(LeagueState(6));
  Routing().UpdatePmModel(LeagueState(5));
  Routing().UpdatePmModel(LeagueState(8));
  EXPECT_EQ(TakeLog(), (std::vector<std::string>{"LadyBugLeague state", "League state"}))
      << "a state of neither league is dropped";

  // Both leagues now hold 6 and both would take the state below. One line in the log proves that
  // the routing stops at the first taker.
  Routing().UpdatePmModel(Event(6, Wire::EventType::LEAGUE));
  TakeLog();
  Routing().UpdatePmModel(LeagueState(6));
  EXPECT_EQ(TakeLog(), std::vector<std::string>{"League state"}) << "a shared id goes to the league alone";

  // An empty union has no kind that a receiver names, so it must pass without a call or a throw.
  Routing().UpdatePmModel(Wire::UserEventStateDataUnion{});
  EXPECT_TRUE(TakeLog().empty());
}

TEST_F(EventRoutingTest, AStateItsFeatureCannotTakeIsReportedAsACrashAndTheOthersStillArrive) {
  // The league must hold id 5 beforehand, or its state would be dropped and the test could not
  // tell whether the routing went on after the failure.
  Routing().UpdatePmModel(Event(5, Wire::EventType::LEAGUE));
  TakeLog();
  scope.Resolve<RoutingLog>().raceStateFails = true;

  std::vector<Wire::UserEventStateDataUnion> states;
  // The failing state stands first, so the league's line can appear only if the loop outlives the
  // exception.
  states.push_back(RaceState());
  states.push_back(LeagueState(5));
  Routing().UpdateUserStates(states);
  EXPECT_EQ(TakeLog(), std::vector<std::string>{"League state"});
  const std::vector<std::string>& reports = scope.Resolve<CrashReports>().messages;
  // Asserted rather than expected, because the lines after it read the first element.
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_NE(reports[0].find("the race's state holds no race"), std::string::npos) << reports[0];
}

}  // namespace
}  // namespace Kelvo::Lumora::LiveEvents
