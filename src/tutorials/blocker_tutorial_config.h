#pragma once

#include <string>
#include <vector>

#include "board/format/level_description.h"
#include "engine/runtime/object.h"

namespace Kelvo::Lumora::Tutorials {

class TutorialCondition;

// One tutorial on one level. Cells are named by their ids.
struct TileTutorialData {
  // The level's asset name.
  std::string levelId;
  Game::BlockerType blockerType = Game::BlockerType::None;
  std::vector<int> highlightedCells;
  // Taps on these count towards `minRequiredMoveCount`, which completes the tutorial.
  std::vector<int> completeOnMoveCells;
  std::vector<int> pointerAnimationCells;
  int popupPositionReferenceCell = 0;
  std::string localizationKey;
  // The button completes the tutorial.
  bool showButton = false;
  bool isAnchoredToTop = false;
  int popupOffset = 0;
  int popupWidth = 0;
  bool showOverlay = false;
  int minRequiredMoveCount = 0;
  // Otherwise tiles can be tapped only after the tutorial.
  bool canTileClickable = true;
};

// A tutorial that starts on any of several levels once its condition is met. The condition fills in cells and offset.
struct BlockerRangeTutorialData : TileTutorialData {
  std::vector<std::string> levelIds;
  std::string tutorialKey;
  Ref<TutorialCondition> condition;
};

// The table "BlockerTutorialConfig". Keys are the field names above and may be left out; enumerators go by name.
//
//   {"tutorials": [{"levelId": "id_12", "blockerType": "GlueBlocker", "highlightedCells": [3, 4]}],
//    "rangeTutorials": [{"levelIds": ["id_40", "id_41"], "localizationKey": "Tutorial/bomb", "condition": {
//      "type": "BombTutorial", "bombLevelIdMatches": [
//        {"levelId": "id_40", "cellIds": [7], "cellIdContainsOffset": 200, "otherCellIdOffset": -200}]}}]}
class BlockerTutorialConfig final : public Object {
 public:
  BlockerTutorialConfig();

  // The first tutorial for the level, or null.
  const TileTutorialData* FindTutorial(std::string_view levelId) const;
  BlockerRangeTutorialData* FindRangeTutorial(std::string_view levelId);

  std::vector<TileTutorialData> tutorials;
  std::vector<BlockerRangeTutorialData> rangeTutorials;
};

}  // namespace Kelvo::Lumora::Tutorials
