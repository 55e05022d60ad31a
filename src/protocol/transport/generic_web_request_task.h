#pragma once

#include "engine/runtime/inject.h"
#include "foundation/tasks/base_task.h"
#include "protocol/transport/web_reply.h"

namespace Kelvo::Lumora::Network {

// Runs a command that takes no arguments: true on success, false on failure or after the time-out.
template <class Command>
class GenericWebRequestTask : public BaseTask<bool> {
 public:
  static constexpr float DefaultTimeout = 15;

  // Seconds of game time.
  explicit GenericWebRequestTask(float timeout = DefaultTimeout) : _timeout(timeout) {}

  Task<bool> Execute() override { return SucceedsWithin(*this, _webCommand->Send(), _timeout); }
  void ExecuteSilent() { _webCommand->Send().RunSilent(); }

 private:
  Inject<Command> _webCommand{this};
  float _timeout;
};

}  // namespace Kelvo::Lumora::Network
