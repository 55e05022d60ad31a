#pragma once

#include <atomic>
#include <condition_variable>
#include <map>
#include <mutex>
#include <set>
#include <vector>

#include "server/core/call.h"
#include "server/core/switches.h"
#include "server/local_server.h"

namespace Kelvo::Server {

class EventCalendar;
struct PollListeners;
struct PurchaseListeners;
class Router;
struct Route;

// The whole server but its socket: answers requests from any thread.
class Backend {
 public:
  static constexpr std::size_t MaxBodySize = 16 << 20;
  // Further polls are answered at once, so that they cannot take every thread.
  static constexpr int MaxWaitingPolls = 16;

  explicit Backend(ServerOptions options);
  ~Backend();

  // Never throws; blocks for a long poll or a delay.
  Reply Handle(const Incoming& request);
  // While set, nothing waits.
  void SetStopping(bool stopping);

  void SetSwitch(std::string_view name, std::string_view value);
  std::unique_ptr<Wire::PlayerT> StoredPlayer(std::int64_t userId);
  int RequestCount(std::string_view path);
  int WaitingPolls();
  int PollsInHand();
  int RequestsDelayed();
  // What Handle() serves.
  const std::vector<Route>& Routes() const;

 private:
  using Lock = std::unique_lock<std::mutex>;

  Reply Answer(const Route& route, const Incoming& request, Lock& lock);
  void Delay(Milliseconds duration, Lock& lock);
  // Until another call has ended, the clock has reached `wakeAt` or the deadline has passed.
  void WaitForChangeOr(Milliseconds wakeAt, std::chrono::steady_clock::time_point deadline, Lock& lock);
  Reply RunHandler(const Route& route, const Incoming& request, Lock& lock);
  // Until every poll that waited when change number `change` was made has looked again, and what they answered has
  // been sent, or a short while has passed.
  void WaitForPollsToSee(std::uint64_t change, Lock& lock);
  // Marks a poll's answer as on its way until the reply's last copy is gone.
  void TrackSending(Reply& reply);
  void Log(const Incoming& request, int status, std::string_view reason) const;

  ServerOptions _options;
  std::unique_ptr<Router> _router;
  std::unique_ptr<EventCalendar> _calendar;
  std::unique_ptr<PurchaseListeners> _purchases;
  std::unique_ptr<PollListeners> _polls;

  std::mutex _mutex;
  std::condition_variable _changed;
  Database _database;
  std::mt19937 _random;
  Switches _switches;
  std::map<std::string, int, std::less<>> _requestCounts;
  int _waitingPolls = 0;
  // Long polls taken up and not yet answered, waiting or in a delay. Guarded by the mutex.
  int _pollsInHand = 0;
  // When each delay that holds a request back now runs out. Guarded by the mutex.
  std::multiset<Milliseconds> _delayEnds;
  // Counts the calls that may have given a waiting poll news.
  std::uint64_t _changes = 0;
  // The change that each waiting poll has seen.
  std::multiset<std::uint64_t> _pollsSeen;
  // The answers of polls that have not yet been sent.
  std::shared_ptr<std::atomic<int>> _sending = std::make_shared<std::atomic<int>>(0);
  bool _stopping = false;
};

}  // namespace Kelvo::Server
