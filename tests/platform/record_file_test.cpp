#include "platform/desktop/record_file.h"

#include <nlohmann/json.hpp>
#include <thread>

#include "engine/host/engine_installer.h"
#include "tests/support/killed_writer.h"
#include "tests/support/runtime_test.h"
#include "tests/support/scene_test.h"

namespace Kelvo::Platform {
namespace {

struct StateFileTest : Testing::WithDataFolder, Testing::RuntimeTest {
  StateFileTest() {
    InstallEngine(scope, {.dataFolder = dataFolder.Path()});
    scope.Build();
  }

  // Large enough that a write takes a while, and each part names the version, so a mixed file shows.
  static Json Version(int version) {
    return {{"version", version}, {"body", std::string(200'000, 'a' + version % 26)}};
  }
  static bool IsWhole(const Json& state) {
    const int version = state.value("version", -1);
    return version >= 0 && state.value("body", "") == std::string(200'000, 'a' + version % 26);
  }
  Json Stored() const { return LoadState(*probe, "state", Json::object()); }
};

// Saves handed over while a worker writes must not land out of order, and what is still to be written at the end is
// written before the game goes.
TEST_F(StateFileTest, TheLastStateSavedIsTheOneStoredWhateverTheWorkersAreDoing) {
  StateFile file(*probe, "state");
  for (int version = 0; version < 60; ++version) {
    file.Save(Version(version));
    if (version % 7 == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  runtime.GetWorkers().WaitUntilIdle();
  EXPECT_EQ(Stored().value("version", -1), 59);

  for (int version = 60; version < 70; ++version) file.Save(Version(version));
  file.Flush();
  EXPECT_EQ(Stored().value("version", -1), 69) << "without waiting for the workers";
  file.Save(Version(70));
  file.SaveNow(Version(71));
  EXPECT_EQ(Stored().value("version", -1), 71);
  runtime.GetWorkers().WaitUntilIdle();
  EXPECT_EQ(Stored().value("version", -1), 71) << "the state saved later stays";
  EXPECT_TRUE(IsWhole(Stored()));
}

TEST_F(StateFileTest, AKillWhileAWorkerWritesLeavesAWholeState) {
  for (int round = 0; round < 5; ++round) {
    // Before this process's workers have started, so that the writer starts its own.
    Testing::KillWhileWriting(
        [this](const std::function<void()>& started) {
          StateFile file(*probe, "state");
          file.SaveNow(Version(0));
          // The kill is timed from a worker's first whole write, however long a busy machine's disk takes to it, so
          // that it lands among the workers' writes.
          bool isWriting = false;
          for (int version = 1;; ++version) {
            file.Save(Version(version));
            if (!isWriting && Stored().value("version", 0) > 0) {
              isWriting = true;
              started();
            }
            std::this_thread::sleep_for(std::chrono::microseconds(300));
          }
        },
        std::chrono::milliseconds(30 + 7 * round));

    const Json stored = Stored();
    EXPECT_TRUE(IsWhole(stored)) << "round " << round;
    EXPECT_GT(stored.value("version", 0), 0) << "round " << round;
  }
}

}  // namespace
}  // namespace Kelvo::Platform
