#pragma once

#include <string>
#include <vector>

#include "engine/core.h"
#include "foundation/persistence/i_stored_values.h"
#include "tutorials/tutorial_type.h"

namespace Kelvo::Lumora::Game {
class LevelModel;
}

namespace Kelvo::Lumora::Tutorials {

struct BlockerRangeTutorialData;

// Watches the board, and calls for its tutorial when the situation that it teaches has come about.
class TutorialCondition : public Object {
 public:
  // To be called after every move of a tile.
  virtual void CheckCondition() = 0;

  // The flag that is stored, under the name of the tutorial's type, when the tutorial starts.
  bool HasTutorialDone(const IStoredValues& persistence) const { return persistence.GetBool(EnumName(_type)); }
  // The board to watch, and the configuration's entry to fill in.
  void SetData(Game::LevelModel& level, BlockerRangeTutorialData& tutorialData);
  void EndTutorial() { OnConditionMet.Clear(); }

  // Raised again after every move for as long as the condition holds.
  Event<TutorialType> OnConditionMet;

 protected:
  explicit TutorialCondition(TutorialType type) : _type(type) {}

  TutorialType _type;
  Weak<Game::LevelModel> _level;
  BlockerRangeTutorialData* _tutorialData = nullptr;
};

// Where the popup goes on one level: by whether the bomb lies on one of `cellIds`.
struct BombLevelIdMatch {
  std::string levelId;
  std::vector<int> cellIds;
  int cellIdContainsOffset = 0;
  int otherCellIdOffset = 0;
};

// Met when a bomb has one move left.
class BombTutorialCondition final : public TutorialCondition {
 public:
  explicit BombTutorialCondition(std::vector<BombLevelIdMatch> matches)
      : TutorialCondition(TutorialType::BombTutorial), _bombLevelIdMatches(std::move(matches)) {}

  void CheckCondition() override;

 private:
  void GenerateSettingsForCell(int cellId);

  std::vector<BombLevelIdMatch> _bombLevelIdMatches;
};

}  // namespace Kelvo::Lumora::Tutorials
