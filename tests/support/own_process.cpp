/*
 * Carries the outcome of checks from a child process to the test: FailuresOf gathers and prints
 * the failures there, and the exit code tells the parent's EXPECT_EXIT whether there were any.
 */
#include "tests/support/own_process.h"

#include <fmt/format.h>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace Kelvo::Testing {

int FailuresOf(const std::function<void()>& checks) {
  testing::TestPartResultArray failures;
  {
    // Takes failures from every thread until the block ends, so they land in the array instead of
    // the running test's result.
    const testing::ScopedFakeTestPartResultReporter reporter(
        testing::ScopedFakeTestPartResultReporter::INTERCEPT_ALL_THREADS, &failures);
    checks();
  }
  for (int index = 0; index < failures.size(); ++index) {
    const testing::TestPartResult& failure = failures.GetTestPartResult(index);
    fmt::print(stderr, "{}:{}: {}\n", failure.file_name() ? failure.file_name() : "", failure.line_number(),
               failure.message());
  }
  return failures.size();
}

void CheckInAProcessOfTheirOwn(const std::function<void()>& checks) {
  const std::string style = GTEST_FLAG_GET(death_test_style);
  // This style starts the program anew for the child instead of only forking; the former style is
  // put back below.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The count itself would not do as exit code: only its low eight bits survive, so 256 failures
  // would read as 0.
  EXPECT_EXIT(std::exit(FailuresOf(checks) == 0 ? 0 : 1), testing::ExitedWithCode(0), "");
  GTEST_FLAG_SET(death_test_style, style);
}

}  // namespace Kelvo::Testing
