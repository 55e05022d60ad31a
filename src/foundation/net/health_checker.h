#pragma once

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <stop_token>

#include "foundation/net/i_health_check.h"
#include "foundation/net/i_thread_dispatcher.h"
#include "foundation/net/thread_group.h"

namespace Kelvo::KelvoLib::inline Net {

struct HealthModel {
  std::chrono::milliseconds pingInterval = std::chrono::seconds(5);
  std::chrono::milliseconds pingMaxDelay = std::chrono::seconds(15);
  std::chrono::milliseconds backgroundMaxDelay = std::chrono::minutes(5);
};

class IPingProvider {
 public:
  virtual ~IPingProvider() = default;

  // One ping, ready to send, its length prefix included.
  virtual Bytes GiveMePing() = 0;
};

// Asks for a ping after one quiet interval, reports a slow line after half the allowed silence and asks for a
// disconnect after all of it. The provider and the dispatcher must outlive it.
class HealthChecker final : public IHealthCheck {
 public:
  HealthChecker(HealthModel healthModel, IPingProvider& pingProvider, IThreadDispatcher& threadDispatcher);
  ~HealthChecker() override { Stop(); }

  ConcurrentEvent<bool>& OnSlowConnection() override { return _shared->onSlowConnection; }
  ConcurrentEvent<Bytes>& OnPingRequired() override { return _onPingRequired; }
  ConcurrentEvent<bool>& OnDisconnectRequired() override { return _onDisconnectRequired; }

  void Start() override;
  void Stop() override;
  void StartBackgroundCheck() override;
  void StopBackgroundCheck() override { _shared->isInBackground = false; }
  void MessageArrived() override { _lastReceivedResponseTime = Clock::now(); }

 private:
  // The wall clock, so that time the device spent asleep counts as silence.
  using Clock = std::chrono::system_clock;

  // What posted calls need, since they may run after the checker has gone.
  struct Shared {
    ConcurrentEvent<bool> onSlowConnection;
    std::atomic<bool> isInBackground = false;
  };

  void RunChecks(const std::stop_token& stop);
  void CheckSilence();

  const HealthModel _healthModel;
  IPingProvider& _pingProvider;
  IThreadDispatcher& _threadDispatcher;
  const std::shared_ptr<Shared> _shared = std::make_shared<Shared>();
  ConcurrentEvent<Bytes> _onPingRequired;
  ConcurrentEvent<bool> _onDisconnectRequired;
  std::atomic<std::chrono::milliseconds> _pingDelayTime{};
  std::atomic<Clock::time_point> _backgroundTime{};
  std::atomic<Clock::time_point> _lastReceivedResponseTime{};
  std::mutex _mutex;
  std::stop_source _stop;
  ThreadGroup _threads;
};

}  // namespace Kelvo::KelvoLib::inline Net
