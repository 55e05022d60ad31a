/*
 * Checks the stepping rules on a plain CheatRow, with no scene or taps: a walk calls OnIncrease or
 * OnDecrease and compares Amount after each step.
 */
#include "devtools/cheat_row.h"

#include <gtest/gtest.h>

#include <vector>

namespace Kelvo::Lumora::Devtools {
namespace {

enum Step { Up, Down };

struct Walk {
  bool minusAllowed;
  std::vector<Step> steps;
  std::vector<int> amounts;
};

// The panel's row steps within 0 to 40, starting at 39.
TEST(CheatRow, StepsWithinItsRangeAndWraps) {
  // The third and fourth walks take the same steps and part only below 0, where the row either
  // wraps to 40 or carries on to -1.
  const Walk walks[] = {
      {false, {Up, Up}, {40, 1}},
      {false, {Down, Down, Down, Down}, {38, 37, 36, 35}},
      {false, {Up, Up, Down, Down, Down}, {40, 1, 0, 40, 39}},
      {true, {Up, Up, Down, Down, Down}, {40, 1, 0, -1, -2}},
  };
  for (const Walk& walk : walks) {
    CheatRow row(40, walk.minusAllowed);
    EXPECT_EQ(row.Amount(), 39);
    std::vector<int> seen;
    for (const Step step : walk.steps) {
      step == Up ? row.OnIncrease() : row.OnDecrease();
      seen.push_back(row.Amount());
    }
    EXPECT_EQ(seen, walk.amounts);
  }
}

TEST(CheatRow, StartsAtOneBelowASmallMaximum) {
  EXPECT_EQ(CheatRow(1).Amount(), 1);
  EXPECT_EQ(CheatRow(0).Amount(), 1);
  // With a maximum of 1, stepping up wraps onto the same 1.
  CheatRow row(1);
  row.OnIncrease();
  EXPECT_EQ(row.Amount(), 1);
}

}  // namespace
}  // namespace Kelvo::Lumora::Devtools
