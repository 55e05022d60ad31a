/*
 * Runs the level clock's view in a scene and looks at its named parts: the prompt that waits for a
 * tap, and the countdown with its fills and animator clips. The fixture binds what the view needs
 * in a child scope, builds that scope and only then instantiates the view on the screen. Time
 * moves only when a test runs frames or awaits a task.
 */
#include "board/presentation/blockers/timer_blocker_view.h"

#include "tests/support/scene_test.h"
#include "ui/panels/gesture_swipe_manager.h"

namespace Kelvo::Lumora::Game {
namespace {

struct NoNotifications final : Object, Ui::IInGameNotificationPresenter {
  void Enqueue(Ui::InGameNotificationViewData) override {}
  void ForceHideCurrent() override {}
};

class TimerBlockerViewTest : public Testing::SceneTest {
 protected:
  TimerBlockerViewTest() {
    level->Bind<Ui::ScreenMetrics>();
    level->Bind<Ui::GestureSwipeManager, Ui::ISwipeManager>();
    level->Bind<NoNotifications, Ui::IInGameNotificationPresenter>();
    level->Build();
    clock = Instantiate<TimerBlockerView>(*level->Make<Node>(), "LevelClock", *screen);
  }

  Node& Part(std::string_view name) const { return *clock->GetNode().Find(name); }

  std::shared_ptr<Scope> level = game->CreateChild("Level");
  Ref<TimerBlockerView> clock;
};

TEST_F(TimerBlockerViewTest, WaitsForATapAfterItsPromptUnlessTheLevelIsReplayed) {
  const Task<> shown = clock->Show(90, true);
  RunFor(1.1f);
  // This tap comes while the prompt is still appearing and must not count: three seconds later the
  // task is still open, and the second tap ends it.
  host.Tap({0, 0});
  RunFor(3);
  EXPECT_FALSE(shown.IsDone());
  host.Tap({0, 0});
  Await(shown);
  EXPECT_NEAR(Part("Target").WorldPosition().y, ScreenHeight / 2, 0.1f);

  Await(clock->HideBar(0.35f));
  EXPECT_FALSE(Part("Slider").IsActive());
  Await(clock->Show(90, false));
  EXPECT_TRUE(Part("Slider").IsActive());
}

TEST_F(TimerBlockerViewTest, TurnsRedRingsAndIsRefilled) {
  struct Case {
    float remaining;
    std::string text, clip;
    bool isGreen, isRed;
  };
  Await(clock->Show(60, false));
  // The text rounds up to whole seconds, so 11.5 shows 00:12 and 9.01 shows 00:10, while a value
  // just below zero shows 00:00. At 11.5 both fills are active, which is the change from green to
  // red.
  for (const Case& expected :
       {Case{14, "00:14", "Idle", true, false}, Case{11.5f, "00:12", "Idle", true, true},
        Case{9.01f, "00:10", "RedState", false, true}, Case{-0.01f, "00:00", "End", false, false}}) {
    SCOPED_TRACE(expected.remaining);
    clock->OnClockUpdated(expected.remaining);
    EXPECT_EQ(Part("Countdown").Get<Text>().GetText(), expected.text);
    EXPECT_EQ(Part("Clock").Get<Animator>().CurrentClip(), expected.clip);
    EXPECT_EQ(Part("GreenFill").IsActive(), expected.isGreen);
    EXPECT_EQ(Part("RedFill").IsActive(), expected.isRed);
  }
  // The End clip has only just started, so the wait must be open at first and finish by itself.
  EXPECT_FALSE(clock->AwaitAnims().IsDone());
  Await(clock->AwaitAnims());

  Await(clock->AddPlayOnDuration(30));
  EXPECT_EQ(Part("Countdown").Get<Text>().GetText(), "00:30");
  EXPECT_EQ(Part("Pointer").Get<Animator>().Speed(), 1);
}

}  // namespace
}  // namespace Kelvo::Lumora::Game
