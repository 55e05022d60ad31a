#include "analytics/session_manager.h"

#include "app/installers/project_installer.h"
#include "engine/host/engine_installer.h"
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
  EXPECT_EQ(ComeBackAfter(299s), "");
  for (int number = 2; number <= 10; ++number) EXPECT_EQ(ComeBackAfter(300s), fmt::format("start {}", number));
  EXPECT_EQ(ComeBackAfter(1h), "start");
  EXPECT_EQ(ComeBackAfter(-1h), "start") << "a clock that was put back";
}

}  // namespace
}  // namespace Kelvo::Lumora::Analytics
