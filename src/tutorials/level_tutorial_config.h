#pragma once

#include "tutorials/blocker_tutorial_config.h"

namespace Kelvo::Lumora::Tutorials {

// The table "LevelTutorialConfig": the popups of the opening levels, as lists like `BlockerTutorialConfig`'s.
//
//   {"tapTiles": [{"levelId": "id_1", "highlightedCells": [1, 2, 3]}], "continue": [], "order": []}
class LevelTutorialConfig final : public Object {
 public:
  LevelTutorialConfig();

  // Each gives the first entry for the level, or null.
  const TileTutorialData* GetTapTilesData(std::string_view levelId) const;
  const TileTutorialData* GetContinueData(std::string_view levelId) const;
  const TileTutorialData* GetOrderData(std::string_view levelId) const;

 private:
  std::vector<TileTutorialData> _tapTiles;
  std::vector<TileTutorialData> _continue;
  std::vector<TileTutorialData> _order;
};

}  // namespace Kelvo::Lumora::Tutorials
