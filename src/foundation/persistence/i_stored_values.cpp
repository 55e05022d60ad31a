/*
 * Reads 64-bit integers that are stored as decimal text.
 */
#include "foundation/persistence/i_stored_values.h"

#include <charconv>

namespace Kelvo::KelvoLib::inline Persistence {

std::int64_t IStoredValues::GetLong(std::string_view key, std::int64_t defaultVal) const {
  const std::string text = GetString(key);
  if (text.empty()) return defaultVal;
  std::int64_t value = 0;
  const char* end = text.data() + text.size();
  // The whole text has to be a number: `12a` stops at the `a`, short of the end, and throws, as
  // does a value beyond 64 bits.
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (error != std::errc() || stop != end) {
    throw std::invalid_argument(fmt::format("The stored value of {} is not a decimal integer.", key));
  }
  return value;
}

}  // namespace Kelvo::KelvoLib::inline Persistence
