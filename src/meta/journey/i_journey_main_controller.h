#pragma once

#include <functional>

#include "meta/journey/model/journey_main_model.h"

namespace Kelvo::Lumora::Journey {

class JourneySceneController;

// The season's map, along which won levels move the player.
class IJourneyMainController {
 public:
  virtual ~IJourneyMainController() = default;

  virtual void OnLevelCompleted() = 0;
  // Waits for its turn in the town's queue.
  virtual Task<> OpenJourneyScene() = 0;
  // Offers the passes in a popup, and tells `onResult` whether one was bought, and which.
  virtual Task<> OnActivateGoldPassButtonClicked(std::string location, bool showInternal,
                                                 std::function<void(bool, JourneyTicket)> onResult) = 0;
  // The open scene registers itself, and passes null as it closes.
  virtual void SetSceneViewController(Weak<JourneySceneController> controller) = 0;
  // The player has not yet closed the scene in this season.
  virtual bool IsNewEventStarted() const = 0;
};

}  // namespace Kelvo::Lumora::Journey
