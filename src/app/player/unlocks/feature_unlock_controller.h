#pragma once

#include <map>
#include <span>

#include "app/player/unlocks/feature_unlock_model.h"
#include "foundation/persistence/i_data_persistence_with_deletion_list.h"

namespace Kelvo::Lumora::App {
class LastSessionVersionInfoModel;
}

namespace Kelvo::Lumora::Player {

class FeatureUnlockConfig;
class PlayerGroupController;
struct PlayerGroupModel;

// Builds the unlock list once the level group is known: from the server's list, else from the one stored last time,
// else from the designers'.
class FeatureUnlockController final : public Object, public IInitializable {
 public:
  void Initialize() override;
  std::string ToString() const;

 private:
  using AbLevels = std::map<FeatureUnlockType, int>;

  void OnPlayerGroupsInitialized(bool didGroupChange);
  // Returns whether they had to be worked out anew.
  bool TryUpdateAbLevels(bool didGroupChange);
  void FillAbLevelsWithConfig();
  void PrepareUnlockData(bool didAbLevelsChange);
  void ApplyRemoteData();
  std::vector<FeatureUnlockData> BuildUnlockList(std::span<const FeatureUnlockRule> rules) const;
  std::optional<int> ResolveLevel(const FeatureUnlockRule& rule) const;
  void SetUnlockData(std::vector<FeatureUnlockData> unlocks);

  Inject<FeatureUnlockModel> _model{this};
  Inject<FeatureUnlockConfig> _config{this};
  Inject<PlayerGroupController> _groupController{this};
  Inject<PlayerGroupModel> _group{this};
  Inject<Tutorials::TutorialModel> _tutorials{this};
  Inject<App::LastSessionVersionInfoModel> _lastSessionVersion{this};
  Inject<IDataPersistenceWithDeletionList> _persistence{this};
  // Where the player's level group has the levels that the designers named.
  AbLevels _abLevels;
  bool _didFetchPlayerGroup = false;
};

}  // namespace Kelvo::Lumora::Player
