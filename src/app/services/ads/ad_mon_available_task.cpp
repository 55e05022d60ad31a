/*
 * Sends the command and reports whether it succeeded within ten seconds.
 */
#include "app/services/ads/ad_mon_available_task.h"

#include "app/network/ad_mon_available_web_command.h"

namespace Kelvo::Lumora::Services {

namespace {

constexpr float TimeoutSeconds = 10;

}  // namespace

Task<bool> AdMonAvailableTask::Execute() { return Network::SucceedsWithin(*this, _command->Send(), TimeoutSeconds); }

}  // namespace Kelvo::Lumora::Services
