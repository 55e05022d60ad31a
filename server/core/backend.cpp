#include "server/core/backend.h"

#include <memory>

#include "protocol/messages.h"
#include "server/core/accounts.h"
#include "server/features/features.h"
#include "server/features/live_events.h"

namespace Kelvo::Server {
namespace {

// A test's clock tells nobody when it moves.
constexpr Milliseconds ClockCheckInterval{2};
// The longest that a poll which waits for the clock sleeps before it looks again.
constexpr Milliseconds WakeCheckInterval{20};
// The longest that a call holds its reply back for the polls that its change woke.
constexpr std::chrono::milliseconds PollCatchUpLimit{500};

Milliseconds SystemTime() {
  return std::chrono::duration_cast<Milliseconds>(std::chrono::system_clock::now().time_since_epoch());
}

std::filesystem::path DatabaseIn(const std::filesystem::path& folder) {
  if (std::filesystem::create_directories(folder)) {
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
  }
  return folder / "server.sqlite";
}

}  // namespace

Backend::Backend(ServerOptions options)
    : _options(std::move(options)),
      _router(std::make_unique<Router>()),
      _calendar(std::make_unique<EventCalendar>()),
      _purchases(std::make_unique<PurchaseListeners>()),
      _polls(std::make_unique<PollListeners>()),
      _database(DatabaseIn(_options.dataFolder)),
      _random(_options.seed.value_or(std::random_device()())) {
  if (!_options.clock) _options.clock = SystemTime;
  _database.Transact([&] {
    CreateAccountTables(_database);
    AddFeatures({*_router, _database, _options, *_calendar, *_purchases, *_polls, nullptr});
  });
}

Backend::~Backend() = default;

Reply Backend::Handle(const Incoming& request) {
  const Route* route = _router->Find(request.method, request.path);
  if (!route) {
    Log(request, Http::NotFound, "Unknown path");
    return Refusal::NotFound().ToReply();
  }

  Lock lock(_mutex);
  const int polls = route->isLongPoll ? 1 : 0;
  _pollsInHand += polls;
  const std::shared_ptr<void> handed(nullptr, [this, polls](void*) { _pollsInHand -= polls; });
  Reply reply;
  try {
    reply = Answer(*route, request, lock);
  } catch (const Refusal& refusal) {
    Log(request, refusal.status, refusal.what());
    reply = refusal.ToReply();
  } catch (const DiskFull& error) {
    Log(request, Http::InsufficientStorage, error.what());
    reply = Refusal(Http::InsufficientStorage, Wire::ErrorType::RETRY_REQUEST, "The disk is full").ToReply();
  } catch (const std::exception& error) {
    Log(request, Http::InternalError, error.what());
    reply = Refusal(Http::InternalError, Wire::ErrorType::RETRY_REQUEST, "Internal error").ToReply();
  }
  ++_requestCounts[route->path];
  return reply;
}

Reply Backend::Answer(const Route& route, const Incoming& request, Lock& lock) {
  Delay(_switches.DelayFor(request.path), lock);
  if (const std::optional<Refusal> refusal = _switches.RefusalFor(request)) throw *refusal;
  if (request.body.size() > route.maxBodySize) {
    throw Refusal(Http::TooLarge, Wire::ErrorType::INVALID_ARGUMENT, "The request is too large");
  }
  Reply reply = RunHandler(route, request, lock);
  return _switches.LosesReply(request.path) ? Reply{.status = Http::BadGateway} : reply;
}

void Backend::Delay(Milliseconds duration, Lock& lock) {
  if (duration == Milliseconds::zero()) return;
  const Milliseconds end = _options.clock() + duration;
  const auto held = _delayEnds.insert(end);
  const std::shared_ptr<void> released(nullptr, [this, held](void*) { _delayEnds.erase(held); });
  while (_options.clock() < end) {
    if (_stopping) throw Refusal(Http::BadGateway, Wire::ErrorType::RETRY_REQUEST, "The server is stopping");
    _changed.wait_for(lock, ClockCheckInterval);
  }
}

void Backend::WaitForChangeOr(Milliseconds wakeAt, std::chrono::steady_clock::time_point deadline, Lock& lock) {
  // The clock may be a test's, which tells nobody when it moves, so it is looked at now and then.
  const std::uint64_t changes = _changes;
  while (_changes == changes && !_stopping && _options.clock() < wakeAt &&
         std::chrono::steady_clock::now() < deadline) {
    _changed.wait_for(lock, std::clamp(wakeAt - _options.clock(), ClockCheckInterval, WakeCheckInterval));
  }
}

Reply Backend::RunHandler(const Route& route, const Incoming& request, Lock& lock) {
  const auto deadline = std::chrono::steady_clock::now() + _options.pollHold;
  bool waited = false;
  while (true) {
    Call call{.request = request,
              .subpath = std::string_view(request.path).substr(route.path.size()),
              .database = _database,
              .random = _random,
              .switches = _switches,
              .now = _options.clock()};
    Reply reply;
    _database.Transact([&] {
      if (route.access == Access::Player) call.session = Authorise(_database, request.bearer);
      reply = route.handler(call);
    });
    if (!call.wantsToWait) {
      const std::uint64_t change = ++_changes;
      _changed.notify_all();
      // What a call queues for the player reaches them no later than its reply: the polls that it woke send theirs
      // first. A poll's own answer waits for nobody.
      if (waited) {
        TrackSending(reply);
      } else {
        WaitForPollsToSee(change, lock);
      }
      return reply;
    }
    if (_stopping || _waitingPolls >= MaxWaitingPolls || std::chrono::steady_clock::now() >= deadline) return reply;
    waited = true;
    ++_waitingPolls;
    const auto seen = _pollsSeen.insert(_changes);
    if (call.wakeAt) {
      WaitForChangeOr(*call.wakeAt, deadline, lock);
    } else {
      _changed.wait_until(lock, deadline);
    }
    _pollsSeen.erase(seen);
    --_waitingPolls;
  }
}

void Backend::TrackSending(Reply& reply) {
  ++*_sending;
  reply.sending = std::shared_ptr<const void>(nullptr, [sending = _sending](const void*) { --*sending; });
}

void Backend::WaitForPollsToSee(std::uint64_t change, Lock& lock) {
  const auto limit = std::chrono::steady_clock::now() + PollCatchUpLimit;
  // A reply's last copy may go on any thread, holding the lock or not, so its count is looked at now and then.
  while (!_stopping && std::chrono::steady_clock::now() < limit &&
         ((!_pollsSeen.empty() && *_pollsSeen.begin() < change) || *_sending > 0)) {
    _changed.wait_for(lock, ClockCheckInterval);
  }
}

void Backend::Log(const Incoming& request, int status, std::string_view reason) const {
  if (!_options.log) return;
  // An upload's path holds its secret, so only the route's own part is written. Other paths are escaped.
  const Route* route = _router->Find(request.method, request.path);
  _options.log(fmt::format("{} {:?}: {} {}", request.method, route ? route->path : request.path, status, reason));
}

void Backend::SetStopping(bool stopping) {
  const Lock lock(_mutex);
  _stopping = stopping;
  _changed.notify_all();
}

void Backend::SetSwitch(std::string_view name, std::string_view value) {
  const Lock lock(_mutex);
  if (name == "duplicate-session") {
    SimulateOtherDevice(_database, Switches::IsOn(value));
    _changed.notify_all();
  } else {
    _switches.Set(name, value);
  }
}

std::unique_ptr<Wire::PlayerT> Backend::StoredPlayer(std::int64_t userId) {
  const Lock lock(_mutex);
  std::optional<Wire::PlayerT> player = FindPlayer(_database, userId, _options.clock());
  return player ? Boxed(std::move(*player)) : nullptr;
}

int Backend::PollsInHand() {
  const Lock lock(_mutex);
  return _pollsInHand;
}

int Backend::RequestsDelayed() {
  const Lock lock(_mutex);
  // By the clock, so that a delay counts as over from the moment the clock passes its end, not from when its wait
  // next looks.
  return static_cast<int>(std::distance(_delayEnds.upper_bound(_options.clock()), _delayEnds.end()));
}

int Backend::WaitingPolls() {
  const Lock lock(_mutex);
  return _waitingPolls;
}

const std::vector<Route>& Backend::Routes() const { return _router->Routes(); }

int Backend::RequestCount(std::string_view path) {
  const Lock lock(_mutex);
  const auto found = _requestCounts.find(path);
  return found == _requestCounts.end() ? 0 : found->second;
}

}  // namespace Kelvo::Server
