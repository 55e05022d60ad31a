/*
 * Splits the seconds into clock fields and puts the hours in front only when there are some. They
 * are not wrapped into days: 90000 seconds give "25:00:00".
 */
#include "kit/time/countdown_helper.h"

#include <fmt/format.h>

#include <chrono>

namespace Kelvo::Lumora::MainScene::CountdownHelper {

std::string GetRemaining(int64_t duration) {
  const std::chrono::hh_mm_ss time{std::chrono::seconds(duration)};
  const std::string shortFormat = fmt::format("{:02}:{:02}", time.minutes().count(), time.seconds().count());
  return time.hours().count() > 0 ? fmt::format("{:02}:{}", time.hours().count(), shortFormat) : shortFormat;
}

}  // namespace Kelvo::Lumora::MainScene::CountdownHelper
