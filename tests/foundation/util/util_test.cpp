/*
 * Checks the small helpers for text, prices, time zones, collections, locks, routines and app
 * state, mostly at their limits. The plain functions are tested without a runtime; those that need
 * frames, random numbers or a scope use the runtime fixture.
 */
#include "foundation/util/app_state_listener.h"
#include "foundation/util/async_task_utils.h"
#include "foundation/util/collection_extension.h"
#include "foundation/util/null_objects.h"
#include "foundation/util/price_calculator.h"
#include "foundation/util/routine_starter.h"
#include "foundation/util/single_object_safe.h"
#include "foundation/util/string_extensions.h"
#include "foundation/util/string_utils.h"
#include "foundation/util/time_utils.h"
#include "tests/support/runtime_test.h"

namespace Kelvo {
namespace {

using UtilTest = Testing::RuntimeTest;

TEST(StringExtensions, AmountsAreCutOffNeverRoundedUp) {
  // Thousands keep one decimal and millions two, without trailing zeros: 1,099 gives 1K, and
  // 999,999 stays 999.9K instead of reaching 1000K. A number up to the threshold is written in
  // full, so 10,000 is not shortened at a threshold of 10,000 but 10,001 is. Negative numbers stay
  // in full as well.
  const std::tuple<std::int64_t, std::int64_t, const char*> cases[] = {
      {999, 0, "999"},           {1'000, 0, "1K"},           {1'099, 0, "1K"},
      {12'345, 0, "12.3K"},      {999'999, 0, "999.9K"},     {1'999'999, 0, "1.99M"},
      {1'050'000, 0, "1.05M"},   {2'500'000'000, 0, "2.5B"}, {1'000'000'000'000, 0, "1T"},
      {-123'456, 0, "-123,456"}, {10'000, 10'000, "10,000"}, {10'001, 10'000, "10K"}};
  for (const auto& [number, threshold, text] : cases) EXPECT_EQ(SFormat(number, threshold), text);
}

TEST(StringExtensions, UpperCaseKnowsOtherScriptsAndKeepsMalformedText) {
  EXPECT_EQ(ToEnLocaleUpper("niño レベル \xff!"), "NIÑO レベル \xff!");
  EXPECT_EQ(ToEnLocaleUpper(""), "");
}

TEST(StringUtils, EmailsAndLists) {
  for (const char* valid : {"a@bc.de", "first.last-1@mail.example.info", "zoë@10.0.0.255"}) {
    EXPECT_TRUE(StringUtils::IsValidEmail(valid)) << valid;
  }
  // Each breaks a rule that a valid one keeps: a local part that starts with a digit, a one-letter
  // domain, an ending of five letters, an address part above 255, a space.
  for (const char* invalid : {"", "1@bc.de", "a@b.de", "a@bc.store", "a@10.0.0.256", "a b@cd.ef"}) {
    EXPECT_FALSE(StringUtils::IsValidEmail(invalid)) << invalid;
  }
  EXPECT_EQ(StringUtils::ToFormattedString(std::vector<int>{}), "[]");
  EXPECT_EQ(StringUtils::ToFormattedString(std::vector{1, 2, 3}), "[1,2,3]");
  EXPECT_EQ(StringUtils::ToFormattedString(std::set{Clock::Scaled, Clock::Unscaled}), "[Scaled,Unscaled]");
}

TEST(PriceCalculator, FullPrices) {
  // The price is divided by the share left after the discount: 1,200 at 25 is 1200 / 0.75 = 1600.
  // A negative discount counts as none, and one above 100 gives 0 instead of a negative price.
  // Whole results drop their decimals.
  const std::tuple<const char*, float, const char*> cases[] = {{"4.50", 50, "9"},     {"4.99", 50, "9.98"},
                                                               {"4.5", -10, "4.50"},  {"4.99", 120, "0"},
                                                               {"1,200", 25, "1600"}, {"", 50, ""}};
  for (const auto& [price, discount, text] : cases) {
    EXPECT_EQ(PriceCalculator::GetFullPriceStringFromDiscount(price, discount), text);
  }
  EXPECT_THROW(PriceCalculator::GetFullPriceStringFromDiscount("4.99 USD", 50), std::invalid_argument);
}

TEST(TimeUtils, TheZoneTagIsTheSameAllYear) {
  const char* former = std::getenv("TZ");
  // The old value is copied into a string, as the pointer from getenv may not survive the setenv
  // calls below.
  const Finally restore([zone = former ? std::optional<std::string>(former) : std::nullopt] {
    zone ? setenv("TZ", zone->c_str(), 1) : unsetenv("TZ");
    tzset();
  });
  // These rules count westwards.
  for (const auto& [zone, tag] : {std::pair{"AAA-3", 300}, {"AAA-5:30", 530}, {"AAA5BBB,M3.2.0,M11.1.0", -400}}) {
    setenv("TZ", zone, 1);
    EXPECT_EQ(TimeUtils::GetTimeZoneTag(WallClock(std::nullopt)), tag);
  }
}

TEST_F(UtilTest, CollectionHelpersStayInsideWhatTheyAreGiven) {
  using namespace CollectionExtension;
  Random& random = runtime.GetRandom();
  std::vector list{1, 2, 2};
  // An index outside the list makes Swap do nothing, so only the third call changes it.
  Swap(list, 0, 3);
  Swap(list, -1, 0);
  Swap(list, 0, 1);
  EXPECT_EQ(list, (std::vector{2, 1, 2}));
  EXPECT_EQ(PickRandomExcept(list, 2, random), 1);
  EXPECT_FALSE(PickRandomExcept(list, std::vector{1, 2}, random));
  EXPECT_TRUE(std::ranges::is_permutation(ShuffleIndexes(list, random), std::vector{0, 1, 2}));
  EXPECT_THROW(ShuffleIndexes(std::vector<int>{}, random), std::invalid_argument);
  EXPECT_EQ(ShuffleEntries(std::map<int, int>{{1, 2}}, random), (std::vector{std::pair{1, 2}}));
}

TEST(Util, EmptinessIsIdentityAndLocksAreCounted) {
  struct Cell : Emptyable<Cell> {};
  const Cell cell;
  EXPECT_TRUE(Cell::Empty().IsEmpty());
  EXPECT_FALSE(cell.IsEmpty());
  EXPECT_TRUE(NoNull<Cell>(nullptr).IsEmpty());
  EXPECT_FALSE(NoNull(&cell).IsEmpty());

  SingleObjectSafe safe;
  safe.Lock(&cell);
  safe.Lock(&cell);
  safe.Unlock(&cell);
  // Two locks by the same object need two unlocks; after one it is still held.
  EXPECT_TRUE(safe.IsNotAvailable(&cell));
}

TEST_F(UtilTest, ARoutineStepsAtOnceAndEndsWhenKilledOrWithItsOwner) {
  const auto starter = scope.Make<RoutineStarter>();
  int steps = 0;
  const auto eachSecond = [&] {
    ++steps;
    return 1.f;
  };
  const Timer killed = starter->RunRoutine(probe.Get(), eachSecond);
  // The owner is a temporary that dies at the end of this statement, so this routine gets only its
  // immediate step.
  const Timer orphaned = starter->RunRoutine(scope.Make<Testing::Probe>().Get(), eachSecond);
  EXPECT_EQ(steps, 2);
  RunFor(2.5f);
  starter->KillRoutine(killed);
  RunFor(2);
  // Two immediate steps, then the first routine's at 1 s and 2 s; none follow the kill.
  EXPECT_EQ(steps, 4);
  EXPECT_FALSE(orphaned.IsRunning());
}

TEST_F(UtilTest, SuccessMeansTrueInTimeAndACancelledDelayJustEnds) {
  EXPECT_TRUE(Await(AsyncTaskUtils::IsSuccess(*probe, Completed(true), 1)));
  EXPECT_FALSE(Await(AsyncTaskUtils::IsSuccess(*probe, Completed(false), 1)));
  const Completion<bool> late;
  EXPECT_FALSE(Await(AsyncTaskUtils::IsSuccess(*probe, late.GetTask(), 1)));

  CancellationSource source;
  const Task<> delay = AsyncTaskUtils::Delay(*probe, 10, source.Token());
  source.Cancel();
  // The cancelled delay ends within this frame, and as a success, so a caller awaiting it needs no
  // handling for cancellation.
  Step();
  EXPECT_TRUE(delay.HasSucceeded());
}

TEST_F(UtilTest, TheAppStateReachesItsListeners) {
  scope.Bind<AppStateListener, IAppStateListener>();
  scope.Build();
  auto& state = scope.Resolve<IAppStateListener>();
  std::string trace;
  state.OnPause.Subscribe(probe.Get(), [&] { trace += 'p'; });
  state.OnResume.Subscribe(probe.Get(), [&] { trace += 'r'; });
  state.OnQuit.Subscribe(probe.Get(), [&] { trace += 'q'; });
  runtime.Pause();
  runtime.Resume();
  runtime.Quit();
  EXPECT_EQ(trace, "prq");
}

}  // namespace
}  // namespace Kelvo
