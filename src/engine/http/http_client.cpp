#include "engine/http/http_client.h"

#include <algorithm>
#include <chrono>
#include <limits>
#include <thread>

#include "engine/http/http_transfer.h"
#include "engine/runtime/console.h"
#include "engine/runtime/runtime.h"

namespace Kelvo::Engine {
namespace {

constexpr int IdleWaitMilliseconds = 100;
// A poll that has not reached the server by then is taken to be lost on the way.
constexpr std::chrono::seconds PollArrivalLimit{2};
// Enough for every reply that has arrived to be read, however it is split.
constexpr int MaxDrainLooks = 64;
// How often a scripted run that waits for an answer looks whether the server has taken the request into a delay.
constexpr std::chrono::milliseconds DelayLookInterval{1};

// "/claim" is that path; "/claim*" every path that begins so.
bool IsPathOf(std::string_view pattern, std::string_view path) {
  return pattern == path || (pattern.ends_with('*') && path.starts_with(pattern.substr(0, pattern.size() - 1)));
}

}  // namespace

// A request and, once the network thread has finished it, its answer.
struct HttpClient::Flight {
  Flight(void* multi, HttpRequest request, std::string plainOrigin)
      : transfer(multi, std::move(request), std::move(plainOrigin)) {}

  HttpTransfer transfer;
  // Guarded by the client's mutex once the network thread has the flight.
  bool isDone = false;
  HttpReply reply;
};

struct HttpClient::Call {
  std::shared_ptr<Flight> flight;
  Callback onDone;
  int64_t sentFrame;
  double heldUntil;
  std::string path;
  bool isLongPoll;
  bool isOrdered = false;
  bool isFailOrdered = false;
};

HttpClient::HttpClient() : _runtime(GetRuntime()), _multi(HttpTransfer::CreateMulti()), _thread([this] { Carry(); }) {}

HttpClient::~HttpClient() {
  {
    const std::lock_guard lock(_mutex);
    _isQuitting = true;
  }
  HttpTransfer::WakeMulti(_multi);
  _thread.join();
  _calls.clear();
  HttpTransfer::DeleteMulti(_multi);
}

void HttpClient::Send(HttpRequest request, Callback onDone) {
  const std::string path = UrlParts::Parse(request.url).value_or(UrlParts()).path;
  ++_sentCounts[path];
  // A path's own hold comes before that of a pattern such as "/*", which holds every path that begins so.
  auto hold = _holdSeconds.find(path);
  if (hold == _holdSeconds.end()) {
    hold = std::ranges::find_if(_holdSeconds, [&](const auto& held) { return IsPathOf(held.first, path); });
  }
  const double heldUntil = hold == _holdSeconds.end() ? 0 : GetRuntime().Time() + hold->second;
  if (IsStopPoint(path, Moment::Sent)) Halt();
  const bool isLongPoll = request.isLongPoll;
  auto flight = std::make_shared<Flight>(_multi, std::move(request), _plainOrigin);
  _calls.push_back({std::move(flight), std::move(onDone), GetRuntime().FrameCount(), heldUntil, path, isLongPoll});
}

Task<HttpReply> HttpClient::Fetch(HttpRequest request) {
  const Completion<HttpReply> answered;
  Send(std::move(request), [answered](HttpReply reply) { answered.Resolve(std::move(reply)); });
  return answered.GetTask();
}

void HttpClient::AllowPlainHttp(const std::string& serverUrl) {
  if (const auto url = UrlParts::Parse(serverUrl)) _plainOrigin = url->Origin();
}

void HttpClient::WaitUntilIdle() {
  if (_hasStopped) return;
  for (Call& call : _calls) {
    if (call.isLongPoll) Start(call);
  }
  bool answered = false;
  for (Call& call : _calls) {
    if (call.isLongPoll) continue;
    if (!answered) AwaitPollsHeld();
    // Delays that ran out by the clock are no longer counted, and the clock stands still until this returns, so the
    // count can only rise, and rises by this call's own delay.
    const int delayedBefore = _delayedRequests ? _delayedRequests() : 0;
    Start(call);
    answered = true;
    AwaitAnswer(call, delayedBefore);
  }
  if (!answered) return;
  // A server may answer a long poll before the request that gave it news; those bytes are here already, and are read
  // with that reply.
  std::unique_lock lock(_mutex);
  const int asked = ++_drainsAsked;
  lock.unlock();
  HttpTransfer::WakeMulti(_multi);
  lock.lock();
  _changed.wait(lock, [&] { return _drainsDone >= asked; });
}

void HttpClient::AwaitAnswer(Call& call, int delayedBefore) {
  std::unique_lock lock(_mutex);
  if (!_delayedRequests) return _changed.wait(lock, [&] { return call.flight->isDone; });
  while (!_changed.wait_for(lock, DelayLookInterval, [&] { return call.flight->isDone; })) {
    lock.unlock();
    const bool isDelayed = _delayedRequests() > delayedBefore;
    lock.lock();
    if (isDelayed && !call.flight->isDone) {
      lock.unlock();
      return FailOnItsWay(call, {.state = HttpState::TimedOut, .message = "The server holds the request back"});
    }
  }
}

void HttpClient::AwaitPollsHeld() {
  if (!_heldPolls) return;
  const auto deadline = std::chrono::steady_clock::now() + PollArrivalLimit;
  while (std::chrono::steady_clock::now() < deadline) {
    const auto onItsWay = std::ranges::count_if(
        _calls, [this](const Call& call) { return call.isLongPoll && call.isOrdered && !IsDone(call); });
    if (onItsWay == 0 || _heldPolls() >= onItsWay) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

void HttpClient::HoldPath(const std::string& path, float seconds) { _holdSeconds[path] = seconds; }

void HttpClient::StopAt(const std::string& path, Moment moment) { _stopAt.emplace(path, moment); }

bool HttpClient::IsStopPoint(const std::string& path, Moment moment) const {
  return _stopAt && _stopAt->second == moment && IsPathOf(_stopAt->first, path);
}

int HttpClient::SentCount(const std::string& path) const {
  const auto found = _sentCounts.find(path);
  return found == _sentCounts.end() ? 0 : found->second;
}

double HttpClient::SecondsUntilTick() const {
  double soonest = std::numeric_limits<double>::infinity();
  if (_calls.empty() || _hasStopped) return soonest;
  const std::lock_guard lock(_mutex);
  for (const Call& call : _calls) {
    if (call.flight->isDone) {
      const double held = call.heldUntil - _runtime.Time();
      if (held <= 0) return 0;
      if (_runtime.TimeScale() > 0) soonest = std::min(soonest, held / _runtime.TimeScale());
    } else if (!call.isOrdered || !_isReachable) {
      // It leaves in the next frame, or fails there for want of a network.
      return 0;
    }
    // Otherwise it is on its way, and the network thread wakes the loop when its answer has come.
  }
  return soonest;
}

void HttpClient::Tick() {
  if (_calls.empty() || _hasStopped) return;
  // A request leaves in the frame after it was sent, whether its sender runs before this tick or after it.
  for (Call& call : _calls) {
    if (call.sentFrame < GetRuntime().FrameCount()) Start(call);
  }

  std::list<Call> answered;
  for (auto next = _calls.begin(); next != _calls.end();) {
    const auto call = next++;
    if (call->heldUntil <= GetRuntime().Time() && IsDone(*call)) answered.splice(answered.end(), _calls, call);
  }
  for (Call& call : answered) {
    if (IsStopPoint(call.path, Moment::Answered)) Halt();
    if (_hasStopped) return;
    if (call.onDone) Console::Guard([&call] { call.onDone(std::move(call.flight->reply)); });
  }
}

void HttpClient::Start(Call& call) {
  if (!call.isOrdered) {
    // Refused at once, with no network or none allowed, as in the frame in which it would leave. It was never handed
    // over, so the network thread has not seen it.
    if (call.flight->isDone) return;
    std::optional<std::string> refusal =
        _isReachable ? call.flight->transfer.Refusal() : std::optional<std::string>("The network is unreachable");
    if (!refusal) {
      call.isOrdered = true;
      return Order(call.flight, std::nullopt);
    }
    call.flight->transfer.Fail(std::move(*refusal));
    const std::lock_guard lock(_mutex);
    call.flight->reply = call.flight->transfer.TakeReply();
    call.flight->isDone = true;
  } else if (_isReachable) {
    return;
  } else {
    // On its way: it fails at once, as one that has not left yet would.
    FailOnItsWay(call, {.message = "The network is unreachable"});
  }
}

void HttpClient::FailOnItsWay(Call& call, Failure failure) {
  if (std::exchange(call.isFailOrdered, true)) return;
  Order(call.flight, std::move(failure));
  std::unique_lock lock(_mutex);
  _changed.wait(lock, [&] { return call.flight->isDone; });
}

void HttpClient::Halt() {
  _hasStopped = true;
  const std::lock_guard lock(_mutex);
  _isCarrying = false;
}

void HttpClient::Order(std::shared_ptr<Flight> flight, std::optional<Failure> failure) {
  {
    const std::lock_guard lock(_mutex);
    _orders.emplace_back(std::move(flight), std::move(failure));
  }
  HttpTransfer::WakeMulti(_multi);
}

bool HttpClient::IsDone(const Call& call) const {
  const std::lock_guard lock(_mutex);
  return call.flight->isDone;
}

void HttpClient::Carry() {
  std::vector<std::shared_ptr<Flight>> flying;
  while (true) {
    {
      const std::lock_guard lock(_mutex);
      if (_isQuitting) return;
    }
    CarryOnce(flying);
    {
      const std::lock_guard lock(_mutex);
      if (_isQuitting) return;
      if (!_orders.empty() || _drainsAsked > _drainsDone) continue;
    }
    // Woken at once by new work; the library's own timers may end the wait sooner.
    HttpTransfer::WaitOnMulti(_multi, IdleWaitMilliseconds);
  }
}

void HttpClient::CarryOnce(std::vector<std::shared_ptr<Flight>>& flying) {
  std::vector<std::pair<std::shared_ptr<Flight>, std::optional<Failure>>> orders;
  int drainsAsked = 0;
  bool isDraining = false;
  {
    const std::lock_guard lock(_mutex);
    // A client stopped where a game would die does nothing more, on the wire or off it.
    if (!_isCarrying) {
      _drainsDone = _drainsAsked;
      _changed.notify_all();
      return;
    }
    orders.swap(_orders);
    drainsAsked = _drainsAsked;
    isDraining = _drainsAsked > _drainsDone;
  }
  for (auto& [flight, failure] : orders) {
    if (failure) {
      if (!flight->transfer.IsDone()) flight->transfer.Fail(std::move(failure->message), failure->state);
    } else {
      flight->transfer.Start();
    }
    if (std::ranges::find(flying, flight) == flying.end()) flying.push_back(std::move(flight));
  }
  HttpTransfer::AdvanceAll(_multi);
  if (isDraining) {
    int ready = 1;
    for (int look = 0; look < MaxDrainLooks && ready > 0; ++look) {
      if (!HttpTransfer::WaitOnMulti(_multi, 0, &ready)) break;
      HttpTransfer::AdvanceAll(_multi);
    }
  }
  bool isAnswered = false;
  {
    const std::lock_guard lock(_mutex);
    for (const auto& flight : flying) {
      if (!flight->transfer.IsDone() || flight->isDone) continue;
      flight->reply = flight->transfer.TakeReply();
      flight->isDone = true;
      isAnswered = true;
    }
    std::erase_if(flying, [](const auto& flight) { return flight->isDone; });
    _drainsDone = std::max(_drainsDone, drainsAsked);
    _changed.notify_all();
  }
  // The loop may be waiting with nothing else to do: the answer is delivered in the frame that this brings.
  if (isAnswered) _runtime.Wake();
}

}  // namespace Kelvo::Engine
