#pragma once

#include "protocol/transport/abstract_web_command.h"

namespace Kelvo::Lumora::Game {
struct LevelFailTrackingModel;
}
namespace Kelvo::Lumora::Player {
class FeatureUnlockModel;
class LimitModel;
}  // namespace Kelvo::Lumora::Player
namespace Kelvo::Lumora::Shop {
class InGameCostsModel;
}

namespace Kelvo::Lumora::Network {

// Fetches the content limits, the tracked levels, the booster prices and the unlock levels.
class FetchGameConfigRequestWebCommand final : public AbstractWebCommand {
 public:
  Task<WebResult> Send();

 private:
  Inject<Player::LimitModel> _limits{this};
  Inject<Game::LevelFailTrackingModel> _failTracking{this};
  Inject<Shop::InGameCostsModel> _costs{this};
  Inject<Player::FeatureUnlockModel> _featureUnlocks{this};
};

}  // namespace Kelvo::Lumora::Network
