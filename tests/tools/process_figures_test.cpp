#include "bench/process_figures.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Kelvo::Tools {
namespace {

TEST(TimesTheBareWindow, SetsEachWindowsCoresAgainstTheFramesThatItShowed) {
  struct Case {
    double cores;
    double framesPerSecond;
    double bareCores;
    double bareFramesPerSecond;
    double times;
  };
  for (const Case& each : {
           // The same frames: the cores alone.
           Case{0.24, 60, 0.08, 60, 3},
           // A window that fell behind the bare window beside it, as a busy machine leaves it, costs more a frame
           // than its cores alone say: 2.9 times the cores, over the budget of 3 frame for frame.
           Case{0.29, 50, 0.10, 60, 3.48},
           // And one that showed more frames costs less a frame.
           Case{0.30, 60, 0.10, 50, 2.5},
       }) {
    EXPECT_NEAR(TimesTheBareWindow(each.cores, each.framesPerSecond, each.bareCores, each.bareFramesPerSecond),
                each.times, 1e-9)
        << each.cores << " cores at " << each.framesPerSecond << " frames a second";
  }
}

TEST(TimesTheBareWindow, IsNoNumberWhereEitherShowedNoFrame) {
  EXPECT_TRUE(std::isnan(TimesTheBareWindow(0.2, 0, 0.1, 60)));
  EXPECT_TRUE(std::isnan(TimesTheBareWindow(0.2, 60, 0.1, 0)));
}

}  // namespace
}  // namespace Kelvo::Tools
