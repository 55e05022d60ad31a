/*
 * Keeps players and their login sessions in the database. A player is one packed FlatBuffers
 * record, with the end of infinite life held in a column beside it. A request's token goes through
 * Authorise, which yields the session whose player id LoadPlayer and LinkedSocialId then use.
 * Changes to a loaded player last once StorePlayer has written the whole record back.
 * CreateAccountTables has to run before the rest, since the other queries assume its tables.
 */
#include "server/core/accounts.h"

#include "protocol/messages.h"
#include "server/core/goods.h"
#include "server/core/tokens.h"

namespace Kelvo::Server {
namespace {

using namespace Wire;

// These values are stored in the sessions table, so reordering them would change the meaning of
// rows already saved.
enum SessionState : std::int64_t { InForce, Superseded, SupersededBySwitch };

// Requests that are under way during a new login still carry the token before it.
constexpr std::int64_t SessionsKeptPerDevice = 4;

// A new player, as the game makes one offline.
constexpr int StartingCoins = 20;
constexpr int StartingLives = 5;
constexpr int DefaultAvatarBundle = 1;

// Bounds the duration so that adding it to the current time in StorePlayer cannot overflow.
constexpr Milliseconds LongestInfiniteLife = std::chrono::years(100);

// Takes the first infinite life mod found. A negative duration counts as zero, as does having no
// such mod.
Milliseconds InfiniteLifeLeft(const PlayerT& player) {
  for (const auto& mod : player.mods) {
    if (const InfiniteLifeT* life = mod->data.AsInfiniteLife()) {
      return std::clamp(Milliseconds(life->duration), Milliseconds::zero(), LongestInfiniteLife);
    }
  }
  return {};
}

}  // namespace

void CreateAccountTables(Database& database) {
  database.Run(R"(CREATE TABLE IF NOT EXISTS players (
      id INTEGER PRIMARY KEY AUTOINCREMENT, record BLOB, infinite_life_end INTEGER DEFAULT 0,
      has_synced INTEGER DEFAULT 0, social_id TEXT UNIQUE))");
  database.Run(R"(CREATE TABLE IF NOT EXISTS devices (
      device TEXT PRIMARY KEY, identity TEXT, player INTEGER, state INTEGER))");
  database.Run(R"(CREATE TABLE IF NOT EXISTS sessions (
      id INTEGER PRIMARY KEY AUTOINCREMENT, token TEXT UNIQUE, player INTEGER, device TEXT, state INTEGER,
      sync_counter INTEGER DEFAULT 0))");
  database.Run(R"(CREATE TABLE IF NOT EXISTS tallies (
      player INTEGER, name TEXT, value INTEGER, PRIMARY KEY (player, name)))");
}

// The row is inserted empty first, because the name and user_id need the id the database assigns.
// StorePlayer then fills in that same row.
std::int64_t CreatePlayer(const Call& call) {
  const std::int64_t id = call.database.Insert("INSERT INTO players DEFAULT VALUES", {});
  PlayerT player;
  player.user = std::make_unique<UserInfoT>();
  player.user->user_id = id;
  player.user->name = fmt::format("Player{}", id);
  player.user->can_change_name = true;
  player.user->country = Boxed(CountryT{.country_code = "US", .is_default = true});
  player.user->avatar = Boxed(UserAvatarT{.avatar_bundle_id = DefaultAvatarBundle});
  for (const BoosterType type : EnumValuesBoosterType()) {
    if (type != BoosterType::NONE) player.boosters.push_back(Boxed(BoosterT{.type = type}));
  }
  player.town = Boxed(TownT{.town_id = 1, .items = std::vector<std::int8_t>(TownItemCount)});
  player.coin = StartingCoins;
  player.life = StartingLives;
  player.level = 1;
  player.avatar_bundle_ids = {DefaultAvatarBundle};
  StorePlayer(call, player);
  return id;
}

