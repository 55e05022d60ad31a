#pragma once

#include <string>
#include <vector>

#include "board/format/level_description.h"
#include "engine/runtime/object.h"

namespace Kelvo::Lumora::Tutorials {

struct NewBlockerTutorialData {
  Game::BlockerType blockerType = Game::BlockerType::None;
  // When the player reaches one of these levels, the ones listed before it are played first, as practice.
  std::vector<std::string> levelIds;
};

// The table "NewBlockerTutorialConfig":
//
//   {"tutorials": [{"blockerType": "GlueBlocker", "levelIds": ["id_9001", "id_9002", "id_12"]}]}
class NewBlockerTutorialConfig final : public Object {
 public:
  NewBlockerTutorialConfig();

  // The first entry for the blocker, or null.
  const NewBlockerTutorialData* GetTutorialDataFromBlockerType(Game::BlockerType type) const;

  std::vector<NewBlockerTutorialData> tutorials;
};

}  // namespace Kelvo::Lumora::Tutorials
