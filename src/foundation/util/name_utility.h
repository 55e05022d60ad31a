#pragma once

#include <string>
#include <string_view>

// Short display names for other players in lists and matches.
namespace Kelvo::Lumora::Player::NameUtility {

// "Smith" gives "S."; an empty text stays empty.
std::string AbbreviateStr(std::string_view text);
// "Anna", "Smith" gives "Anna S.".
std::string AbbreviateLastName(std::string_view name, std::string_view lastName);
// "Anna Maria", "Smith" gives "Anna M. S."; further middle names are dropped.
std::string AbbreviateMiddleAndLastName(std::string_view name, std::string_view lastName);

}  // namespace Kelvo::Lumora::Player::NameUtility
