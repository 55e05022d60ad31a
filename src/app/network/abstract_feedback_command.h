#pragma once

#include "foundation/net/i_web_service.h"
#include "protocol/transport/abstract_web_command.h"

namespace Kelvo::Lumora::App {
struct BuildInfo;
class IEngineVersionReader;
}  // namespace Kelvo::Lumora::App
namespace Kelvo::Lumora::Player {
class PlayerModel;
}

namespace Kelvo::Lumora::Network {

// A report, followed by uploads to the addresses that the server answers with.
class AbstractFeedbackCommand : public AbstractWebCommand {
 protected:
  // Describes the player, the device and the build.
  Wire::FeedbackRequestT CreateRequest() const;
  Task<bool> UploadLogFile(std::string logUrl, std::string logs);
  Task<bool> Upload(std::string url, Bytes content);

 private:
  Inject<Player::PlayerModel> _player{this};
  Inject<App::BuildInfo> _buildInfo{this};
  Inject<App::IEngineVersionReader> _engineVersion{this};
  Inject<IWebService> _webService{this};
};

}  // namespace Kelvo::Lumora::Network
