#pragma once

#include "engine/motion/curve.h"
#include "engine/view.h"
#include "kit/rewards/reward_base_model.h"

namespace Kelvo::Lumora::MainScene {
class IFooterIconsView;
class IGameHeaderController;
}  // namespace Kelvo::Lumora::MainScene
namespace Kelvo::Lumora::Ui {
class SceneManager;
class TapToContinueView;
}  // namespace Kelvo::Lumora::Ui

namespace Kelvo::Lumora::Leaderboard {

class ILeaderboardSceneView;
class ILeaderboardSceneViewDelegate;
class LeaderboardModel;
class LeaderboardSingleRewardView;

// Shows the collected week's prize: the first reward flies from the player's row to the middle, waits for a tap and
// bursts into the header's counters, or the player's chest opens. Meanwhile the town, with its header and footer, is
// on the screen; then the leaderboard comes back and is built again.
//
// Attributes: move-curve (the ease of the flight, over 0 to 1), peak-offset (where the flight's middle lies beside
// the straight line).
class LeaderboardRewardClaimAnimation final : public Component {
 public:
  static constexpr float OverlayAlpha = 165.0f / 255;
  static constexpr float ScaleEndValue = 1.75f;
  static constexpr float MoveDuration = 0.46666667f;
  static constexpr float MoveDelay = 0.1f;
  static constexpr float OverlayShowDuration = 0.56f;
  static constexpr float OverlayHideDuration = 0.43f;
  static constexpr int ChestSortingGroup = 100;
  static constexpr float ChestInitialScale = 0.4f;
  static constexpr float SlideSeconds = 0.35f;

  // Ends once the leaderboard is open again and its rebuilding has begun. Every reward was granted already; only the
  // first of a plain list is shown.
  Task<> Play(Shop::RewardList claimed);

 protected:
  void Configure(const Attributes& attributes) override;

 private:
  void OnAwake() override;
  Task<> PlaySingleRewardAnimation(Shop::RewardBaseModel reward, Vec2 position);
  Task<Vec2> TransitionRewardToPosition();
  Task<> CreateParticleTask(Shop::RewardBaseModel reward, Vec2 position, float initialDelay);
  Task<> OnClaim();

  Inject<ILeaderboardSceneViewDelegate> _delegate{this};
  Inject<ILeaderboardSceneView> _sceneView{this};
  Inject<LeaderboardModel> _leaderboardModel{this};
  Inject<MainScene::IGameHeaderController> _header{this};
  Inject<MainScene::IFooterIconsView> _footerIcons{this};
  Inject<Ui::SceneManager> _scenes{this};
  Child<Node> _container{this, "Container"};
  Child<Node> _overlay{this, "Container/Overlay"};
  Child<Button> _overlayButton{this, "Container/Overlay"};
  Child<Node> _referenceCenterPoint{this, "Container/Center"};
  Child<LeaderboardSingleRewardView> _singleRewardView{this, "Container/Reward"};
  Child<Ui::TapToContinueView> _tapToContinue{this, "Container/TapToContinue"};
  Curve _moveCurve;
  Vec2 _peakOffset;
  Shop::RewardList _claimed;
  Completion<> _tap;
};

}  // namespace Kelvo::Lumora::Leaderboard
