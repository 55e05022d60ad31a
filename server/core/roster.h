// The server's other players: bots from a committed table, whose scores grow by a fixed rule on the server's clock.
// Nothing about them is stored, so every feature that lists them sees the same bots with the same scores at the same
// moment, across restarts, and a player who keeps winning overtakes the slower ones and never the fastest.
#pragma once

#include <chrono>
#include <cstdint>
#include <initializer_list>
#include <nlohmann/json_fwd.hpp>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "protocol/messages_fwd.h"

namespace Kelvo::Server {

struct Bot {
  // Negative, by which the game knows a bot.
  std::int64_t userId = 0;
  std::string name;
  // Often empty; lists show its initial.
  std::string lastName;
  // Two capital letters, as a player's country.
  std::string country;
  int avatarBundleId = 1;
  int avatarId = 0;
  // How fast the bot scores beside an average one, whose pace is 1.
  double pace = 1;
};

// How a score grows through an event: at most once each `step`, by `points` for an average bot on a step it plays.
struct Growth {
  std::chrono::milliseconds step;
  double points = 1;
};

class Roster {
 public:
  // Throws std::invalid_argument for a bad table, naming the bot. Names are held to the rules of the players' own.
  explicit Roster(const nlohmann::ordered_json& table);

  // A key for Draw and Score from the feature's name and whatever tells its rounds, groups or players apart.
  static std::uint64_t Key(std::string_view feature, std::initializer_list<std::int64_t> numbers = {});

  std::span<const Bot> Bots() const { return _bots; }
  // Null for an id that is not a bot's.
  const Bot* Find(std::int64_t userId) const;
  // `count` different bots, or all there are, in an order of their own; the same for the same key. With a country,
  // only its bots.
  std::vector<const Bot*> Draw(std::uint64_t key, std::size_t count, std::string_view country = {}) const;
  // As Draw, but no two with the same picture while the table has enough different ones, for a screen that shows
  // the few it draws side by side.
  std::vector<const Bot*> DrawApart(std::uint64_t key, std::size_t count) const;

  // The bot's score at `now` in the round `key` that began at `start`: 0 until then, then growing step by step, a
  // step's points arriving evenly through it, so any bot with a positive pace climbs. Some steps the bot does not play.
  std::int64_t Score(const Bot& bot, std::uint64_t key, std::chrono::milliseconds start, std::chrono::milliseconds now,
                     const Growth& growth) const;

  // The bot as lists and matches show another player.
  static Lumora::Wire::UserProfileSlimT Profile(const Bot& bot);
  // A ranked row's profile: the bot's, or with none the player's own, as the same lists show it.
  static Lumora::Wire::UserProfileSlimT RowProfile(const Bot* bot, const Lumora::Wire::PlayerT& player);

 private:
  std::uint64_t Mix(std::uint64_t key, std::uint64_t a, std::uint64_t b) const;

  std::vector<Bot> _bots;
  std::uint64_t _seed = 0;
  // The share of steps on which a bot does not play.
  double _idle = 0;
};

}  // namespace Kelvo::Server
