/*
 * Shortens names to initials by whole UTF-8 characters, with the longer forms built on
 * AbbreviateStr.
 */
#include "foundation/util/name_utility.h"

#include <fmt/format.h>

#include <algorithm>

namespace Kelvo::Lumora::Player::NameUtility {
namespace {

constexpr std::string_view WhiteSpace = " \t\n\v\f\r";

// Bytes after the first of a UTF-8 character have the bit form 10xxxxxx.
bool ContinuesUtf8Character(char byte) { return (byte & 0xC0) == 0x80; }

}  // namespace

std::string AbbreviateStr(std::string_view text) {
  if (text.empty()) return {};
  // The first byte is taken unchecked and its continuation bytes follow, so "Émile" gives "É." and
  // not half a character.
  const auto firstCharacterEnd = std::find_if_not(text.begin() + 1, text.end(), ContinuesUtf8Character);
  return std::string(text.begin(), firstCharacterEnd) + ".";
}

std::string AbbreviateLastName(std::string_view name, std::string_view lastName) {
  return lastName.empty() ? std::string(name) : fmt::format("{} {}", name, AbbreviateStr(lastName));
}

std::string AbbreviateMiddleAndLastName(std::string_view name, std::string_view lastName) {
  if (name.empty()) return {};
  const size_t gap = name.find_first_of(WhiteSpace);
  if (gap == std::string_view::npos) return AbbreviateLastName(name, lastName);

  const std::string_view rest = name.substr(gap + 1);
  // Without further white space the search gives npos, and substr then takes all of the rest:
  // "Anna Maria" leaves "Maria".
  const std::string_view middleName = rest.substr(0, rest.find_first_of(WhiteSpace));
  return AbbreviateLastName(fmt::format("{} {}", name.substr(0, gap), AbbreviateStr(middleName)), lastName);
}

}  // namespace Kelvo::Lumora::Player::NameUtility
