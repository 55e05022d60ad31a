/*
 * Checks the verdict on how long screens took to open, and the line that carries those
 * measurements from one process's output to its reader. OpeningReasons turns a list of openings
 * into the reasons to fail, empty when all is well; PrintOpenings and ReadOpenings must hand it
 * the same figures on both sides. An opening without a watched frame has to fail, since its time
 * of 0 would otherwise pass for a fast one.
 */
#include "bench/openings.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

namespace Kelvo::Tools {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// The whole time goes into the first part, so that part accounts for the total.
OpeningFrame Frame(double ms, double frames) {
  OpeningFrame frame;
  frame.ms = ms;
  frame.parts[0] = ms;
  frame.frames = frames;
  return frame;
}

TEST(Openings, NameEachOpeningThatSawNoFrameOrWentOverItsBudget) {
  const Openings openings{
      {"Unwatched", Frame(0, 0)},
      {"Within", Frame(3, 24)},
      {"Over", Frame(12.5, 24)},
      // A frame at its budget is within it.
      {"AtBudget", Frame(OpeningFrameBudget.count(), 1)},
  };
  const std::vector<std::string> reasons = OpeningReasons(openings);
  ASSERT_EQ(reasons.size(), 2u);
  EXPECT_EQ(reasons[0], "the opening of Unwatched (no frame of it watched)");
  EXPECT_THAT(reasons[1], HasSubstr("the opening of Over (12.50 ms"));
  // An empty list fails as well, with a reason of its own.
  EXPECT_THAT(OpeningReasons({}), ElementsAre("the screens' openings (none watched)"));
}

TEST(Openings, ReadBackTheFramesWatchedAndFailWhereTheyAreMissing) {
  OpeningFrame watched = Frame(4.25, 31);
  // The seven parts add up to the 4.25 ms of the frame, and each is a binary fraction, so they can
  // be compared exactly.
  watched.parts = {1, 2, 0.25, 0.5, 0.25, 0.125, 0.125};
  watched.heldMs = 40;
  std::istringstream printed(PrintOpenings({{"Coins/Parent", watched}, {"CloseShop", Frame(0, 0)}}) + " rest");
  const Openings read = ReadOpenings(printed);
  ASSERT_EQ(read.size(), 2u);
  EXPECT_EQ(read[0].first, "Coins/Parent");
  EXPECT_EQ(read[0].second.ms, 4.25);
  EXPECT_EQ(read[0].second.parts, watched.parts);
  EXPECT_EQ(read[0].second.heldMs, 40);
  EXPECT_EQ(read[0].second.frames, 31);
  EXPECT_EQ(read[1].second.frames, 0);
  std::string rest;
  printed >> rest;
  EXPECT_EQ(rest, "rest");
  EXPECT_THAT(OpeningReasons(read), ElementsAre("the opening of CloseShop (no frame of it watched)"));

  // A line that gives no count of frames, as one printed before they were counted: the opening fails, not passes.
  std::istringstream shortLine("1 Coins/Parent 4.25 1 2 0.25 0.5 0.25 0.125 0.125 0 0 0 0 40");
  const Openings unread = ReadOpenings(shortLine);
  ASSERT_EQ(unread.size(), 1u);
  // NaN tells a missing count from a printed 0, and it compares false with every number, so a
  // plain test for zero frames would let it through.
  EXPECT_TRUE(std::isnan(unread[0].second.frames));
  EXPECT_THAT(OpeningReasons(unread), ElementsAre("the opening of Coins/Parent (no frame of it watched)"));
  EXPECT_EQ(OpeningReasons({{"Within", Frame(3, 24)}}), std::vector<std::string>{});
}

}  // namespace
}  // namespace Kelvo::Tools
