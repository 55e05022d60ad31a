// How times and amounts are written for the player.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>

#include "engine/core.h"
#include "engine/runtime/wall_clock.h"

namespace Kelvo::Engine {
class Terms;
}

namespace Kelvo::Lumora::Ui {

// A span below zero counts as zero.
namespace TimerUtil {
// "1d 05h" from one day on, in the words of the term "Common/countdown_days" where the terms are given, else
// "05:03:09".
std::string GetFormattedString(TimeSpan span, Terms* terms = nullptr);
// "02:03"; whole hours are dropped.
std::string GetMinuteFormattedString(TimeSpan span);
}  // namespace TimerUtil

namespace RewardFormatUtil {
// "12K" above the threshold, else "12,345".
std::string GetAmountFormatted(int64_t amount, int64_t threshold);
// "12,345", however large.
std::string GetAmountInFull(int64_t amount);
// "45sec", "90min" or "2h", or the same in the player's language when `terms` are given.
std::string GetDurationFormatted(std::chrono::milliseconds duration, Terms* terms = nullptr);
}  // namespace RewardFormatUtil

// From (0, 0) at the bottom left of the screen to (1, 1) at its top right.
inline Vec2 WorldToCanvasRatio(Vec2 worldPosition) { return worldPosition / ScreenSize + 0.5f; }

}  // namespace Kelvo::Lumora::Ui
