#include "protocol/messages.h"
#include "server/core/accounts.h"
#include "server/core/tokens.h"
#include "server/features/features.h"

namespace Kelvo::Server {
namespace {

using namespace Wire;

constexpr Milliseconds NewAccountWindow = std::chrono::hours(1);

std::int64_t CreateAccount(Call& call) {
  if (!call.switches.LimitsNewPlayers()) return CreatePlayer(call);
  const std::string address = DigestOf(call.request.address);
  call.database.Run("DELETE FROM new_accounts WHERE made_at <= ?", {(call.now - NewAccountWindow).count()});
  if (call.database.First("SELECT count(*) FROM new_accounts WHERE address = ?", {address})->Integer(0) >=
      MaxNewAccountsPerAddress) {
    throw Refusal(Http::TooManyRequests, ErrorType::TOO_MANY_REQUESTS, "This address has made enough new players");
  }
  call.database.Run("INSERT INTO new_accounts VALUES (?, ?)", {address, call.now.count()});
  return CreatePlayer(call);
}

// The identity token names the account; without a known one the device does; an unknown device gets a new account.
AuthResponseT LogIn(Call& call, const AuthRequestT& request) {
  if (request.device.empty()) throw Refusal::Invalid("The device id is empty");
  Database& database = call.database;
  const std::string device = DigestOf(std::string(request.device.begin(), request.device.end()));
  const auto byIdentity = database.First("SELECT player FROM devices WHERE identity = ?", {DigestOf(request.id_token)});
  const auto byDevice = database.First("SELECT player, state FROM devices WHERE device = ?", {device});
  const std::int64_t playerId = byIdentity ? byIdentity->Integer(0)
                                : byDevice ? byDevice->Integer(0)
                                           : CreateAccount(call);
  const bool hasSynced = database.First("SELECT has_synced FROM players WHERE id = ?", {playerId})->Integer(0);

  // A game that holds no identity token takes over the record in this reply; any other keeps its own.
  auto state = byDevice && byDevice->Integer(0) == playerId ? static_cast<DeviceState>(byDevice->Integer(1)) : Behind;
  if (state == Told) state = TakingOver;
  if (request.id_token.empty() || !hasSynced) state = InStep;

  AuthResponseT response;
  response.id_token = byIdentity ? request.id_token : NewToken();
  database.Run("REPLACE INTO devices VALUES (?, ?, ?, ?)", {device, DigestOf(response.id_token), playerId, state});
  response.token = OpenSession(database, playerId, device);
  response.player = Boxed(FindPlayer(database, playerId, call.now).value());
  // Still fresh when the creating login's reply was lost: the empty record must not replace what was played offline.
  response.player->user->is_fresh_user = !byIdentity && !hasSynced;
  return response;
}

}  // namespace

void AddLogin(const Setup& setup) {
  // The addresses are kept as digests, and only for the hour that they count.
  setup.database.Run("CREATE TABLE IF NOT EXISTS new_accounts (address TEXT, made_at INTEGER)");
  setup.database.Run("CREATE INDEX IF NOT EXISTS new_accounts_by_address ON new_accounts (address)");
  setup.router.On<AuthRequestT>("/auth", LogIn, Access::Anyone);
}

}  // namespace Kelvo::Server
