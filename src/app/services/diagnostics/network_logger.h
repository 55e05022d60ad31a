/*
 * Declares the logger behind INetworkLogger, which sends milestones and suspect coin counts as
 * JSON. The injected members are set up before the constructor's body runs, so it can already read
 * the first-run flag through _persistence.
 */
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <optional>

#include "app/services/diagnostics/i_network_logger.h"
#include "engine/core.h"
#include "foundation/net/i_web_service.h"
#include "foundation/persistence/i_basic_data_persistence.h"

namespace Kelvo::Lumora::App {
struct BuildInfo;
}
namespace Kelvo::Lumora::Network {
class RemoteHost;
}
namespace Kelvo::Lumora::Player {
class UserCredentialsModel;
}

namespace Kelvo::Lumora::Services {

struct ServiceSettings;

class NetworkLogger final : public Object, public INetworkLogger {
 public:
  NetworkLogger();

  void LogNetworkMessage(std::string_view step, int64_t playerId) override;
  void LogIntToLong(int64_t coin, int64_t playerId) override;

 private:
  // Appends to the record, so a field put in before the call stays ahead of these in the JSON.
  void AddCommonFields(nlohmann::ordered_json& record, std::string_view step, int64_t playerId) const;
  void Post(const nlohmann::ordered_json& record);

  Inject<IWebService> _web{this};
  Inject<IBasicDataPersistence> _persistence{this};
  Inject<Player::UserCredentialsModel> _credentials{this};
  Inject<App::BuildInfo> _build{this};
  Inject<ServiceSettings> _settings{this};
  Inject<Network::RemoteHost> _gameServer{this};
  // The constructor replaces this default, and nothing changes it afterwards.
  bool _isFirstTimeUser = false;
  // When the first milestone was reached, in seconds.
  std::optional<double> _funnelStart;
};

}  // namespace Kelvo::Lumora::Services
