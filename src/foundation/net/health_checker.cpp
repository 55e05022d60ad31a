/*
 * Runs a loop on its own thread that sleeps, measures the silence since the last message and
 * raises the event that fits. Each check also sets the next delay. Arriving messages only move a
 * timestamp, so they never wait for the loop.
 */
#include "foundation/net/health_checker.h"

#include <condition_variable>

#include "foundation/log/kelvo_logger.h"

namespace Kelvo::KelvoLib::inline Net {
namespace {

// False when the wait was stopped.
bool Sleep(std::chrono::milliseconds duration, const std::stop_token& stop) {
  std::mutex mutex;
  std::unique_lock lock(mutex);
  // The predicate is always false, so a spurious wake-up does not shorten the wait; only the time
  // or a stop ends it.
  std::condition_variable_any().wait_for(lock, stop, duration, [] { return false; });
  return !stop.stop_requested();
}

}  // namespace

HealthChecker::HealthChecker(HealthModel healthModel, IPingProvider& pingProvider, IThreadDispatcher& threadDispatcher)
    : _healthModel(healthModel), _pingProvider(pingProvider), _threadDispatcher(threadDispatcher) {}

void HealthChecker::Start() {
  // Resets the silence, or the first check would count from an old or zero timestamp and
  // disconnect.
  MessageArrived();
  KelvoLogger::Info("Health check started!");
  const std::lock_guard lock(_mutex);
  // A loop left running could never be stopped again.
  std::exchange(_stop, {}).request_stop();
  // The loop owns its token, so a later Start can replace the source without reviving it.
  _threads.Start([this, stop = _stop.get_token()] {
    try {
      RunChecks(stop);
    } catch (const std::exception& error) {
      KelvoLogger::Error(error.what());
    }
  });
}

void HealthChecker::Stop() {
  const std::lock_guard lock(_mutex);
  _stop.request_stop();
}

void HealthChecker::StartBackgroundCheck() {
  // Set before the flag, so the loop cannot pair a fresh flag with an outdated time.
  _backgroundTime = Clock::now();
  _shared->isInBackground = true;
}

void HealthChecker::RunChecks(const std::stop_token& stop) {
  while (Sleep(_pingDelayTime, stop)) {
    if (_shared->isInBackground && Clock::now() - _backgroundTime.load() >= _healthModel.backgroundMaxDelay) {
      KelvoLogger::Error("TcpTransport Disconnecting due to background inactivity...");
      _onDisconnectRequired.Raise(true);
      return;
    }
    CheckSilence();
  }
}

void HealthChecker::CheckSilence() {
  // By default, an unanswered line gets a ping request at 5 s, slow warnings at about 10 and 12.5
  // s, and a disconnect request at 15 s. The longest silence is tested first, since it meets the
  // shorter limits too.
  const auto silence = Clock::now() - _lastReceivedResponseTime.load();
  if (silence >= _healthModel.pingMaxDelay) {
    KelvoLogger::Warn("TcpTransport Disconnecting due to PING delay...");
    _onDisconnectRequired.Raise(false);
  } else if (silence * 2 >= _healthModel.pingMaxDelay) {
    KelvoLogger::Warn("TcpTransport Slow Connection...");
    _threadDispatcher.Post([shared = _shared] { shared->onSlowConnection.Raise(shared->isInBackground); });
    _pingDelayTime = _healthModel.pingInterval / 2;
  } else if (silence >= _healthModel.pingInterval) {
    KelvoLogger::Info("==> [PingRequest]");
    if (_onPingRequired.HasSubscribers()) _onPingRequired.Raise(_pingProvider.GiveMePing());
    _pingDelayTime = _healthModel.pingInterval;
  } else {
    // After 2 s of silence with a 5 s interval this sleeps 3 s, so the next check falls where the
    // quiet interval ends.
    _pingDelayTime = _healthModel.pingInterval - std::chrono::duration_cast<std::chrono::milliseconds>(silence);
  }
}

}  // namespace Kelvo::KelvoLib::inline Net
