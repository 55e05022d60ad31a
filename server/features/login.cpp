#include "protocol/messages.h"
#include "server/core/accounts.h"
#include "server/core/tokens.h"
#include "server/features/features.h"

namespace Kelvo::Server {
namespace {

using namespace Wire;

constexpr Milliseconds NewAccountWindow = std::chrono::hours(1);

// A player plays on a few devices, and an install whose device id could not be saved comes back under a new one at
// each start, with the identity token that it holds. Beyond the newest few, a device is forgotten, with its sessions
// and what it left, once one that logged in after it holds the same token: it comes back by that token, as any device
// does, and syncs as one that is behind. A device with a token of its own is kept, since nothing else lets it back in;
// such a token comes only from a login by the device's own id or after a social switch, which add no rows.
constexpr std::int64_t DevicesKeptPerPlayer = 8;

void ForgetOldDevices(Database& database, std::int64_t playerId) {
  // A login replaces its device's row, which so takes the highest rowid.
  for (const Row& row : database.Run(R"(SELECT device FROM devices AS old WHERE player = ?1
                                          AND rowid NOT IN (SELECT rowid FROM devices WHERE player = ?1
                                                            ORDER BY rowid DESC LIMIT ?2)
                                          AND EXISTS (SELECT 1 FROM devices WHERE player = ?1
                                                      AND identity = old.identity AND rowid > old.rowid))",
                                     {playerId, DevicesKeptPerPlayer})) {
    const std::string& device = row.Text(0);
    database.Run("DELETE FROM sessions WHERE device = ?", {device});
    database.Run("DELETE FROM push_credentials WHERE device = ?", {device});
    database.Run("DELETE FROM switch_offers WHERE device = ?", {device});
    database.Run("DELETE FROM devices WHERE device = ?", {device});
  }
}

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
  ForgetOldDevices(database, playerId);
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
