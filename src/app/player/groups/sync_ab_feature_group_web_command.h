#pragma once

#include "protocol/transport/abstract_web_command.h"

namespace Kelvo::Lumora::Player {

struct ABTestModel;

// Sends the assignments that the game knows, and takes over the server's.
class SyncAbFeatureGroupWebCommand final : public Network::AbstractWebCommand {
 public:
  Task<Network::WebResult> Send();

 private:
  Inject<ABTestModel> _model{this};
};

}  // namespace Kelvo::Lumora::Player
