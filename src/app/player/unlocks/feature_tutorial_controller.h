#pragma once

#include <span>

#include "app/player/unlocks/feature_tutorial_model.h"
#include "app/player/unlocks/i_feature_tutorial_controller.h"
#include "board/format/level_description.h"
#include "engine/core.h"
#include "foundation/net/i_network_checker.h"
#include "foundation/persistence/i_data_persistence_with_deletion_list.h"
#include "tutorials/tutorial_type.h"

namespace Kelvo::Engine {
class SignalBus;
}

namespace Kelvo::Lumora::Player {

class FeatureTutorialSyncWebCommand;

// Knows which once-only tutorials the account has seen. It syncs after every login and every completion; what the
// server has not acknowledged is stored and sent again.
class FeatureTutorialController final : public Object, public IInitializable, public IFeatureTutorialController {
 public:
  // None for a blocker without a tutorial.
  static FeatureTutorial GetTutorialTypeFromBlockerType(Game::BlockerType type);

  void Initialize() override;

  bool IsTutorialCompleted(FeatureTutorial type) const override { return _model->IsTutorialCompleted(type); }
  void CompleteTutorial(FeatureTutorial type) override { CompleteTutorials({&type, 1}); }
  void CompleteTutorials(std::span<const FeatureTutorial> types);
  // A step tutorial has ended; some of them are once-only tutorials.
  void OnTutorialCompleted(Tutorials::TutorialType type);
  Task<> SyncTutorials();

 private:
  void SaveToPersistence();

  Inject<FeatureTutorialModel> _model{this};
  Inject<FeatureTutorialSyncWebCommand> _syncCommand{this};
  Inject<INetworkChecker> _network{this};
  Inject<IDataPersistenceWithDeletionList> _persistence{this};
  Inject<SignalBus> _signals{this};
};

}  // namespace Kelvo::Lumora::Player
