/*
 * Turns the text settings of the test switches into state, and tells for a request which of them
 * apply. Set picks a parser by the switch's name. Delays, errors and lost replies are kept as maps
 * from a path pattern to a value, which DelayFor, RefusalFor and LosesReply search through
 * RuleFor. Values are parsed before anything is assigned, so a setting that throws leaves the
 * earlier one in force.
 */
#include "server/core/switches.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "protocol/messages.h"
#include "server/core/goods.h"

namespace Kelvo::Server {
namespace {

using Wire::ErrorType;

constexpr int LastErrorStatus = 599;

// The whole text must be the number: "12x", an empty text and a number too large for an int give
// nothing. "-5" does parse, so callers check the range themselves.
std::optional<int> ParseNumber(std::string_view text) {
  int number = 0;
  const auto [end, error] = std::from_chars(text.begin(), text.end(), number);
  return error == std::errc() && end == text.end() ? std::optional(number) : std::nullopt;
}

std::chrono::milliseconds ParseDelay(std::string_view text) {
  const std::optional<int> delay = ParseNumber(text);
  if (!delay || *delay < 0) throw std::invalid_argument(fmt::format("\"{}\" is no number of milliseconds", text));
  return std::chrono::milliseconds(*delay);
}

// A number is taken as a bare status without an error type. Other text must be the name of an
// error type, which then decides the status; ValueNamed throws for an unknown one.
Refusal ParseError(std::string_view text) {
  constexpr char Message[] = "Refused by a test switch";
  if (const std::optional<int> status = ParseNumber(text)) {
    if (*status < Http::BadRequest || *status > LastErrorStatus) {
      throw std::invalid_argument(fmt::format("{} is no error status", *status));
    }
    return {*status, ErrorType::NONE, Message};
  }
  const ErrorType type = ValueNamed(std::string(text), Wire::EnumValuesErrorType(), Wire::EnumNameErrorType);
  return {type == ErrorType::INVALID_TOKEN ? Http::Forbidden : Http::BadRequest, type, Message};
}

// Applies "off", "PATH=off" or "PATH=<what parse takes>".
void SetByPath(auto& rules, std::string_view setting, auto parse) {
  // A lone "off" drops the switch's rules for all paths, while "/auth=off" drops only the one
  // stored under "/auth".
  if (setting == "off") return rules.clear();
  const std::size_t equals = setting.find('=');
  if (equals == std::string_view::npos || !setting.starts_with('/')) {
    throw std::invalid_argument(fmt::format("Expected /PATH=VALUE or off, not \"{}\"", setting));
  }
  const std::string path(setting.substr(0, equals));
  const std::string_view value = setting.substr(equals + 1);
  // Tested before parsing, so "off" never reaches `parse`. For lost replies this means that the
  // map holds only true values.
  if (value == "off") {
    rules.erase(path);
  } else {
    rules.insert_or_assign(path, parse(value));
  }
}

// A pattern ending in '*' matches by prefix, others exactly. The map is sorted by text and the
// first match wins, so "/a*" comes before "/auth" and decides for that path even when both are
// set.
template <class Rules>
std::optional<typename Rules::mapped_type> RuleFor(const Rules& rules, std::string_view path) {
  for (const auto& [pattern, value] : rules) {
    if (pattern.ends_with('*') ? path.starts_with(pattern.substr(0, pattern.size() - 1)) : path == pattern)
      return value;
  }
  return std::nullopt;
}

// "duel_{n}" with n a positive number: a level's name only, so that no switch can make the game read a path.
std::optional<int> ParseDuelLevel(std::string_view text) {
  if (text == "off") return std::nullopt;
  constexpr std::string_view Prefix = "duel_";
  const std::optional<int> number = text.starts_with(Prefix) ? ParseNumber(text.substr(Prefix.size())) : std::nullopt;
  // A missing number is tested first, since only then is the text known to be long enough for
  // substr. The leading zero is refused so that "duel_07" is not a second spelling of "duel_7".
  if (!number || *number < 1 || text.substr(Prefix.size()).starts_with('0')) {
    throw std::invalid_argument(fmt::format("Expected duel_N or off, not \"{}\"", text));
  }
  return number;
}

std::optional<int> ParseLeagueTier(std::string_view text) {
  if (text == "off") return std::nullopt;
  // The place in this list is the tier's number, as "golden" gives 2, so the order must stay.
  constexpr std::array<std::string_view, 5> Tiers{"bronze", "silver", "golden", "platinum", "diamond"};
  const auto found = std::ranges::find(Tiers, text);
  if (found == Tiers.end()) {
    throw std::invalid_argument(
        fmt::format("Expected bronze, silver, golden, platinum, diamond or off, not \"{}\"", text));
  }
  return static_cast<int>(found - Tiers.begin());
}

}  // namespace

// Also the parser for lost replies, hence the exception for other words instead of a silent false.
bool Switches::IsOn(std::string_view value) {
  if (value != "on" && value != "off")
    throw std::invalid_argument(fmt::format("Expected on or off, not \"{}\"", value));
  return value == "on";
}

void Switches::Set(std::string_view name, std::string_view value) {
  if (name == "maintenance") {
    _maintenance = IsOn(value);
  } else if (name == "force-update") {
    _forceUpdate = IsOn(value);
  } else if (name == "delay") {
    SetByPath(_delays, value, ParseDelay);
  } else if (name == "error") {
    SetByPath(_errors, value, ParseError);
  } else if (name == "lose-reply") {
    SetByPath(_lostReplies, value, IsOn);
  } else if (name == "duel-level") {
    _duelLevel = ParseDuelLevel(value);
  } else if (name == "league-tier") {
    _leagueTier = ParseLeagueTier(value);
  } else if (name == "new-player-limit") {
    _limitsNewPlayers = IsOn(value);
  } else if (name == "level-pace") {
    _pacesLevels = IsOn(value);
  } else {
    throw std::invalid_argument(fmt::format("The server has no switch \"{}\"", name));
  }
}

std::chrono::milliseconds Switches::DelayFor(std::string_view path) const {
  return RuleFor(_delays, path).value_or(std::chrono::milliseconds::zero());
}

// Maintenance comes before a forced update, and both before the errors set by path: with all three
// on, a POST to "/auth" is answered with maintenance.
std::optional<Refusal> Switches::RefusalFor(const Incoming& request) const {
  // Assets and uploads stand for other hosts, which maintenance does not touch.
  if (_maintenance && (request.method == "POST" || request.path == "/ping")) {
    return Refusal(Http::Unavailable, ErrorType::MAINTENANCE, "The server is under maintenance");
  }
  if (_forceUpdate && request.path == "/auth") {
    return Refusal(Http::UpgradeRequired, ErrorType::FORCE_UPDATE_REQUIRED, "This version is too old");
  }
  return RuleFor(_errors, request.path);
}

// A rule's presence is enough, as turning a path off erases its rule.
bool Switches::LosesReply(std::string_view path) const { return RuleFor(_lostReplies, path).has_value(); }

}  // namespace Kelvo::Server
