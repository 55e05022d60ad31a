#pragma once

#include <string>
#include <string_view>

namespace Kelvo::KelvoLib::inline Util {

// The ToString() of each record, with `separator` between them.
template <class Records>
std::string JoinTexts(const Records& records, std::string_view separator) {
  std::string text;
  std::string_view gap;
  for (const auto& record : records) {
    text.append(gap).append(record.ToString());
    gap = separator;
  }
  return text;
}

}  // namespace Kelvo::KelvoLib::inline Util

namespace Kelvo {
using namespace KelvoLib;
}
