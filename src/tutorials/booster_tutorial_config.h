#pragma once

#include <string>
#include <vector>

#include "board/model/booster_type.h"
#include "engine/runtime/object.h"

namespace Kelvo::Lumora::Tutorials {

struct BoosterTutorialData {
  BoosterType boosterType = BoosterType::None;
  std::string infoLocalizationKey;
  std::string tapLocalizationKey;
  std::string boosterNameLocalizationKey;
  std::string claimButtonTextLocalizationKey;
  bool waitForFirstMove = false;
  float tapPopupHorizontalOffset = 0;
  float tapPopupVerticalOffset = 0;
  int tileCountInRack = 0;
  // The tiles placed in the tray for the tutorial.
  std::vector<int> tilesInRack;
};

// The table "BoosterTutorialConfig". Keys are the field names above and may be left out.
//
//   {"tutorials": [{"boosterType": "Undo", "infoLocalizationKey": "Tutorial/undo_info", "waitForFirstMove": true}]}
class BoosterTutorialConfig final : public Object {
 public:
  BoosterTutorialConfig();

  // The first entry for the booster, or null.
  const BoosterTutorialData* FindTutorial(BoosterType type) const;

  std::vector<BoosterTutorialData> tutorials;
};

}  // namespace Kelvo::Lumora::Tutorials
