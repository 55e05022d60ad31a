#pragma once

#include <optional>
#include <string>

#include "engine/core.h"
#include "foundation/persistence/i_data_persistence_with_deletion_list.h"

namespace Kelvo::Lumora::Analytics {
class SessionAnalytics;
}
namespace Kelvo::Lumora::Network {
class AuthWebCommand;
}

namespace Kelvo::Lumora::Player {

class AuthModel;
class IPlayerModelSaver;
class PlayerModel;
struct WebAuthPlayerModel;

// The server's reasons for refusing a login, under its own numbers. Any other failure is None.
enum class PebblemoorErrorType : int16_t {
  None,
  InvalidToken,
  UserNotFound,
  InvalidArgument,
  PurchaseVerificationFailed,
  UserBanned,
  ForceUpdateRequired,
  Maintenance,
  AcceptLegalTermsRequired,
  TooManyRequests,
  RetryRequest
};

struct AuthenticateWebResult {
  bool IsForceUpdateRequired() const { return errorType == PebblemoorErrorType::ForceUpdateRequired; }
  std::string ToString() const;

  bool isSuccess = false;
  PebblemoorErrorType errorType = PebblemoorErrorType::None;
};

// Logs in. An attempt ends within five seconds, and of two that overlap the newer one decides the session.
class PlayerAuthTask final : public Object {
 public:
  // An accepted login fires AuthCommandResponseSignal.
  Task<AuthenticateWebResult> Execute() { return ExecuteWebCommand(true); }
  Task<AuthenticateWebResult> ExecuteWithoutSignalFired() { return ExecuteWebCommand(false); }
  bool IsThereActiveAuthTask() const { return _activeAttempts > 0; }

 private:
  Task<AuthenticateWebResult> ExecuteWebCommand(bool isSignalEnabled);
  Task<> Send(bool isSignalEnabled, Completion<AuthenticateWebResult> result);
  void OnAccepted();
  void OverrideOnFirstTime(std::string_view key, std::string_view logName, const std::function<void()>& replace);

  Inject<Network::AuthWebCommand> _command{this};
  Inject<AuthModel> _auth{this};
  Inject<WebAuthPlayerModel> _webAuthPlayer{this};
  Inject<PlayerModel> _player{this};
  Inject<IPlayerModelSaver> _saver{this};
  Inject<IDataPersistenceWithDeletionList> _persistence{this};
  Inject<Analytics::SessionAnalytics> _sessionAnalytics{this};
  uint16_t _requestId = 1;
  int _activeAttempts = 0;
};

}  // namespace Kelvo::Lumora::Player
