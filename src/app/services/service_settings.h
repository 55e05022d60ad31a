#pragma once

#include <string>

#include "engine/runtime/object.h"

namespace Kelvo::Lumora::Services {

// The keys and addresses of outside services, from the table "ServiceSettings". All are empty unless a build fills
// them in, and none may be logged.
struct ServiceSettings final : Object {
  ServiceSettings();

  std::string adSdkKey;
  std::string interstitialAdUnitId;
  std::string rewardedAdUnitId;
  // Those of development builds, or else those of all others.
  std::string socialAppId;
  std::string socialClientToken;
  // The game server stands in for these two while they are empty.
  std::string socialGraphAddress;
  std::string diagnosticsAddress;
  std::string pushAppId;
  std::string attributionDeveloperKey;
};

}  // namespace Kelvo::Lumora::Services
