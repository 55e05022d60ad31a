#pragma once

#include <string>
#include <vector>

#include "app/player/unlocks/feature_unlock_model.h"

namespace Kelvo::Lumora::Player {

struct FeatureUnlockConfigData {
  FeatureUnlockRule rule;
  // For a rule with UseAbLevelCode: the asset name of the level that brings the feature.
  std::string levelId;
  // The term of the feature's name.
  std::string localizationKey;
};

// The designers' unlock levels, in force until the server has sent its own. The table "FeatureUnlockConfig":
//
//   {"featureUnlocks": [{"unlockType": "Glue", "localizationKey": "FeatureUnlock/glue", "unlockLevel": "id_12"}]}
//
// An unlock level is a level's asset name, a number in quotes, or any other text for a feature that stays locked.
class FeatureUnlockConfig final : public Object {
 public:
  FeatureUnlockConfig();

  const std::vector<FeatureUnlockConfigData>& FeatureUnlocks() const { return _featureUnlocks; }
  // Empty for a feature that is not listed.
  std::string GetFeatureLocalizationKey(FeatureUnlockType type) const;

 private:
  std::vector<FeatureUnlockConfigData> _featureUnlocks;
};

}  // namespace Kelvo::Lumora::Player
