/*
 * Runs the session manager in an installed project and checks when it reports a new session. An
 * absence is played by pausing the runtime, moving the wall clock and resuming, so the tests need
 * not wait in real time. The manager's two callbacks are folded into one string for comparison.
 */
#include "analytics/session_manager.h"

#include "app/installers/project_installer.h"
#include "engine/host/engine_installer.h"
#include "foundation/persistence/i_data_persistence_with_deletion_list.h"
#include "kit/time/time_model.h"
#include "tests/support/scene_test.h"

namespace Kelvo::Lumora::Analytics {
namespace {

using namespace std::chrono_literals;

class SessionManagerTest : protected Testing::WithDataFolder, public Testing::RuntimeTest {
 protected:
  void SetUp() override {
    InstallEngine(scope, {.dataFolder = dataFolder.Path()});
    App::InstallProject(scope, dataFolder.Path(), "http://127.0.0.1:0");
    scope.Build();
    scope.Resolve<SessionManager>().Init();
  }

  // What is reported: "start", and the session's number if it is counted.
  std::string Start(bool isTutorialFinished) {
    // The callbacks append in the order they are called, so "start 2" also checks that order, and
    // an empty string means that no session began.
    std::string reported;
    scope.Resolve<SessionManager>().StartSession(
        isTutorialFinished, [&] { reported += "start"; }, [&](int number) { reported += fmt::format(" {}", number); });
    return reported;
  }
  std::string ComeBackAfter(TimeSpan absence) {
    runtime.Pause();
    runtime.GetWallClock().Advance(absence);
    runtime.Resume();
    return Start(true);
  }
};

TEST_F(SessionManagerTest, ASessionBeginsAfterFiveMinutesAwayAndOnlyTheFirstTenAreCounted) {
  EXPECT_EQ(Start(false), "start 1");
  EXPECT_EQ(Start(true), "") << "the end of the tutorial belongs to the same session";
  // One second short of the limit; the 300 s below just reach it, so the bound itself counts as
  // long enough.
  EXPECT_EQ(ComeBackAfter(299s), "");
  for (int number = 2; number <= 10; ++number) EXPECT_EQ(ComeBackAfter(300s), fmt::format("start {}", number));
  EXPECT_EQ(ComeBackAfter(1h), "start");
  EXPECT_EQ(ComeBackAfter(-1h), "start") << "a clock that was put back";
}

TEST_F(SessionManagerTest, ThePauseIsStoredWithItsKindOfDateAndAnEarlierFormStillReads) {
  auto& stored = scope.Resolve<KelvoLib::IDataPersistenceWithDeletionList>();
  const auto now = [&] { return scope.Resolve<Player::TimeModel>().NowUnbiased(); };
  EXPECT_EQ(Start(false), "start 1");
  runtime.Pause();
  EXPECT_EQ(stored.GetString("PauseTime"), std::to_string(ToTicks(now()) | (std::int64_t{1} << 62)));
  runtime.GetWallClock().Advance(299s);
  runtime.Resume();
  // Were bit 62 left in on reading, the pause would lie far in the future and look like a clock
  // put back, which starts a session.
  EXPECT_EQ(Start(true), "");

  runtime.Pause();
  // Written after `Pause`, which stores its own value, and with the clock left alone, so the 301 s
  // come from this string only.
  stored.SetString("PauseTime", std::to_string(ToTicks(now() - 301s)), true);
  runtime.Resume();
  EXPECT_EQ(Start(true), "start 2") << "plain ticks";
}

}  // namespace
}  // namespace Kelvo::Lumora::Analytics
