#include "app/services/analytics/firebase_controller.h"

#include "analytics/session_manager.h"
#include "app/services/diagnostics/i_network_logger.h"
#include "foundation/log/kelvo_logger.h"

namespace Kelvo::Lumora::Services {

Task<bool> FirebaseInitController::Start() {
  const auto status = co_await _sdk->CheckDependencies();
  if (status != Platform::IAnalyticsSdk::DependencyStatus::Available) {
    KelvoLogger::Info("Could not resolve all Firebase dependencies: {0}", EnumName(status));
    co_return false;
  }
  if (LogCallback crashLog = _sdk->CrashLog()) KelvoLogger::Subscribe(std::move(crashLog));
  KelvoLogger::Info("Firebase is ready to use!");
  co_return true;
}

Task<> FirebaseController::SetUserId(int64_t playerId) {
  const bool isReady = co_await AwaitInitializationTask();
  if (isReady) _sdk->SetUserId(std::to_string(playerId));
  _networkLogger->LogNetworkMessage(isReady ? "FirebaseSDKInitialize-Success" : "FirebaseSDKInitialize-Failed",
                                    playerId);
}

Task<> FirebaseController::FireEvent(std::string eventName, Platform::Parameters parameters) {
  if (!co_await AwaitInitializationTask()) co_return;
  const std::string isOffline(BoolText(!_network->IsConnected()));
  const int64_t sessionId = _session->LastSessionTimestamp();
  parameters.push_back({"custom_session_id", sessionId});
  parameters.push_back({"isOffline", isOffline});
  KelvoLogger::Info("Firebase {0} event has been fired!, isOffline:{1}, LastSessionTimestamp: {2}", eventName,
                    isOffline, sessionId);
  _sdk->LogEvent(eventName, parameters);
}

Task<> FirebaseController::Record(std::string message) {
  if (co_await AwaitInitializationTask()) _sdk->RecordException(message);
}

}  // namespace Kelvo::Lumora::Services
