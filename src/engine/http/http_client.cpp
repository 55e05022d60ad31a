#include "engine/http/http_client.h"

#include <curl/curl.h>

#include <limits>

#include "engine/http/http_transfer.h"
#include "engine/runtime/console.h"
#include "engine/runtime/runtime.h"

namespace Kelvo::Engine {
namespace {

constexpr int IdleWaitMilliseconds = 100;
// Enough for every reply that has arrived to be read, however it is split.
constexpr int MaxDrainLooks = 64;

// "/claim" is that path; "/claim*" every path that begins so.
bool IsPathOf(std::string_view pattern, std::string_view path) {
  return pattern == path || (pattern.ends_with('*') && path.starts_with(pattern.substr(0, pattern.size() - 1)));
}

CURLM* CreateMultiHandle() {
  static const CURLcode setUp = curl_global_init(CURL_GLOBAL_DEFAULT);
  if (setUp != CURLE_OK) throw std::runtime_error(curl_easy_strerror(setUp));
  return curl_multi_init();
}

}  // namespace

struct HttpClient::Call {
  std::unique_ptr<HttpTransfer> transfer;
  Callback onDone;
  int64_t sentFrame;
  double heldUntil;
  std::string path;
};

HttpClient::HttpClient() : _multi(CreateMultiHandle()) {}

HttpClient::~HttpClient() {
  _calls.clear();
  curl_multi_cleanup(_multi);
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
  _hasStopped = _hasStopped || IsStopPoint(path, Moment::Sent);
  _calls.push_back({std::make_unique<HttpTransfer>(_multi, std::move(request), _plainOrigin), std::move(onDone),
                    GetRuntime().FrameCount(), heldUntil, path});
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
  bool answered = false;
  for (Call& call : _calls) {
    Start(call);
    HttpTransfer::AdvanceAll(_multi);
    answered = answered || !call.transfer->IsLongPoll();
    while (!call.transfer->IsDone() && !call.transfer->IsLongPoll()) {
      curl_multi_poll(_multi, nullptr, 0, IdleWaitMilliseconds, nullptr);
      HttpTransfer::AdvanceAll(_multi);
    }
  }
  if (!answered) return;
  // A server may answer a long poll before the request that gave it news; those bytes are here already, and are read
  // with that reply.
  int ready = 1;
  for (int look = 0; look < MaxDrainLooks && ready > 0; ++look) {
    if (curl_multi_poll(_multi, nullptr, 0, 0, &ready) != CURLM_OK) break;
    HttpTransfer::AdvanceAll(_multi);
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

double HttpClient::SecondsUntilTick() const { return _calls.empty() ? std::numeric_limits<double>::infinity() : 0; }

void HttpClient::Tick() {
  if (_calls.empty() || _hasStopped) return;
  // A request leaves in the frame after it was sent, whether its sender runs before this tick or after it.
  for (Call& call : _calls) {
    if (call.sentFrame < GetRuntime().FrameCount()) Start(call);
  }
  HttpTransfer::AdvanceAll(_multi);

  std::list<Call> answered;
  for (auto next = _calls.begin(); next != _calls.end();) {
    const auto call = next++;
    if (call->transfer->IsDone() && call->heldUntil <= GetRuntime().Time())
      answered.splice(answered.end(), _calls, call);
  }
  for (Call& call : answered) {
    _hasStopped = _hasStopped || IsStopPoint(call.path, Moment::Answered);
    if (_hasStopped) return;
    if (call.onDone) Console::Guard([&call] { call.onDone(call.transfer->TakeReply()); });
  }
}

void HttpClient::Start(Call& call) const {
  if (_isReachable) {
    call.transfer->Start();
  } else if (!call.transfer->IsDone()) {
    call.transfer->Fail("The network is unreachable");
  }
}

}  // namespace Kelvo::Engine
