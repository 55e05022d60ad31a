#pragma once

#include "protocol/transport/abstract_web_command.h"

namespace Kelvo::Lumora::Player {

struct FeatureTutorialModel;
class PlayerModel;

// Reports the tutorials completed here, and fetches those still to be seen.
class FeatureTutorialSyncWebCommand final : public Network::AbstractWebCommand {
 public:
  Task<Network::WebResult> Send();

 private:
  Inject<FeatureTutorialModel> _model{this};
  Inject<PlayerModel> _player{this};
};

}  // namespace Kelvo::Lumora::Player
