#include <limits>
#include <set>

#include "app/player/time_service.h"
#include "kit/icons/event_preview_view.h"
#include "kit/time/countdown_timer.h"
#include "kit/time/time_model.h"
#include "meta/knights/knights_challenge_model.h"
#include "meta/main_scene/await_until_condition_match_task.h"
#include "meta/main_scene/widgets/red_badge_view.h"
#include "protocol/messages.h"
#include "tests/support/scene_test.h"

namespace Kelvo::Lumora::MainScene {

namespace {

using namespace std::chrono_literals;

class WidgetsTest : public Testing::SceneTest {
 protected:
  WidgetsTest() : WidgetsTest(false) {}
  // With the clock ticking by itself, and a model that counts a reply's seconds up to an end.
  explicit WidgetsTest(bool isTicking) {
    game->Bind<Player::TimeModel>();
    if (isTicking) {
      game->Bind<Player::TimeService>();
      game->Bind<Knights::KnightsChallengeModel>();
    }
    game->Build();
  }

  Ref<CountdownTimer> ShowTimer() {
    const auto timer = ShowXml<CountdownTimer>(R"(<CountdownTimer size="300 60" show-end-message="true">
        <Text name="Time"/><Text name="Days"/><Text name="EndMessage" text="Over" active="false"/></CountdownTimer>)");
    timer->OnCompleted.Subscribe(timer.Get(), [this] { ++completions; });
    return timer;
  }
  std::string Shown() {
    for (const char* clock : {"Time", "Days", "EndMessage"}) {
      if (const Node* node = host.FindVisible(clock)) return fmt::format("{0} {1}", clock, node->Get<Text>().GetText());
    }
    return "nothing";
  }

