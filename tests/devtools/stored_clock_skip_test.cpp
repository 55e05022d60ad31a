#include "devtools/stored_clock_skip.h"

#include "engine/storage/settings.h"
#include "tests/support/runtime_test.h"
#include "tests/support/temp_folder.h"

namespace Kelvo::Lumora::Devtools {
namespace {

using namespace std::chrono_literals;

struct StoredClockSkipTest : Testing::RuntimeTest {
  // What a relaunch finds, also after a kill: the settings on disk and a machine's clock that starts afresh.
  Engine::TimeSpan AheadAfterRelaunch() {
    const std::filesystem::path copy = copies.Path() / std::to_string(++copyCount);
    std::filesystem::copy(folder.Path(), copy);
    const auto settings = scope.Make<Settings>(copy / file.filename());
    WallClock clock(std::nullopt);
    StoredClockSkip::Restore(*settings, clock);
    return clock.UtcNow() - WallClock(std::nullopt).UtcNow();
  }

  TempFolder folder;
  TempFolder copies;
  int copyCount = 0;
  std::filesystem::path file = folder.Path() / "settings.db";
  Ref<Settings> settings = scope.Make<Settings>(file);
};

TEST_F(StoredClockSkipTest, TheMachinesClockStaysMovedAcrossARelaunch) {
  WallClock clock(std::nullopt);
  StoredClockSkip::SkipAhead(*settings, clock, 1h);
  StoredClockSkip::SkipAhead(*settings, clock, 24h);
  EXPECT_NEAR(std::chrono::duration<double>(clock.UtcNow() - WallClock(std::nullopt).UtcNow()).count(), 25 * 3600, 5);
  EXPECT_NEAR(std::chrono::duration<double>(AheadAfterRelaunch()).count(), 25 * 3600, 5);
}

// The driver's clock carries its moves itself; a stored move would push every later run of a test ahead.
TEST_F(StoredClockSkipTest, ASimulatedClockMovesButNothingIsStored) {
  const DateTime start = FromTicks(0) + std::chrono::days(740'000);
  WallClock clock(start);
  StoredClockSkip::SkipAhead(*settings, clock, 24h);
  EXPECT_EQ(clock.UtcNow(), start + 24h);
  EXPECT_FALSE(settings->HasKey(StoredClockSkip::Key));
  EXPECT_NEAR(std::chrono::duration<double>(AheadAfterRelaunch()).count(), 0, 5);

  StoredClockSkip::SkipAhead(*settings, clock, -1h);
  EXPECT_EQ(clock.UtcNow(), start + 24h);
}

}  // namespace
}  // namespace Kelvo::Lumora::Devtools
