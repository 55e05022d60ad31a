/*
 * Checks that a set of named figures survives being printed to a line and read back, and that a
 * damaged line is reported figure by figure. One visitor, made by EachOf, serves both ways:
 * printing takes the names and values from it, and reading stores into the same fields. The line
 * opens with the number of words that follow, which tells the reader where the figures end and
 * leaves the next word in the stream.
 */
#include "bench/named_figures.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

namespace Kelvo::Tools {
namespace {

struct Figures {
  double first = 0;
  int count = 0;
  std::array<double, 2> turns{};
};

// F is deduced as const for figures to be printed and as mutable for those to be read into. The
// visitor holds a reference, so the figures must outlive it.
template <class F>
auto EachOf(F& figures) {
  return [&figures](const auto& each) {
    each("first", figures.first);
    each("count", figures.count);
    for (size_t turn = 0; turn < figures.turns.size(); ++turn) {
      each(fmt::format("turn_{}", turn + 1), figures.turns[turn]);
    }
  };
}

// What follows a probe's figures on its line, left for its own reading.
std::string Rest(std::istream& stream) {
  // Stays empty if the reading before it took too many words, which fails the comparison with
  // "rest".
  std::string rest;
  stream >> rest;
  return rest;
}

TEST(NamedFigures, ReadBackWhatWasPrintedAndLeaveTheRestOfTheLine) {
  // Neither 2.53 nor 1e-5 is exact in binary, so the equality below holds only if enough digits
  // are printed.
  const Figures printed{.first = 0.125, .count = 63, .turns = {2.53, 1e-5}};
  std::istringstream line(PrintFigures(EachOf(printed)) + " rest");
  Figures read;
  std::vector<std::string> errors;
  ReadFigures(line, "test probe", EachOf(read), errors);
  EXPECT_TRUE(errors.empty()) << fmt::format("{}", fmt::join(errors, "; "));
  EXPECT_EQ(read.first, printed.first);
  EXPECT_EQ(read.count, printed.count);
  EXPECT_EQ(read.turns, printed.turns);
  EXPECT_EQ(Rest(line), "rest");
}

// A figure dropped, added or given twice on one side fails by its name, and shifts none of the others.
TEST(NamedFigures, NameEachFigureThatDoesNotReadAsItShould) {
  struct Case {
    const char* what;
    std::string line;
    std::vector<std::string> errors;
  };
  // The leading number counts the words really on the line, faulty ones included, so "rest" stays
  // outside them in each case.
  const std::vector<Case> cases{
      {"one dropped", "3 first=0.5 turn_1=2 turn_2=3 rest", {"the test probe's figure count (missing)"}},
      {"a stray one",
       "5 first=0.5 stray=9 count=4 turn_1=2 turn_2=3 rest",
       {"the test probe's figure stray (not one that it gives)"}},
      {"one given twice",
       "5 first=0.5 count=4 turn_1=2 count=7 turn_2=3 rest",
       {"the test probe's figure count (given twice)"}},
      {"one no number",
       "4 first=0.5 count=4 turn_1=2x turn_2=3 rest",
       {"the test probe's figure turn_1 (\"2x\" is no number)"}},
      {"one without a name",
       "5 first=0.5 count=4 9 turn_1=2 turn_2=3 rest",
       {"the test probe's figure \"9\" (no name=value)"}},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.what);
    std::istringstream line(each.line);
    Figures read;
    std::vector<std::string> errors;
    ReadFigures(line, "test probe", EachOf(read), errors);
    EXPECT_EQ(errors, each.errors);
    EXPECT_EQ(read.first, 0.5);
    // The last figure stands after the fault in each line, so reading it right shows that the
    // fault shifted nothing.
    EXPECT_EQ(read.turns[1], 3);
    EXPECT_EQ(Rest(line), "rest");
  }
}

}  // namespace
}  // namespace Kelvo::Tools