// Returns nothing for an unknown id, but throws if the record fails verification, which must come
// before unpacking.
std::optional<PlayerT> FindPlayer(Database& database, std::int64_t id, Milliseconds now) {
  const auto row = database.First("SELECT record, infinite_life_end FROM players WHERE id = ?", {id});
  if (!row) return std::nullopt;
  const Blob& record = row->Bytes(0);
  if (!flatbuffers::Verifier(record.data(), record.size()).VerifyBuffer<Player>()) {
    throw std::runtime_error(fmt::format("The record of player {} is damaged", id));
  }
  PlayerT player;
  flatbuffers::GetRoot<Player>(record.data())->UnPackTo(&player);
  // The stored mods hold the time left at the last save, so they are replaced by one worked out
  // from the end time. With an end of 10,000 and now at 4,000, 6,000 ms remain; at 12,000, zero.
  player.mods.clear();
  player.mods.push_back(Boxed(InfiniteLifeMod(std::max(Milliseconds(row->Integer(1)) - now, Milliseconds::zero()))));
  return player;
}

PlayerT LoadPlayer(const Call& call) { return FindPlayer(call.database, call.session.playerId, call.now).value(); }

// Turns the time left into an absolute end, so it runs down between requests: 6,000 ms left at
// 4,000 is saved as 10,000. Zero means none. The row is chosen by user_id, not by the call's
// session.
void StorePlayer(const Call& call, const PlayerT& player) {
  flatbuffers::FlatBufferBuilder builder;
  builder.Finish(Player::Pack(builder, &player));
  const auto record = builder.GetBufferSpan();
  const Milliseconds left = InfiniteLifeLeft(player);
  const std::int64_t end = left > Milliseconds::zero() ? (call.now + left).count() : 0;
  call.database.Run("UPDATE players SET record = ?, infinite_life_end = ? WHERE id = ?",
                    {Blob(record.begin(), record.end()), end, player.user->user_id});
}

std::optional<std::string> LinkedSocialId(const Call& call) {
  const auto row = call.database.First("SELECT social_id FROM players WHERE id = ? AND social_id IS NOT NULL",
                                       {call.session.playerId});
  return row ? std::optional(row->Text(0)) : std::nullopt;
}

// Supersedes the player's sessions on other devices and leaves this device's older ones as they
// are. The table gets the token's digest, so the returned token can't be read back later.
std::string OpenSession(Database& database, std::int64_t playerId, const std::string& device) {
  const std::string token = NewToken();
  database.Run("UPDATE sessions SET state = ? WHERE player = ? AND device != ?", {Superseded, playerId, device});
  database.Run("INSERT INTO sessions (token, player, device, state) VALUES (?, ?, ?, ?)",
               {DigestOf(token), playerId, device, InForce});
  // Runs after the insert so that the new session counts among those kept: with ids 1 to 5 on a
  // device, 1 is deleted.
  database.Run(R"(DELETE FROM sessions WHERE device = ?1
                  AND id NOT IN (SELECT id FROM sessions WHERE device = ?1 ORDER BY id DESC LIMIT ?2))",
               {device, SessionsKeptPerDevice});
  return token;
}

// A token whose session was trimmed by OpenSession is refused as unknown, while a superseded one
// gets the conflict error.
Session Authorise(Database& database, std::string_view bearer) {
  const auto row = database.First("SELECT id, player, device, state FROM sessions WHERE token = ?", {DigestOf(bearer)});
  if (!row) throw Refusal(Http::Forbidden, ErrorType::INVALID_TOKEN, "Unknown session");
  if (row->Integer(3) != InForce) {
    throw Refusal(Http::Conflict, ErrorType::DUPLICATE_SESSION, "The player has logged in on another device");
  }
  return {.id = row->Integer(0), .playerId = row->Integer(1), .device = row->Text(2)};
}

// The separate state lets switching off restore just the sessions this switch superseded, leaving
// those ended by a real login elsewhere as they are.
void SimulateOtherDevice(Database& database, bool loggedIn) {
  database.Run("UPDATE sessions SET state = ? WHERE state = ?",
               {loggedIn ? SupersededBySwitch : InForce, loggedIn ? InForce : SupersededBySwitch});
}

}  // namespace Kelvo::Server