  int completions = 0;
};

TEST_F(WidgetsTest, ACountdownChoosesItsClockByWhatIsLeft) {
  const struct {
    TimeSpan left;
    bool inMinutes;
    const char* shown;
  } cases[] = {
      {30h, false, "Days 1d 06h"},   {24h, false, "Days 1d 00h"}, {24h - 1s, false, "Time 23:59:59"},
      {1h - 1s, true, "Time 59:59"}, {1h, true, "Time 01:00:00"}, {0s, false, "Time 00:00:00"},
  };
  const auto timer = ShowTimer();
  for (const auto& [left, inMinutes, shown] : cases) {
    timer->SetEndDate(StartTime + left, inMinutes);
    EXPECT_EQ(Shown(), shown) << left.count();
  }
  EXPECT_EQ(completions, 0) << "an end date of now has not passed";
}

TEST_F(WidgetsTest, ACountdownReportsEachEndDateOnce) {
  const auto timer = ShowTimer();
  timer->SetEndDate(StartTime - 1s);
  timer->SetEndDate(StartTime - 1s);
  EXPECT_EQ(completions, 2);
  EXPECT_EQ(Shown(), "EndMessage Over");

  timer->SetEndDate(StartTime + 2s);
  runtime.GetWallClock().Advance(3s);
  game->Resolve<Player::TimeModel>().UpdateTime();
  RunFor(3);
  EXPECT_EQ(completions, 3);
}

TEST_F(WidgetsTest, CountdownsChangeTogetherAtTheClocksTickAndEachHearsItsEndOnItsOwnSecond) {
  Player::TimeModel& clock = game->Resolve<Player::TimeModel>();
  const auto tick = [&](TimeSpan passed) {
    runtime.GetWallClock().Advance(passed);
    clock.UpdateTime();
  };
  const auto first = ShowTimer();
  first->SetEndDate(StartTime + 3s);
  RunFor(0.4f);
  const auto second = ShowTimer();
  second->SetEndDate(StartTime + 1h);
  RunFor(0.3f);
  const auto shown = [](const CountdownTimer& timer) {
    for (const char* clock : {"Time", "EndMessage"}) {
      if (const Node* node = timer.GetNode().Find(clock); node->IsActive()) return node->Get<Text>().GetText();
    }
    return std::string();
  };
  // 1.7 s on, in the frame of the tick, neither at the second of the one nor of the other: the clock reads its whole
  // second.
  tick(1s);
  EXPECT_EQ(shown(*first), "00:00:02");
  EXPECT_EQ(shown(*second), "00:59:59");

  second->SetEnabled(false);
  tick(2s);
  EXPECT_EQ(shown(*first), "00:00:00") << "the clock's second of the end has not passed it";
  tick(1s);
  EXPECT_EQ(shown(*first), "Over");
  EXPECT_EQ(shown(*second), "00:59:59") << "a disabled countdown shows what it showed";
  second->SetEnabled(true);
  EXPECT_EQ(shown(*second), "00:59:56") << "and the time left as it is enabled again";

  EXPECT_EQ(completions, 0) << "the end is heard on the countdown's own second, 1 s after it was enabled";
  RunFor(0.2f);
  EXPECT_EQ(completions, 0);
  RunFor(0.2f);
  EXPECT_EQ(completions, 1);
}

class TickingWidgetsTest : public WidgetsTest {
 protected:
  TickingWidgetsTest() : WidgetsTest(true) {}
};

// The server counts the seconds up to an end from its own whole second, with the clock as the frame began in which it
// answers, and the game reads the answer in the next frame. Answers read in every frame, on either side of each second,
// from a clock that started off its whole seconds, name one end, and the countdowns showing it change together, only
// in the frames of the clock's ticks.
TEST_F(TickingWidgetsTest, RepliesOnEitherSideOfASecondNameOneEndAndItsCountdownsChangeOnlyAtTheTicks) {
  WallClock& wall = runtime.GetWallClock();
  wall.Advance(370ms);
  Player::TimeModel& clock = game->Resolve<Player::TimeModel>();
  game->Resolve<Player::TimeService>().StartTimeService();
  Knights::KnightsChallengeModel& model = game->Resolve<Knights::KnightsChallengeModel>();
  const DateTime end = StartTime + 1h;
  const std::vector<Ref<CountdownTimer>> timers{ShowTimer(), ShowTimer(), ShowTimer()};
  int ticks = 0;
  clock.Ticked.Subscribe(timers.front().Get(), [&] { ++ticks; });
  const auto shown = [&] {
    std::vector<std::string> texts;
    for (const auto& timer : timers) texts.push_back(timer->GetNode().Find("Time")->Get<Text>().GetText());
    return texts;
  };
  std::set<DateTime> ends;
  int changes = 0;
  int changesOffTheTicks = 0;
  for (int frame = 0; frame < 183; ++frame) {
    const int64_t left = std::chrono::ceil<std::chrono::seconds>(end - wall.UtcNow()).count();
    runtime.Post([&, left, frame] {
      Wire::EventT event;
      event.event_duration_seconds = left;
      model.ApplyData(event, Wire::KnightsChallengeEventConfigT());
      ends.insert(model.eventEndDate);
      timers[frame % timers.size()]->SetEndDate(model.eventEndDate);
    });
    const std::vector<std::string> before = shown();
    const int ticksBefore = ticks;
    Step();
    // Each countdown is first set in one of the first frames.
    if (frame < 3 || shown() == before) continue;
    ++changes;
    if (ticks == ticksBefore) ++changesOffTheTicks;
  }
  EXPECT_EQ(ends, std::set<DateTime>{end});
  EXPECT_EQ(changesOffTheTicks, 0);
  EXPECT_EQ(changes, 3) << "once a second, over three seconds";
  EXPECT_EQ(shown(), std::vector<std::string>(3, "00:59:57"));
}

// A countdown far from its end asks for no frame of its own, so that the window may sleep through its seconds; once the
// clock has passed the end, it wakes for the own second on which it reports it.
TEST_F(WidgetsTest, ACountdownAsksForAFrameOnlyForItsEnd) {
  const auto timer = ShowTimer();
  timer->SetEndDate(StartTime + 1h);
  RunFor(0.5f);
  EXPECT_EQ(runtime.SecondsUntilDue(), std::numeric_limits<double>::infinity());

  runtime.GetWallClock().Advance(2h);
  game->Resolve<Player::TimeModel>().UpdateTime();
  // The frame that shows the new time.
  RunFor(FrameSeconds);
  EXPECT_NEAR(runtime.SecondsUntilDue(), 0.5 - FrameSeconds, 0.002);
  RunFor(0.45f);
  EXPECT_EQ(completions, 0);
  RunFor(0.1f);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(runtime.SecondsUntilDue(), std::numeric_limits<double>::infinity());
}

// An end that passes while the countdown is disabled, or its node hidden, is reported as it is enabled again, the first
// of its own seconds, and once: what is shown after a long absence hears at once that its time is up.
TEST_F(WidgetsTest, ACountdownEnabledAgainAfterItsEndReportsItAsItIsEnabled) {
  const std::function<void(CountdownTimer&, bool)> ways[] = {
      [](CountdownTimer& timer, bool on) { timer.SetEnabled(on); },
      [](CountdownTimer& timer, bool on) { timer.GetNode().SetActive(on); },
  };
  for (const auto& enable : ways) {
    completions = 0;
    const auto timer = ShowTimer();
    timer->SetEndDate(game->Resolve<Player::TimeModel>().Now() + 1h);
    RunFor(0.3f);
    enable(*timer, false);
    runtime.GetWallClock().Advance(2h);
    game->Resolve<Player::TimeModel>().UpdateTime();
    RunFor(0.5f);
    enable(*timer, true);
    EXPECT_EQ(completions, 1);
    RunFor(1.1f);
    EXPECT_EQ(completions, 1);
  }
}

TEST_F(WidgetsTest, TheRedBadgeCountsToNineAndShakesOnlyWhereItIsSeen) {
  const auto badge = ShowXml<RedBadgeView>(R"(<RedBadgeView size="60"><Text name="Count"/></RedBadgeView>)");
  const Text& count = badge->GetNode().Find("Count")->Get<Text>();
  badge->AutoSetVisibility(12, false);
  EXPECT_EQ(count.GetText(), "9+");
  badge->AutoSetVisibility(-1, true);
  EXPECT_FALSE(badge->GetNode().IsActive());
  EXPECT_EQ(count.GetText(), "9+");

  // Its shakes leave the game's own draws alike, however often it shakes.
  Random game = runtime.GetRandom();
  badge->AutoSetVisibility(3, true);
  const Vec2 resting = badge->GetNode().LocalPosition();
  RunFor(1.2f);
  EXPECT_NE(badge->GetNode().LocalPosition(), resting) << "it shakes a second after it shows";
  RunFor(0.5f);
  badge->AutoSetVisibility(3, true);
  RunFor(3.5f);
  EXPECT_EQ(runtime.GetRandom().Next(), game.Next());
  screen->SetActive(false);
  badge->AutoSetVisibility(3, true);
  screen->SetActive(true);
  RunFor(1.2f);
  EXPECT_EQ(badge->GetNode().LocalPosition(), resting) << "it was hidden when asked";

  // Refreshed or hidden in the middle of a shake, it shakes again from where it rests, and rests there.
  for (int refresh = 0; refresh < 5; ++refresh) {
    RunFor(1.2f);
    badge->AutoSetVisibility(3, true);
  }
  RunFor(1.2f);
  badge->KillShakeTween();
  EXPECT_EQ(badge->GetNode().LocalPosition(), resting);
  badge->AutoSetVisibility(3, true);
  RunFor(1.2f);
  screen->SetActive(false);
  screen->SetActive(true);
  EXPECT_EQ(badge->GetNode().LocalPosition(), resting);
}

TEST_F(WidgetsTest, ThePreviewNamesTheLevelInItsOwnWordsOrPlainly) {
  const auto preview = Show<EventPreviewView>("EventPreview");
  const Text& label = preview->GetNode().Find("Button/Label")->Get<Text>();
  preview->ConfigureButtonText(20, 2);
  EXPECT_EQ(label.GetText(), "Level 20");
  preview->ConfigureButtonText(20, 99);
  EXPECT_EQ(label.GetText(), "20");
}

TEST_F(WidgetsTest, AWaitForAConditionMayGiveUp) {
  bool ready = false;
  const auto isReady = [&ready] { return ready; };
  const Task<bool> untilReady = game->Make<AwaitUntilConditionMatchTask>(isReady)->Execute();
  const Task<bool> readyInTime = game->Make<AwaitUntilConditionMatchTask>(isReady, 2)->Execute();
  const Task<bool> never = game->Make<AwaitUntilConditionMatchTask>([] { return false; }, 2)->Execute();
  RunFor(1);
  EXPECT_FALSE(untilReady.IsDone());
  ready = true;
  Step();
  EXPECT_TRUE(untilReady.IsDone() && untilReady.Result());
  EXPECT_TRUE(readyInTime.IsDone() && readyInTime.Result());
  RunFor(0.9f);
  EXPECT_FALSE(never.IsDone());
  RunFor(0.2f);
  EXPECT_TRUE(never.IsDone() && !never.Result());
}

}  // namespace

}  // namespace Kelvo::Lumora::MainScene
