/*
 * Turns time spans and amounts into text. Times are split into hours, minutes and seconds of one
 * day, and whole units are counted from the full span where a day or more must show. A pattern
 * comes from the terms if they are given and hold the key, else the built-in English one is used.
 */
#include "ui/widgets/formatters.h"

#include <fmt/format.h>

#include "engine/text/terms.h"
#include "foundation/util/string_extensions.h"

namespace Kelvo::Lumora::Ui {
namespace {

using namespace std::chrono;

std::string InUnit(Terms* terms, std::string_view key, std::string_view english, int64_t count) {
  const std::optional<std::string> pattern = terms ? terms->Find(key) : std::nullopt;
  return fmt::format(fmt::runtime(pattern ? std::string_view(*pattern) : english), count);
}

// Clamps before taking the remainder, so a negative span reads as midnight; whole days are
// dropped.
hh_mm_ss<seconds> TimeOfDay(TimeSpan span) { return hh_mm_ss(floor<seconds>(std::max(span, TimeSpan(0))) % days(1)); }

}  // namespace

std::string TimerUtil::GetFormattedString(TimeSpan span, Terms* terms) {
  const auto time = TimeOfDay(span);
  if (span >= days(1)) {
    const std::optional<std::string> pattern = terms ? terms->Find("Common/countdown_days") : std::nullopt;
    // 29 hours give 1 day and 5 hours, so "1d 05h".
    return fmt::format(fmt::runtime(pattern ? std::string_view(*pattern) : "{0}d {1:02}h"), floor<days>(span).count(),
                       time.hours().count());
  }
  return fmt::format("{:02}:{}", time.hours().count(), GetMinuteFormattedString(span));
}

std::string TimerUtil::GetMinuteFormattedString(TimeSpan span) {
  const auto time = TimeOfDay(span);
  return fmt::format("{:02}:{:02}", time.minutes().count(), time.seconds().count());
}

std::string RewardFormatUtil::GetAmountFormatted(int64_t amount, int64_t threshold) {
  return SFormat(amount, threshold);
}

std::string RewardFormatUtil::GetAmountInFull(int64_t amount) {
  // No amount exceeds this threshold, so the text is never shortened.
  return SFormat(amount, std::numeric_limits<int64_t>::max());
}

std::string RewardFormatUtil::GetDurationFormatted(milliseconds duration, Terms* terms) {
  const auto time = TimeOfDay(duration);
  // The split picks the unit and the full duration gives the count. 26 hours read "26h", 90
  // minutes have 30 left over and read "90min", 90 seconds read "1min", and zero falls through to
  // "0min".
  if (time.minutes() == 0min && time.hours() > 0h) {
    return InUnit(terms, "Common/duration_hours", "{0}h", floor<hours>(duration).count());
  }
  if (time.minutes() == 0min && time.seconds() > 0s) {
    return InUnit(terms, "Common/duration_seconds", "{0}sec", floor<seconds>(duration).count());
  }
  return InUnit(terms, "Common/duration_minutes", "{0}min", floor<minutes>(duration).count());
}

}  // namespace Kelvo::Lumora::Ui
