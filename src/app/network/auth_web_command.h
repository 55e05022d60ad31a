#pragma once

#include "engine/runtime/signal_bus.h"
#include "foundation/persistence/i_data_persistence_with_deletion_list.h"
#include "protocol/commands/auth_command_response_signal.h"
#include "protocol/transport/abstract_web_command.h"

namespace Kelvo::Lumora::App {
struct BuildInfo;
}
namespace Kelvo::Lumora::Player {
class AuthModel;
class PlayerModel;
struct WebAuthPlayerModel;
}  // namespace Kelvo::Lumora::Player
namespace Kelvo::Lumora::Services {
class AdMonModel;
}

namespace Kelvo::Lumora::Network {

class SyncWebCommand;

struct AuthWebCommandData {
  // The id under which the caller has registered this attempt in AuthModel.
  uint16_t requestId = 0;
  // Seconds since the registration after which a reply is refused.
  float timeout = 0;
  // Whether an accepted login fires AuthCommandResponseSignal.
  bool enableSignalFire = true;
};

// Logs in and installs the new session. Attempts may overlap; only the newest one counts.
class AuthWebCommand final : public AbstractWebCommand {
 public:
  // Ends with nothing when the server accepted an attempt that a newer one has superseded.
  Task<std::optional<WebResult>> Send(AuthWebCommandData data);

 private:
  Wire::AuthRequestT CreateRequest() const;
  void OnAuthSuccess(const Wire::AuthResponseT& response, bool enableSignalFire);
  void SignOut();

  Inject<Player::AuthModel> _auth{this};
  Inject<Player::WebAuthPlayerModel> _webAuthPlayer{this};
  Inject<Player::PlayerModel> _player{this};
  Inject<Services::AdMonModel> _adMon{this};
  Inject<App::BuildInfo> _buildInfo{this};
  Inject<SyncWebCommand> _syncCommand{this};
  Inject<IDataPersistenceWithDeletionList> _persistence{this};
  Inject<SignalBus> _signals{this};
};

}  // namespace Kelvo::Lumora::Network
