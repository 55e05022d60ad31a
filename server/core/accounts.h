// Players, the devices that they play on and their sessions.
#pragma once

#include "protocol/messages.h"
#include "server/core/call.h"

namespace Kelvo::Server {

// Every town of the game has five items.
inline constexpr std::size_t TownItemCount = 5;

// A game makes an account when it is first installed, so an address makes no more than a few in an hour.
inline constexpr std::int64_t MaxNewAccountsPerAddress = 10;

// Whether a device's copy of the player may replace the server's.
enum DeviceState : std::int64_t {
  InStep,
  // Another device has synced since this one did.
  Behind,
  // It has been sent the other device's data, which it takes over at its next login.
  Told,
  // It has logged in since. The game keeps that data in memory only, so it may have lost it by being closed.
  TakingOver,
};

void CreateAccountTables(Database& database);

std::int64_t CreatePlayer(const Call& call);
// Infinite life is stored as its end, and loads as the time left at `now`.
std::optional<Wire::PlayerT> FindPlayer(Database& database, std::int64_t id, Milliseconds now);
// The caller's record.
Wire::PlayerT LoadPlayer(const Call& call);
void StorePlayer(const Call& call, const Wire::PlayerT& player);
// The social network's id of the caller, once linked.
std::optional<std::string> LinkedSocialId(const Call& call);

// Returns the bearer token. The player's sessions on other devices are superseded.
std::string OpenSession(Database& database, std::int64_t playerId, const std::string& device);
// Throws a Refusal unless the token is that of a session in force.
Session Authorise(Database& database, std::string_view bearer);
// Supersedes every session, as a login from elsewhere would, or takes that back.
void SimulateOtherDevice(Database& database, bool loggedIn);

}  // namespace Kelvo::Server
