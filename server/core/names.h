// The rules for the names that players give themselves and that every other player's lists show.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Kelvo::Server {

// The game's name field allows twelve UTF-16 units.
inline constexpr std::size_t MaxNameUnits = 12;

// What is wrong with a name, as a sentence, or nothing: it must be UTF-8, not empty, no longer than the game allows,
// and free of control and format characters (the marks that turn the direction of the text around them among them)
// and of line and paragraph separators.
std::optional<std::string> NameFault(std::string_view name);

}  // namespace Kelvo::Server
