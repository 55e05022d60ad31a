#pragma once

#include <functional>
#include <vector>

#include "engine/view.h"
#include "kit/rewards/reward_animation_params.h"
#include "meta/car_race/view/car_race_scene_view.h"

namespace Kelvo::Lumora::MainScene {
class IGameHeaderView;
}  // namespace Kelvo::Lumora::MainScene

namespace Kelvo::Lumora::Ui {
class RibbonView;
class TapToContinueView;
}  // namespace Kelvo::Lumora::Ui

namespace Kelvo::Lumora::CarRace {

// The collect of a won race: the cup's rewards lift off, fly in an arc to a row in the middle under the ribbon while
// growing and glowing, and after a tap fly on into the header, whose star and coin counters show for the moment.
// Children: "Overlay" (with the button "TapArea"), "Containers" (one "Reward" and "Glow" each), "Row" (their places),
// "Ribbon" and "TapToContinue".
class CarRaceRewardAnimation final : public Component {
 public:
  // The flight of one reward's particles.
  using ParticleFlight = std::function<Task<>(MainScene::RewardAnimationParams)>;

  void Init(ParticleFlight flight);
  // The rewards fly to the row and the ribbon opens; it ends before the tap.
  Task<> PlayAnimation(RewardViews rewardViews, Shop::RewardList claimedRewards);
  // Ends when the tap's end has played.
  Task<> ShowClaim();

 private:
  void OnAwake() override;
  Task<> TransitionRewardToPosition(Ref<Node> container, Vec2 worldPosition);
  Task<> Claim();
  Task<> PlayParticleAnimations(float delay);
  Task<> HandleHeader();
  void ResetStates();

  Inject<MainScene::IGameHeaderView> _header{this};
  Child<Node> _root{this, "Root"};
  // Faded as a node: the sprite's own colour stays black.
  Child<Node> _overlay{this, "Overlay"};
  Child<Button> _tapArea{this, "TapArea"};
  Child<Node> _containers{this, "Containers"};
  Child<Node> _row{this, "Row"};
  Child<Ui::RibbonView> _ribbon{this, "Ribbon"};
  Child<Ui::TapToContinueView> _tapToContinue{this, "TapToContinue"};
  ParticleFlight _flight;
  Shop::RewardList _claimedRewards;
  std::vector<Node*> _activeContainers;
  // The containers' scales before they took the cup's rewards.
  std::vector<Vec2> _defaultScales;
  float _scaleEndValue = 1.75f;
  std::optional<Completion<>> _claimed;
  bool _isListening = false;
};

}  // namespace Kelvo::Lumora::CarRace
