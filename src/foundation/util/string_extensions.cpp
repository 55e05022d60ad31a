#include "foundation/util/string_extensions.h"

#include <locale>

namespace Kelvo::KelvoLib::inline Util {
namespace {

struct Abbreviation {
  std::int64_t unit;
  // How many shown steps make a unit: 10 for one decimal, 100 for two.
  std::int64_t steps;
  char letter;
};

constexpr std::array<Abbreviation, 4> Abbreviations{
    {{1'000'000'000'000, 100, 'T'}, {1'000'000'000, 100, 'B'}, {1'000'000, 100, 'M'}, {1'000, 10, 'K'}}};

}  // namespace

std::string SFormat(std::int64_t number, std::int64_t biggerThan) {
  if (number > biggerThan) return FormatValue(number);
  constexpr int GroupSize = 3;
  std::string text = std::to_string(number);
  const int firstDigit = number < 0 ? 1 : 0;
  for (auto at = std::ssize(text) - GroupSize; at > firstDigit; at -= GroupSize) text.insert(at, ",");
  return text;
}

std::string FormatValue(std::int64_t number) {
  for (const auto& [unit, steps, letter] : Abbreviations) {
    if (number < unit) continue;
    const std::int64_t wholeSteps = number / (unit / steps);
    // The shortest text of the quotient has no trailing zeros and no bare point.
    return fmt::format("{}{}", static_cast<double>(wholeSteps) / static_cast<double>(steps), letter);
  }
  return std::to_string(number);
}

std::string ToEnLocaleUpper(std::string_view text) {
  static const std::locale unicode("C.UTF-8");
  const auto& utf8 = std::use_facet<std::codecvt<wchar_t, char, std::mbstate_t>>(unicode);
  std::mbstate_t state{};
  const char* narrowRead = nullptr;
  wchar_t* wideEnd = nullptr;
  std::wstring wide(text.size(), L'\0');
  utf8.in(state, text.data(), text.data() + text.size(), narrowRead, wide.data(), wide.data() + wide.size(), wideEnd);

  std::use_facet<std::ctype<wchar_t>>(unicode).toupper(wide.data(), wideEnd);

  const wchar_t* wideRead = nullptr;
  char* upperEnd = nullptr;
  std::string upper(text.size() * utf8.max_length(), '\0');
  state = {};
  utf8.out(state, wide.data(), wideEnd, wideRead, upper.data(), upper.data() + upper.size(), upperEnd);
  upper.resize(upperEnd - upper.data());
  // What follows a malformed character stays as it is.
  return upper.append(narrowRead, text.data() + text.size());
}

}  // namespace Kelvo::KelvoLib::inline Util
