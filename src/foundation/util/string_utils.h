#pragma once

#include <fmt/format.h>

#include <string>
#include <string_view>
#include <type_traits>

#include "engine/runtime/names.h"
#include "foundation/library.h"

namespace Kelvo::KelvoLib::inline Util::StringUtils {

bool IsValidEmail(std::string_view email);

// "[1,2,3]", for log lines. Enumerators print as their names, and items with a `ToString` as that.
template <class Range>
std::string ToFormattedString(const Range& items) {
  std::string text = "[";
  std::string_view separator;
  for (const auto& item : items) {
    text += std::exchange(separator, ",");
    if constexpr (std::is_enum_v<std::remove_cvref_t<decltype(item)>>) {
      text += EnumName(item);
    } else if constexpr (requires { item.ToString(); }) {
      text += item.ToString();
    } else {
      text += fmt::to_string(item);
    }
  }
  return text + "]";
}

}  // namespace Kelvo::KelvoLib::inline Util::StringUtils
