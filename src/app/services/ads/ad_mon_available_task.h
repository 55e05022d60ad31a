#pragma once

#include "foundation/tasks/base_task.h"

namespace Kelvo::Lumora::Network {
class AdMonAvailableWebCommand;
}

namespace Kelvo::Lumora::Services {

// Asks the server which ads the player may see. An answer after the time-out still reaches the model.
class AdMonAvailableTask final : public BaseTask<bool> {
 public:
  Task<bool> Execute() override;

 private:
  Inject<Network::AdMonAvailableWebCommand> _command{this};
};

}  // namespace Kelvo::Lumora::Services
