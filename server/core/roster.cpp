/*
 * Reads the bots from their table and derives their line-ups and scores from hashes instead of
 * stored state. Key condenses a feature's name and numbers into one value, Mix joins it with the
 * table's seed, and Draw and Score take their choices from the result, so equal inputs give equal
 * answers. Changing the seed, the hashing or the order of the table's bots therefore changes
 * rounds that are already under way.
 */
#include "server/core/roster.h"

#include <nlohmann/json.hpp>
#include <set>
#include <utility>

#include "protocol/messages.h"
#include "server/core/goods.h"
#include "server/core/names.h"

namespace Kelvo::Server {
namespace {

constexpr std::size_t CountryLetters = 2;

// The SplitMix64 step. It scatters neighbouring inputs, such as steps 4 and 5, to unrelated
// values; the multiplications are meant to wrap around.
std::uint64_t SplitMix(std::uint64_t value) {
  value += 0x9e3779b97f4a7c15;
  value = (value ^ (value >> 30)) * 0xbf58476d1ce4e5b9;
  value = (value ^ (value >> 27)) * 0x94d049bb133111eb;
  return value ^ (value >> 31);
}

// In [0, 1).
double Fraction(std::uint64_t bits) { return static_cast<double>(bits >> 11) * 0x1.0p-53; }

bool IsCountry(const std::string& code) {
  return code.size() == CountryLetters &&
         std::ranges::all_of(code, [](char letter) { return letter >= 'A' && letter <= 'Z'; });
}

// Only "last_name" may be left out; at() throws for any other missing key. "avatar" is a pair, the
// bundle's id and then the avatar's.
Bot ReadBot(const Json& entry, std::int64_t userId) {
  Bot bot{.userId = userId,
          .name = entry.at("name"),
          .lastName = entry.value("last_name", ""),
          .country = entry.at("country"),
          .avatarBundleId = entry.at("avatar").at(0),
          .avatarId = entry.at("avatar").at(1),
          .pace = entry.at("pace")};
  if (const std::optional<std::string> fault = NameFault(bot.name)) throw std::invalid_argument(*fault);
  if (!bot.lastName.empty()) {
    if (const std::optional<std::string> fault = NameFault(bot.lastName)) throw std::invalid_argument(*fault);
  }
  if (!IsCountry(bot.country)) throw std::invalid_argument("the country is not two capital letters");
  if (bot.avatarBundleId < 1 || bot.avatarId < 0) throw std::invalid_argument("there is no such avatar");
  // Written as a negation so that a NaN would be refused too.
  if (!(bot.pace > 0)) throw std::invalid_argument("the pace is not positive");
  return bot;
}

}  // namespace

Roster::Roster(const Json& table) : _seed(table.at("seed")), _idle(table.at("idle")) {
  // With a share of 1 each step would be idle and no score would ever grow.
  if (!(_idle >= 0 && _idle < 1)) throw std::invalid_argument("idle is not a share below 1");
  for (const Json& entry : table.at("bots")) {
    // Ids follow the table's order: the first bot is -1, the second -2. Find relies on this to
    // turn an id back into an index.
    const auto userId = -static_cast<std::int64_t>(_bots.size() + 1);
    try {
      _bots.push_back(ReadBot(entry, userId));
    } catch (const std::exception& error) {
      // The failed bot was not added, so the size plus one is still its own place in the table,
      // counted from 1.
      throw std::invalid_argument(fmt::format("bot {}: {}", _bots.size() + 1, error.what()));
    }
  }
  if (_bots.empty()) throw std::invalid_argument("there are no bots");
}

// The numbers are mixed in one after another, so their order matters and callers must keep to one
// order.
std::uint64_t Roster::Key(std::string_view feature, std::initializer_list<std::int64_t> numbers) {
  // FNV-1a over the name, then each number mixed in.
  std::uint64_t key = 0xcbf29ce484222325;
  for (const char letter : feature) key = (key ^ static_cast<unsigned char>(letter)) * 0x100000001b3;
  for (const std::int64_t number : numbers) key = SplitMix(key ^ static_cast<std::uint64_t>(number));
  return key;
}

// Id -3 is index 2. Zero and positive ids belong to no bot.
const Bot* Roster::Find(std::int64_t userId) const {
  if (userId >= 0 || -userId > static_cast<std::int64_t>(_bots.size())) return nullptr;
  return &_bots[static_cast<std::size_t>(-userId - 1)];
}

// The pointers lead into the roster's own list, so they must not outlive it. A country without
// bots gives an empty list.
std::vector<const Bot*> Roster::Draw(std::uint64_t key, std::size_t count, std::string_view country) const {
  std::vector<const Bot*> pool;
  for (const Bot& bot : _bots) {
    if (country.empty() || bot.country == country) pool.push_back(&bot);
  }
  // Besides limiting the result, this keeps the divisor in the loop above 0.
  count = std::min(count, pool.size());
  // The first `count` places of a shuffle that depends on the key alone.
  for (std::size_t place = 0; place < count; ++place) {
    // Picks among the places not yet settled: with 5 bots and place 2, one of places 2 to 4.
    // Settled places are not touched again, so no bot comes twice.
    const std::size_t pick = place + Mix(key, place, 0) % (pool.size() - place);
    std::swap(pool[place], pool[pick]);
  }
  pool.resize(count);
  return pool;
}

// Goes through a shuffle of the whole table, taking the first bot with each picture and putting
// later ones aside.
std::vector<const Bot*> Roster::DrawApart(std::uint64_t key, std::size_t count) const {
  std::vector<const Bot*> apart;
  std::vector<const Bot*> repeats;
  std::set<std::pair<int, int>> pictures;
  for (const Bot* bot : Draw(key, _bots.size())) {
    if (apart.size() == count) break;
    (pictures.insert({bot->avatarBundleId, bot->avatarId}).second ? apart : repeats).push_back(bot);
  }
  // Too few different pictures: with 3 of them and a count of 4, one bot that was put aside fills
  // the last place.
  for (auto repeat = repeats.begin(); apart.size() < count && repeat != repeats.end(); ++repeat)
    apart.push_back(*repeat);
  return apart;
}

// Adds up the round from its start on each call. A past step's gain depends only on the key, the
// bot and the step's number, so it stays the same however often the score is asked for.
std::int64_t Roster::Score(const Bot& bot, std::uint64_t key, std::chrono::milliseconds start,
                           std::chrono::milliseconds now, const Growth& growth) const {
  if (now <= start || growth.step.count() <= 0) return 0;
  // With steps of 10 minutes, 25 minutes after the start gives 2 whole steps and a partial of 0.5:
  // steps 0 and 1 count in full and step 2 by half.
  const std::int64_t steps = (now - start) / growth.step;
  const double partial =
      static_cast<double>(((now - start) % growth.step).count()) / static_cast<double>(growth.step.count());
  const auto botKey = static_cast<std::uint64_t>(bot.userId);
  double score = 0;
  for (std::int64_t step = 0; step <= steps; ++step) {
    const std::uint64_t bits = Mix(key, botKey, static_cast<std::uint64_t>(step));
    if (Fraction(bits) < _idle) continue;
    // Half to one and a half times the bot's pace, drawn from the other half of the bits.
    const double gain = growth.points * bot.pace * (0.5 + Fraction(SplitMix(bits)));
    score += step < steps ? gain : gain * partial;
  }
  // Rounded once, at the end: rounding each step's gain would leave a bot slower than a point a step at nothing.
  return static_cast<std::int64_t>(std::floor(score));
}

Wire::UserProfileSlimT Roster::Profile(const Bot& bot) {
  Wire::UserProfileSlimT profile;
  profile.user_id = bot.userId;
  profile.name = bot.name;
  profile.last_name = bot.lastName;
  profile.avatar = Boxed(Wire::UserAvatarT{.avatar_id = bot.avatarId, .avatar_bundle_id = bot.avatarBundleId});
  return profile;
}

// Without a bot, the player's user record must be present; a missing avatar becomes a default one.
Wire::UserProfileSlimT Roster::RowProfile(const Bot* bot, const Wire::PlayerT& player) {
  if (bot) return Profile(*bot);
  Wire::UserProfileSlimT profile;
  profile.user_id = player.user->user_id;
  profile.name = player.user->name;
  profile.last_name = player.user->last_name;
  profile.avatar = Boxed(player.user->avatar ? *player.user->avatar : Wire::UserAvatarT{});
  return profile;
}

// Hashed in turn rather than combined at once, so that swapping `a` and `b` gives another result:
// a bot's id and a step's number must not stand in for each other.
std::uint64_t Roster::Mix(std::uint64_t key, std::uint64_t a, std::uint64_t b) const {
  return SplitMix(SplitMix(SplitMix(_seed ^ key) ^ a) ^ b);
}

}  // namespace Kelvo::Server
