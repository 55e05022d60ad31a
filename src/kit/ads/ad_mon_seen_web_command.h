#pragma once

#include "kit/ads/ad_mon_placement.h"
#include "protocol/transport/abstract_web_command.h"

namespace Kelvo::Lumora::Network {

// Reports one watched ad.
class AdMonSeenWebCommand final : public AbstractWebCommand {
 public:
  // The bundle is sent only for an avatar-bundle ad.
  Task<WebResult> Send(Services::AdMonPlacement placement, int bundleId = 0);
};

}  // namespace Kelvo::Lumora::Network
