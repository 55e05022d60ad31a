#include <gtest/gtest.h>

#include "ui/widgets/formatters.h"

namespace Kelvo::Lumora::Ui {
namespace {

using namespace std::chrono_literals;

TEST(Formatters, CountdownsTakeTheDayFormFromOneWholeDayOn) {
  const std::pair<TimeSpan, std::string> cases[] = {
      {24h + 5h + 3min, "1d 05h"},  {24h, "1d 00h"},      {24h - 1s, "23:59:59"},
      {5h + 3min + 9s, "05:03:09"}, {72h + 1h, "3d 01h"}, {-5s, "00:00:00"},
  };
  for (const auto& [span, text] : cases) EXPECT_EQ(TimerUtil::GetFormattedString(span), text) << text;
  EXPECT_EQ(TimerUtil::GetMinuteFormattedString(1h + 2min + 3s), "02:03");
}

TEST(Formatters, DurationsNameTheirLargestWholeUnit) {
  const std::pair<std::chrono::milliseconds, std::string> cases[] = {
      {45s, "45sec"}, {30min, "30min"}, {2h, "2h"}, {2h + 30s, "2h"}, {0ms, "0min"}, {90min, "90min"}, {24h, "1440min"},
  };
  for (const auto& [duration, text] : cases) EXPECT_EQ(RewardFormatUtil::GetDurationFormatted(duration), text) << text;
}

}  // namespace
}  // namespace Kelvo::Lumora::Ui
