/*
 * Derives the price before a discount from the discounted price, and formats it. The text overload
 * parses its input and then joins the numeric path.
 */
#include "foundation/util/price_calculator.h"

#include <charconv>

namespace Kelvo::KelvoLib::inline Util::PriceCalculator {

float GetFullPriceFromDiscount(float discountedPrice, float discountPercentage) {
  constexpr float Whole = 100;
  const float paidPercentage = Whole - std::clamp(discountPercentage, 0.0f, Whole);
  // A price of 7.5 at 25 percent off is 75 percent of the whole: 7.5 * 100 / 75 = 10. The zero
  // case avoids a division by zero.
  return paidPercentage == 0 ? 0 : discountedPrice * Whole / paidPercentage;
}

std::string GetFullPriceStringFromDiscount(float discountedPrice, float discountPercentage) {
  return FormatDecimal(GetFullPriceFromDiscount(discountedPrice, discountPercentage), true);
}

std::string GetFullPriceStringFromDiscount(std::string_view discountedPrice, float discountPercentage) {
  if (discountedPrice.empty()) return {};
  std::string digits(discountedPrice);
  // Commas count as digit grouping, so "1,299.50" is parsed as 1299.50; at 50 percent off the
  // result is "2599".
  std::erase(digits, ',');
  const char* end = digits.data() + digits.size();
  float price = 0;
  const auto [stop, error] = std::from_chars(digits.data(), end, price, std::chars_format::fixed);
  // Parsing stops at the first character that does not fit, so "12 USD" fails the end check. The
  // finite check rejects "inf" and "nan", which from_chars accepts.
  if (error != std::errc() || stop != end || !std::isfinite(price)) {
    throw std::invalid_argument(fmt::format("The price '{}' is not a number", discountedPrice));
  }
  return GetFullPriceStringFromDiscount(price, discountPercentage);
}

std::string FormatDecimal(double number, bool applyWholeCheck) {
  const int decimals = applyWholeCheck && IsWholeNumber(number) ? 0 : 2;
  return fmt::format("{:.{}f}", number, decimals);
}

bool IsWholeNumber(double number) { return number == std::trunc(number); }

}  // namespace Kelvo::KelvoLib::inline Util::PriceCalculator
