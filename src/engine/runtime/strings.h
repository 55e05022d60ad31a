// Small edits of plain text.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>

namespace Kelvo::Engine {

// Without the spaces, tabs and line breaks at either end.
inline std::string_view Trim(std::string_view text) {
  constexpr std::string_view Blanks = " \t\r\n";
  text.remove_prefix(std::min(text.find_first_not_of(Blanks), text.size()));
  return text.substr(0, text.find_last_not_of(Blanks) + 1);
}

// Each `from`, from left to right, becomes `to`; what `to` brings in is not searched again.
inline std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
  if (from.empty()) return text;
  for (size_t at = text.find(from); at != text.npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

}  // namespace Kelvo::Engine
