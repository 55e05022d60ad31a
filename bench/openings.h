#pragma once

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <istream>
#include <string>
#include <utility>
#include <vector>

#include "bench/process_figures.h"

namespace Kelvo::Tools {

// The parts of a frame on the game's thread, in ms: its own work, what its showing composed, read back (waiting for the
// pass drawn ahead among it) and uploaded, and after it the glyphs drawn, the pixels freed and the memory given back.
using FrameParts = std::array<double, 7>;

inline double Sum(const FrameParts& parts) {
  double sum = 0;
  for (const double part : parts) sum += part;
  return sum;
}

// The worst frame of a screen's opening: what it took of the game's thread, from the start of the loop's frame to its
// end, in its parts, whether it showed or not; and, over the whole of
// that frame, the game's thread's CPU and the wall clock, the driver's drawing and the wait for the next frame among
// them: a frame far longer on the wall clock than in CPU waited for a core. Of its own work, what ran on the CPU and
// how long the thread was ready to run while another thread had its core; the rest of it, the thread slept. Apart from
// it, the longest that the window held the frame before on show while the opening's pictures went to the driver, which
// the player waits; and how many frames of the opening were watched, without which its worst frame says nothing.
struct OpeningFrame {
  double ms = 0;
  FrameParts parts{};
  double ownCpuMs = 0;
  double ownWaitedMs = 0;
  double cpuMs = 0;
  double wallMs = 0;
  double heldMs = 0;
  double frames = 0;
};

using Openings = std::vector<std::pair<std::string, OpeningFrame>>;

// What any frame of a screen's opening may take of the game's thread: a frame of our own.
constexpr std::chrono::duration<double, std::milli> OpeningFrameBudget(8);

// Openings as a probe prints them: how many, then for each the nodes that open it, its worst frame, that frame's parts,
// its own work's CPU and wait for a core, its CPU, its wall clock, its longest hold and the frames watched.
inline std::string PrintOpenings(const Openings& openings) {
  std::string printed = fmt::format("{}", openings.size());
  for (const auto& [name, frame] : openings) {
    printed += fmt::format(" {} {:.4f} {:.4f} {:.4f} {:.4f} {:.4f} {:.4f} {:.4f} {:.0f}", name, frame.ms,
                           fmt::join(frame.parts, " "), frame.ownCpuMs, frame.ownWaitedMs, frame.cpuMs, frame.wallMs,
                           frame.heldMs, frame.frames);
  }
  return printed;
}

// What PrintOpenings printed, in the same order; a figure that is missing or unreadable reads as no number, which is
// over every budget.
inline Openings ReadOpenings(std::istream& stream) {
  const double count = ReadFigure(stream);
  Openings openings(count > 0 ? static_cast<size_t>(count) : 0);
  for (auto& [name, frame] : openings) {
    stream >> name;
    frame.ms = ReadFigure(stream);
    for (double& part : frame.parts) part = ReadFigure(stream);
    frame.ownCpuMs = ReadFigure(stream);
    frame.ownWaitedMs = ReadFigure(stream);
    frame.cpuMs = ReadFigure(stream);
    frame.wallMs = ReadFigure(stream);
    frame.heldMs = ReadFigure(stream);
    frame.frames = ReadFigure(stream);
  }
  return openings;
}

// Why the openings break their budget: none watched at all; each whose watch saw no frame, whose worst frame would
// otherwise read as none and pass; and each whose worst frame is over it.
inline std::vector<std::string> OpeningReasons(const Openings& openings) {
  if (openings.empty()) return {"the screens' openings (none watched)"};
  std::vector<std::string> reasons;
  for (const auto& [name, frame] : openings) {
    if (!(frame.frames > 0)) {
      reasons.push_back(fmt::format("the opening of {} (no frame of it watched)", name));
    } else if (IsOver(frame.ms, OpeningFrameBudget.count())) {
      reasons.push_back(fmt::format(
          "the opening of {} ({:.2f} ms of the game's thread in a frame: its own work {:.2f} (on the CPU {:.2f}, "
          "waiting for a core {:.2f}, asleep {:.2f}), composed {:.2f}, read back {:.2f}, uploaded {:.2f}, and after "
          "its showing glyphs drawn {:.2f}, pixels freed {:.2f} and memory given back {:.2f}, the thread's CPU {:.2f} "
          "ms over the frame's {:.2f}; over {} ms)",
          name, frame.ms, frame.parts[0], frame.ownCpuMs, frame.ownWaitedMs,
          std::max(0.0, frame.parts[0] - frame.ownCpuMs - frame.ownWaitedMs), frame.parts[1], frame.parts[2],
          frame.parts[3], frame.parts[4], frame.parts[5], frame.parts[6], frame.cpuMs, frame.wallMs,
          OpeningFrameBudget.count()));
    }
  }
  return reasons;
}

}  // namespace Kelvo::Tools
