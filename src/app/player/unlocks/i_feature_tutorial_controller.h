#pragma once

#include "app/player/unlocks/feature_tutorial_model.h"
#include "engine/core.h"

namespace Kelvo::Lumora::Player {

// Which once-only tutorials the account has seen, for the features that run one.
class IFeatureTutorialController {
 public:
  virtual ~IFeatureTutorialController() = default;

  virtual bool IsTutorialCompleted(FeatureTutorial type) const = 0;
  virtual void CompleteTutorial(FeatureTutorial type) = 0;

  // After every sync with the server.
  Event<> OnTutorialsSynced;
};

}  // namespace Kelvo::Lumora::Player
