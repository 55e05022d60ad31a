#pragma once

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <istream>
#include <limits>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "bench/process_figures.h"

namespace Kelvo::Tools {

// A probe hands its figures over by name, so that a figure added or dropped on one side fails by its name rather than
// shifting the others. `each(visit)` calls `visit(name, figure)` for each of a probe's figures: the one list that both
// the probe's printing and the benchmark's reading go by.

// The figures as a probe prints them: how many, then each as "name=value".
template <class Each>
std::string PrintFigures(const Each& each) {
  std::vector<std::string> figures;
  each([&figures](const std::string& name, const auto& figure) {
    figures.push_back(fmt::format("{}={}", name, figure));
  });
  return fmt::format("{} {}", figures.size(), fmt::join(figures, " "));
}

// What PrintFigures printed, read from the stream into the figures that `each` names, the stream left after them. A
// figure that is missing, that is no number, that comes twice or that `each` does not name is named among `errors` as
// the `probe`'s, and one missing reads as none at all.
template <class Each>
void ReadFigures(std::istream& stream, std::string_view probe, const Each& each, std::vector<std::string>& errors) {
  const double count = ReadFigure(stream);
  std::map<std::string, std::string, std::less<>> printed;
  for (double read = 0; read < count; ++read) {
    std::string word;
    stream >> word;
    const size_t equals = word.find('=');
    if (equals == std::string::npos) {
      errors.push_back(fmt::format("the {}'s figure \"{}\" (no name=value)", probe, word));
    } else if (!printed.emplace(word.substr(0, equals), word.substr(equals + 1)).second) {
      errors.push_back(fmt::format("the {}'s figure {} (given twice)", probe, word.substr(0, equals)));
    }
  }
  each([&](const std::string& name, auto& figure) {
    using Figure = std::remove_reference_t<decltype(figure)>;
    const auto found = printed.find(name);
    double value = std::numeric_limits<double>::quiet_NaN();
    if (found == printed.end()) {
      errors.push_back(fmt::format("the {}'s figure {} (missing)", probe, name));
    } else {
      char* end = nullptr;
      value = std::strtod(found->second.c_str(), &end);
      if (found->second.empty() || *end != '\0') {
        errors.push_back(fmt::format("the {}'s figure {} (\"{}\" is no number)", probe, name, found->second));
      }
      printed.erase(found);
    }
    if constexpr (std::is_integral_v<Figure>) {
      figure = std::isfinite(value) ? static_cast<Figure>(value) : Figure{};
    } else {
      figure = value;
    }
  });
  for (const auto& [name, figure] : printed) {
    errors.push_back(fmt::format("the {}'s figure {} (not one that it gives)", probe, name));
  }
}

}  // namespace Kelvo::Tools
