#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/http/http_message.h"
#include "engine/runtime/inject.h"
#include "engine/runtime/task.h"

namespace Kelvo::Engine {

// Starts loading the HTTP library on a thread of its own, once, so that it is there by the first request without
// holding up the window; a game calls it as it starts. Without it, the first client or address parsed loads it.
void LoadHttpLibraryAhead();

// Sends requests side by side without ever blocking the frame: connecting, sending and reading happen on a thread of
// the client's own, and the frames only hand requests over and take the answers. While its requests are on their way
// it asks for no frame, and the game's loop may wait: that thread wakes the loop as an answer comes, which the next
// frame delivers. Only https is spoken, and plain http to loopback or to the configured server; redirects obey the
// same rule.
class HttpClient final : public Object, public ITickable {
 public:
  using Callback = std::function<void(HttpReply)>;

  HttpClient();
  ~HttpClient() override;

  // Calls back exactly once, on the main thread and in a later frame. The callback must own what it touches;
  // flows use Fetch.
  void Send(HttpRequest request, Callback onDone);
  Task<HttpReply> Fetch(HttpRequest request);

  // Lets plain http reach the host and port of this URL.
  void AllowPlainHttp(const std::string& serverUrl);

  // Whether the device has a network at all. Without one every request fails with status 0.
  bool IsReachable() const { return _isReachable; }
  void SetReachable(bool isReachable) { _isReachable = isReachable; }

  // For scripted runs: blocks until every request but the long polls has its answer, sending them one by one. The
  // next frame delivers the answers in that order, so a run does not depend on the speed of the network. A long poll's
  // answer that has arrived by then comes in the same frame.
  void WaitUntilIdle();
  // For scripted runs against a server in the same process: how many long polls it holds now, taken up and not yet
  // answered; other requests that it holds do not count. Before a request leaves, the client waits until the server
  // holds each long poll that is on its way, so that news that the request gives a poll always comes with its reply,
  // however slowly the poll travelled.
  void SetHeldPolls(std::function<int()> count) { _heldPolls = std::move(count); }
  // For scripted runs against a server in the same process whose delays count game time, which stands still while
  // WaitUntilIdle waits: how many requests a delay holds back there now. A request that the server takes into a delay
  // fails at once as timed out, as the game would find it once its transfer's limit had passed; the server still acts
  // on it when the delay has run out.
  void SetDelayedRequests(std::function<int()> count) { _delayedRequests = std::move(count); }
  // For scripted runs: answers to later requests for this path ("/sync") come no sooner than this much game time after
  // they were sent. Zero ends the hold. A path that ends in * stands for all that begin so.
  void HoldPath(const std::string& path, float seconds);
  // For scripted runs: the requests for this path sent since the client was made.
  int SentCount(const std::string& path) const;
  // For scripted runs: the next request for this path stops the client where a game that died would stop, as it is
  // sent (before it leaves) or as its answer comes (the server has acted, the game hears nothing). From then on
  // nothing leaves and nothing is delivered. A path that ends in * stands for all that begin so.
  enum class Moment { Sent, Answered };
  void StopAt(const std::string& path, Moment moment);
  bool HasStopped() const { return _hasStopped; }

  void Tick() override;
  double SecondsUntilTick() const override;

 private:
  struct Call;
  struct Flight;
  // How the network thread is to end a request on its way.
  struct Failure {
    HttpState state = HttpState::Error;
    std::string message;
  };

  void Start(Call& call);
  bool IsStopPoint(const std::string& path, Moment moment) const;
  // Stops where a game that died would stop.
  void Halt();
  // Until the server holds every long poll on its way, or a while has passed.
  void AwaitPollsHeld();
  // Until the call has its answer, or the server has taken it into a delay that the standing clock never ends.
  void AwaitAnswer(Call& call, int delayedBefore);
  // Hands the network thread its work and wakes it: a request to start, or one on its way to fail so.
  void Order(std::shared_ptr<Flight> flight, std::optional<Failure> failure);
  void FailOnItsWay(Call& call, Failure failure);
  bool IsDone(const Call& call) const;
  // The network thread's loop, and what it does each time round.
  void Carry();
  void CarryOnce(std::vector<std::shared_ptr<Flight>>& flying);

  Runtime& _runtime;
  void* _multi;
  std::list<Call> _calls;
  // Shared with the network thread.
  mutable std::mutex _mutex;
  std::condition_variable _changed;
  std::vector<std::pair<std::shared_ptr<Flight>, std::optional<Failure>>> _orders;
  int _drainsAsked = 0;
  int _drainsDone = 0;
  bool _isCarrying = true;
  bool _isQuitting = false;
  std::thread _thread;
  std::map<std::string, float> _holdSeconds;
  std::map<std::string, int> _sentCounts;
  std::optional<std::pair<std::string, Moment>> _stopAt;
  bool _hasStopped = false;
  std::string _plainOrigin;
  bool _isReachable = true;
  std::function<int()> _heldPolls;
  std::function<int()> _delayedRequests;
};

}  // namespace Kelvo::Engine
