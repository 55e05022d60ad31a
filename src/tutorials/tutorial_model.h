#pragma once

#include <vector>

#include "board/model/booster_type.h"
#include "engine/core.h"
#include "foundation/persistence/i_basic_data_persistence.h"
#include "tutorials/tutorial_type.h"

namespace Kelvo::Lumora::Player {
struct PlayerGroupModel;
}

namespace Kelvo::Lumora::Tutorials {

// Which step tutorials the player has been through on this device.
class TutorialModel final : public Object {
 public:
  bool IsFirstLevelTutorialCompleted() const;
  bool IsTownTutorialCompleted() const;
  bool IsLadyBugTutorialCompleted() const;
  bool IsLeaderboardTutorialCompleted() const;
  bool IsCardCollectionTutorialCompleted() const;
  bool IsProfileAvatarTutorialCompleted() const;
  // Stores the flag of a tutorial that has one.
  void OnTutorialCompleted(TutorialType type);

  // These two concern the first-level and the town tutorial.
  void SetTutorialsAsCompleted();
  void ResetTutorial();

  // The last of the opening levels, which end with the tutorial's pages. It depends on the player's level group.
  int AlternativeTutorialMaxLevel() const;

  std::vector<BoosterType> GetBoosterTutorialList() const;
  bool IsBoosterTutorialCompleted(BoosterType type) const;
  void OnBoosterTutorialCompleted(BoosterType type);

  // Set when the level group and its booster table do not fit together. Not stored.
  bool skipBoosterUnlockTutorialForThisSession = false;

 private:
  bool Flag(std::string_view key) const { return _persistence->GetInt(key) > 0; }
  void SetOpeningTutorials(bool isCompleted);

  Inject<Player::PlayerGroupModel> _group{this};
  Inject<IBasicDataPersistence> _persistence{this};
};

}  // namespace Kelvo::Lumora::Tutorials
