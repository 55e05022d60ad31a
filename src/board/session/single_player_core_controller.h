#pragma once

#include "board/core/core_controller.h"

namespace Kelvo::Lumora::Game {

class IBoardAnalytics;
class IBoardHost;
class IInteractionController;
class ITimerBlockerController;

// Ends a single-player level: stops input and clock at once, has a win committed at once too, and hands over to the
// scene when the board is at rest.
class SinglePlayerCoreController final : public CoreController {
 public:
  void LevelFail() override { Fail().RunSilent(); }
  void LevelComplete() override { Complete().RunSilent(); }

 private:
  Task<> Fail();
  Task<> Complete();

  Inject<IInteractionController> _interaction{this};
  Inject<ITimerBlockerController> _clock{this};
  Inject<IBoardHost> _host{this};
  Inject<IBoardAnalytics> _analytics{this};
};

}  // namespace Kelvo::Lumora::Game
