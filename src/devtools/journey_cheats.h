#pragma once

#include "devtools/journey_cheat_panel.h"
#include "engine/core.h"

namespace Kelvo::Lumora::Journey {
class IJourneyCacheHelper;
class JourneyIconController;
class JourneyMainModel;
class JourneyNetworkController;
class JourneySceneController;
}  // namespace Kelvo::Lumora::Journey
namespace Kelvo::Lumora::Player {
class PlayerModel;
}

namespace Kelvo::Lumora::Devtools {

// What the journey's panel does, in the main scene's scope, since the points land after the scene has closed.
class JourneyCheats final : public Object {
 public:
  static constexpr float CloseSeconds = 1;

  // The icon shows the points coming, the road closes, and a second later the season takes one won level's point
  // for each, and is saved and synced.
  Task<> CheatIncreaseProgress(int points);
  // Forgets the season's cached state, so that the next poll brings it afresh.
  void CheatClearCache();
  // What takes the player to one point short of the gold chest: all that the steps from the current one on ask, less
  // one.
  int GetRequiredPointBeforeGoldChest() const;
  int CurrentStep() const;

 private:
  Inject<Journey::JourneyIconController> _icon{this};
  Inject<Journey::JourneyMainModel> _model{this};
  Inject<Journey::IJourneyCacheHelper> _cache{this};
  Inject<Journey::JourneyNetworkController> _network{this};
  Inject<Player::PlayerModel> _player{this};
};

// The panel in the journey scene, which it puts over the road and closes after each of its operations.
class JourneyCheatPanelController final : public Object, public IInitializable, public IJourneyCheatPanelDelegate {
 public:
  explicit JourneyCheatPanelController(Ref<Node> scene) : _scene(std::move(scene)) {}

  void Initialize() override;
  void IncreaseProgressCheat(int increaseAmount) override;
  void ClearCache() override;
  int GetRequiredPointBeforeGoldChest() override { return _cheats->GetRequiredPointBeforeGoldChest(); }

 private:
  Ref<Node> _scene;
  Inject<JourneyCheats> _cheats{this};
  Inject<Journey::JourneySceneController> _controller{this};
};

}  // namespace Kelvo::Lumora::Devtools
