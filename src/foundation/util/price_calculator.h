#pragma once

#include <string>
#include <string_view>

#include "foundation/library.h"

// The struck-through full price beside a discounted one.
namespace Kelvo::KelvoLib::inline Util::PriceCalculator {

// The percentage is limited to 0..100; at 100 the full price is unknown and given as 0.
float GetFullPriceFromDiscount(float discountedPrice, float discountPercentage);
std::string GetFullPriceStringFromDiscount(float discountedPrice, float discountPercentage);
// Empty for an empty price. Throws std::invalid_argument when the price is not a number.
std::string GetFullPriceStringFromDiscount(std::string_view discountedPrice, float discountPercentage);

// Two decimals, or none for a whole number when `applyWholeCheck` is set.
std::string FormatDecimal(double number, bool applyWholeCheck);
bool IsWholeNumber(double number);

}  // namespace Kelvo::KelvoLib::inline Util::PriceCalculator
