#include "engine/host/allocator.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace Kelvo::Engine {
namespace {

// Waits a while for a condition that another thread brings about.
template <typename Condition>
bool Eventually(Condition condition) {
  for (int waited = 0; waited < 2000 && !condition(); ++waited) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return condition();
}

// Asking never waits for a giving back under way; what is asked for meanwhile, however often, runs once after it, and
// nothing runs unasked.
TEST(MemoryGiver, AskingWaitsForNoGivingBackAndWhatIsAskedMeanwhileFollowsItOnce) {
  std::atomic<int> begun = 0;
  std::atomic<int> ended = 0;
  std::atomic<bool> mayEnd = false;
  std::atomic<std::thread::id> givenBackOn;
  MemoryGiver giver([&] {
    givenBackOn = std::this_thread::get_id();
    ++begun;
    while (!mayEnd) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ++ended;
  });
  EXPECT_FALSE(giver.IsGiving());
  giver.Ask();
  ASSERT_TRUE(Eventually([&] { return begun == 1; }));
  EXPECT_NE(givenBackOn.load(), std::this_thread::get_id());
  for (int ask = 0; ask < 3; ++ask) giver.Ask();
  EXPECT_TRUE(giver.IsGiving());
  EXPECT_EQ(ended, 0);
  mayEnd = true;
  EXPECT_TRUE(Eventually([&] { return !giver.IsGiving(); }));
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_EQ(begun, 2);
  EXPECT_EQ(ended, 2);
}

// A giving back under way as the giver goes is waited for.
TEST(MemoryGiver, GoingWaitsForAGivingBackUnderWay) {
  std::atomic<bool> begun = false;
  std::atomic<bool> ended = false;
  {
    MemoryGiver giver([&] {
      begun = true;
      std::this_thread::sleep_for(std::chrono::milliseconds(30));
      ended = true;
    });
    giver.Ask();
    ASSERT_TRUE(Eventually([&] { return begun.load(); }));
  }
  EXPECT_TRUE(ended);
}

}  // namespace
}  // namespace Kelvo::Engine
