#pragma once

#include "app/services/analytics/i_firebase_controller.h"
#include "foundation/net/i_network_checker.h"

namespace Kelvo::Lumora::Analytics {
class SessionManager;
}

namespace Kelvo::Lumora::Services {

class INetworkLogger;

// Starts the analytics SDK, once in a process.
class FirebaseInitController final : public Object, public IInitializable {
 public:
  void Initialize() override { _readiness = Start(); }
  // Whether the SDK is usable; false before `Initialize`.
  Task<bool> AwaitInitializationTask() const { return _readiness; }

 private:
  Task<bool> Start();

  Inject<Platform::IAnalyticsSdk> _sdk{this};
  Task<bool> _readiness = Completed(false);
};

class FirebaseController final : public Object, public IFirebaseController {
 public:
  Task<bool> AwaitInitializationTask() override { return _init->AwaitInitializationTask(); }
  void LogUserIdToFirebase(int64_t playerId) override { SetUserId(playerId).RunSilent(); }
  void LogEvent(std::string eventName, Platform::Parameters parameters = {}) override {
    FireEvent(std::move(eventName), std::move(parameters)).RunSilent();
  }
  void RecordException(std::string message) override { Record(std::move(message)).RunSilent(); }

 private:
  Task<> SetUserId(int64_t playerId);
  Task<> FireEvent(std::string eventName, Platform::Parameters parameters);
  Task<> Record(std::string message);

  Inject<Platform::IAnalyticsSdk> _sdk{this};
  Inject<FirebaseInitController> _init{this};
  Inject<INetworkLogger> _networkLogger{this};
  Inject<INetworkChecker> _network{this};
  Inject<Analytics::SessionManager> _session{this};
};

}  // namespace Kelvo::Lumora::Services
