#include "bench/process_figures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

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

TEST(TimesTheBareWindow, IsNoNumberWhereEitherShowedNoFrameOrTookNoCpu) {
  EXPECT_TRUE(std::isnan(TimesTheBareWindow(0.2, 0, 0.1, 60)));
  EXPECT_TRUE(std::isnan(TimesTheBareWindow(0.2, 60, 0.1, 0)));
  // A window that showed frames on no CPU was not measured: read as 0 times the bare window, it would pass any budget.
  EXPECT_TRUE(std::isnan(TimesTheBareWindow(0, 60, 0.1, 60)));
  EXPECT_TRUE(std::isnan(TimesTheBareWindow(0, 60, 0, 60)));
}

TEST(MiddleRun, IsTheRunOfTheMiddleFigureOrTheFirstThatGaveNone) {
  struct Run {
    const char* name;
    double ratio;
  };
  const auto ratio = [](const Run& run) { return run.ratio; };
  const double none = std::numeric_limits<double>::quiet_NaN();
  EXPECT_STREQ(MiddleRun(std::vector<Run>{{"first", 4.1}, {"second", 2.1}, {"third", 2.0}}, ratio).name, "second");
  EXPECT_STREQ(MiddleRun(std::vector<Run>{{"first", 2.1}, {"second", 2.0}, {"third", none}}, ratio).name, "third");
}

TEST(Median, IsTheMiddleRunAndNoNumberWhereAnyRunGaveNone) {
  struct Case {
    const char* what;
    std::vector<double> figures;
    double median;
  };
  const double none = std::numeric_limits<double>::quiet_NaN();
  for (const Case& each : {
           Case{"an odd count, unsorted", {1.9, 1.7, 2.4}, 1.9},
           Case{"an even count: the upper of the two", {1.7, 2.4, 1.9, 1.8}, 1.9},
           // A run that gave no figure is over every budget: it may not drop out of the middle unseen.
           Case{"one run of nine unread", {1.7, 1.8, none, 1.7, 1.9, 1.8, 1.7, 1.8, 1.9}, none},
           Case{"no runs", {}, none},
       }) {
    SCOPED_TRACE(each.what);
    const double median = Median(each.figures);
    if (std::isnan(each.median)) {
      EXPECT_TRUE(std::isnan(median)) << median;
    } else {
      EXPECT_EQ(median, each.median);
    }
  }
}

}  // namespace
}  // namespace Kelvo::Tools
