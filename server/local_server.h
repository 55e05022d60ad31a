#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "protocol/messages_fwd.h"

namespace Kelvo::Server {

struct ServerOptions {
  // Holds the database and the uploads; created when missing.
  std::filesystem::path dataFolder;
  // The built content's "server" folder: prices, unlocks and the other tables.
  std::filesystem::path tablesFolder;
  // The built content's "remote" folder, served below AssetsUrl(). May be empty.
  std::filesystem::path assetsFolder;
  std::string host = "127.0.0.1";
  // The server believes the game's stand-in for the store, so whoever reaches it can be paid for any product. An
  // address other than loopback needs this.
  bool allowForgedLogins = false;
  // Answers the calls with which developers fill leagues and leaderboards with made-up players.
  bool developerCalls = false;
  // 0 takes a free one.
  int port = 0;
  // Makes card draws and opponents repeatable. Tokens are random regardless.
  std::optional<std::uint32_t> seed;
  // How long a request may take to arrive whole, headers and body, before it is answered 408 (a large body may take
  // longer, at no less than 64 KB a second).
  std::chrono::milliseconds requestArrival = std::chrono::seconds(10);
  // How long a poll for real-time updates waits when there are none.
  std::chrono::milliseconds pollHold = std::chrono::seconds(20);
  // The time since the Unix epoch, by default the system's. Called on the server's threads, as is `log`.
  std::function<std::chrono::milliseconds()> clock;
  // The bytes left free on the disk that holds this folder, by default as the file system counts them.
  std::function<std::uintmax_t(const std::filesystem::path&)> freeSpace;
  // Takes a line for each refused or failed request.
  std::function<void(std::string_view)> log;
};

// Stands in for the production server: real HTTP, the real wire format and SQLite, on threads of its own. It serves
// from construction to destruction.
class LocalServer {
 public:
  // Throws std::runtime_error when a table is bad, the database cannot be opened, the port is taken or the host is not
  // loopback without `allowForgedLogins`.
  explicit LocalServer(ServerOptions options);
  ~LocalServer();

  // Closes the port and ends waiting requests. Start() opens the same port again, with everything kept.
  void Stop();
  void Start();

  int Port() const;
  // "http://127.0.0.1:1234", to which the calls' paths and "/ping" are appended.
  std::string BaseUrl() const;
  std::string AssetsUrl() const { return BaseUrl() + "/assets"; }
  // Takes the diagnostic log's JSON by POST.
  std::string DiagnosticsUrl() const { return BaseUrl() + "/diagnostics"; }

  // Makes the server misbehave, for tests. No request can reach these. Throws std::invalid_argument.
  //   running            on | off     as Start() and Stop()
  //   maintenance        on | off     the ping and every call answer 503
  //   force-update       on | off     logins are refused with FORCE_UPDATE_REQUIRED
  //   duplicate-session  on | off     as if another device had logged in: each open session is refused
  //   delay              PATH=MILLISECONDS | PATH=off | off
  //   error              PATH=STATUS | PATH=ERROR_TYPE | PATH=off | off      as in "/sync=500", "/auth=USER_BANNED"
  //   lose-reply         PATH=on | PATH=off | off     the call takes effect, but is answered with 502
  //   duel-level         duel_N | off     new duels are played on "duel_N", whether or not the game has such a level
  //   league-tier        bronze | silver | golden | platinum | diamond | off     the tier that every player plays the
  //                      tiered league's unclaimed rounds in, and moves from when claiming them
  //   new-player-limit   on | off     whether one address makes a few new players an hour at most (on at the start)
  //   level-pace         on | off     whether a snapshot's level rises only by the levels that could have been won
  //                                   since it last rose (on at the start); off, any rise counts as won
  // A PATH that ends in * stands for all that begin so. Delays run on the options' clock.
  void SetSwitch(std::string_view name, std::string_view value);

  // The player as a login would return them now; null when there is none. Ids count from 1.
  std::unique_ptr<Lumora::Wire::PlayerT> StoredPlayer(std::int64_t userId) const;
  // How many requests for a call's path have been answered, refused ones included.
  int RequestCount(std::string_view path) const;
  // How many long polls wait for news now.
  int WaitingPolls() const;
  // How many long polls it has taken up and not answered yet: those that wait for news, and those that a delay holds
  // back. Other requests that a delay holds back are not counted.
  int PollsInHand() const;
  // How many of those a delay holds back that has not run out by the options' clock; while that clock stands still,
  // they stay held.
  int RequestsDelayed() const;

 private:
  class Impl;
  std::unique_ptr<Impl> _impl;
};

}  // namespace Kelvo::Server
