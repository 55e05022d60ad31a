#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/library.h"

namespace Kelvo::KelvoLib::inline Util {

// An amount as counters show it: abbreviated when above `biggerThan`, otherwise in full with separators ("10,000").
std::string SFormat(std::int64_t number, std::int64_t biggerThan = 0);
// Abbreviates by cutting off, so the player never sees more than they have: "999", "1.1K", "1.99M", "2.5B", "1T".
std::string FormatValue(std::int64_t number);
// Upper case of UTF-8 text, whatever the process's locale.
std::string ToEnLocaleUpper(std::string_view text);

}  // namespace Kelvo::KelvoLib::inline Util
