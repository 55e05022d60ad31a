/*
 * Turns the outcomes of repeated pings into one connection status and a slow flag. A check first
 * counts itself as unanswered and an answer later sets the count back to zero, so what adds up is
 * silence. Answers and losses end in one setter, which announces changes alone.
 */
#include "foundation/net/network_checker.h"

#include "engine/runtime/names.h"
#include "foundation/log/kelvo_logger.h"

namespace Kelvo::KelvoLib::inline Net {
namespace {

constexpr float CheckPeriodSeconds = 5;
constexpr float PingTimeoutSeconds = 10;
constexpr int UnansweredWhenSlow = 1;
constexpr int UnansweredWhenLost = 2;
constexpr int StatusAlive = 200;
constexpr int StatusMaintenance = 503;

}  // namespace

NetworkChecker::NetworkChecker(std::string pingUrl) : _pingRequest(WebRequest(std::move(pingUrl)).Build()) {}

void NetworkChecker::Init() {
  Check().RunSilent();
  Every(CheckPeriodSeconds, [this] { Check().RunSilent(); });
}

Task<> NetworkChecker::Check() {
  if (IsNotReachableToNetwork()) {
    OnLost(NetworkStatus::NotReachable);
    co_return;
  }
  // Counted after the test for a network, so time without one does not add to the silence.
  CountUnansweredPing();

  const auto ping = _webService->Fetch(_pingRequest);
  if (!co_await EndsWithin(ping, PingTimeoutSeconds)) {
    KelvoLogger::Info("[NetworkChecker] code: ");
    OnLost(NetworkStatus::Disconnected);
    co_return;
  }
  const WebOutcome outcome = ping.Result();
  if (const auto* failure = std::get_if<WebFailure>(&outcome)) {
    KelvoLogger::Info("[NetworkChecker] code: {0}", failure->statusCode);
    if (failure->statusCode == StatusMaintenance) {
      OnAnswered(NetworkStatus::Maintenance);
    } else {
      OnLost(NetworkStatus::Disconnected);
    }
  } else if (std::get<WebResponse>(outcome).statusCode == StatusAlive) {
    OnAnswered(NetworkStatus::Connected);
  }
}

// Judges the count left by earlier checks before adding this one. If no answer comes, the first
// check leaves 1, the second finds 1 and reports a slow connection if there is one, and the third
// finds 2, sets Disconnected and starts over, leaving 1.
void NetworkChecker::CountUnansweredPing() {
  if (_noResponseCount == UnansweredWhenSlow && IsConnected()) {
    KelvoLogger::Info("[NetworkChecker] *** SLOW CONNECTION *** _noResponseCount: {0}", _noResponseCount);
    OnSlowConnection.Raise(true);
    _isSlowConnection = true;
  } else if (_noResponseCount == UnansweredWhenLost) {
    KelvoLogger::Info("[NetworkChecker] *** DISCONNECTED MANUALLY *** _noResponseCount: {0}", _noResponseCount);
    SetStatus(NetworkStatus::Disconnected);
    _noResponseCount = 0;
  }
  ++_noResponseCount;
}

void NetworkChecker::OnAnswered(NetworkStatus status) {
  _noResponseCount = 0;
  SetStatus(status);
  _isSlowConnection = false;
}

void NetworkChecker::OnLost(NetworkStatus status) {
  SetStatus(status);
  _isSlowConnection = true;
}

void NetworkChecker::SetStatus(NetworkStatus status) {
  // The new status is stored before the event is raised, so a handler that asks for Status() reads
  // it.
  if (std::exchange(_networkStatus, status) == status) return;
  KelvoLogger::Info("[NetworkChecker] NetworkStatus: {0}", EnumName(status));
  OnConnectionStatusChanged.Raise(status);
}

}  // namespace Kelvo::KelvoLib::inline Net
