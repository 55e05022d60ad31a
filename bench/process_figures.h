#pragma once

#include <algorithm>
#include <cmath>
#include <ctime>
#include <fstream>
#include <istream>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace Kelvo::Tools {

// A line of /proc/self/status, such as VmRSS or VmHWM, in megabytes; not a number if there is none.
inline double StatusMegabytes(std::string_view name) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with(name) && line[name.size()] == ':') return std::stod(line.substr(name.size() + 1)) / 1024;
  }
  return std::numeric_limits<double>::quiet_NaN();
}

// Whether a figure is over its budget; one that could not be read, such as a ratio to no CPU at all, is not within it.
inline bool IsOver(double figure, double budget) { return !(figure <= budget); }

// The next figure of a probe's line, or not a number once the line is short or unreadable: a figure that a probe did
// not give is over every budget.
inline double ReadFigure(std::istream& line) {
  double figure = 0;
  return line >> figure ? figure : std::numeric_limits<double>::quiet_NaN();
}

// The CPU that the process has taken, its threads' included.
inline double ProcessCpuSeconds() {
  timespec time{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &time);
  return static_cast<double>(time.tv_sec) + 1e-9 * static_cast<double>(time.tv_nsec);
}

// The CPU that the calling thread has taken: a frame timed by it holds its own work alone, where the wall clock also
// counts whatever else the machine ran meanwhile.
inline double ThreadCpuSeconds() {
  timespec time{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
  return static_cast<double>(time.tv_sec) + 1e-9 * static_cast<double>(time.tv_nsec);
}

// A window's CPU in times the bare window's, frame for frame: each window's cores over the frames that it showed a
// second in the same stretch. The bare window redraws at the rate that the window showed just before, which the
// window need not keep in the stretch itself, and on a busy machine it shows a few frames more than a window that
// does its own work: a ratio of the cores alone set the window against a bare window showing more frames than it.
// Not a number where either showed none, or took no CPU in showing them, which no budget holds: a window that showed
// frames took CPU for them, and one that read none was not measured.
inline double TimesTheBareWindow(double cores, double framesPerSecond, double bareCores, double bareFramesPerSecond) {
  if (!(framesPerSecond > 0) || !(bareFramesPerSecond > 0) || !(cores > 0) || !(bareCores > 0)) {
    return std::numeric_limits<double>::quiet_NaN();
  }
  return (cores / framesPerSecond) / (bareCores / bareFramesPerSecond);
}

// Of several runs, the one of the middle figure, the upper of two; or the first that gave no figure, which is over
// every budget: sorted among the others it would drop out of the middle unseen.
template <class Run, class Figure>
Run MiddleRun(std::vector<Run> runs, Figure figure) {
  if (const auto unread = std::ranges::find_if(runs, [&figure](const Run& run) { return std::isnan(figure(run)); });
      unread != runs.end()) {
    return *unread;
  }
  std::ranges::sort(runs, {}, figure);
  return runs[runs.size() / 2];
}

// The middle of the figures of several runs, the upper one of two; not a number where there are none, or where any run
// gave none: a run that gave no figure is over every budget, and sorted among the others it would drop out unseen.
inline double Median(std::vector<double> figures) {
  if (figures.empty() || std::ranges::any_of(figures, [](double figure) { return std::isnan(figure); })) {
    return std::numeric_limits<double>::quiet_NaN();
  }
  std::ranges::sort(figures);
  return figures[figures.size() / 2];
}

}  // namespace Kelvo::Tools
