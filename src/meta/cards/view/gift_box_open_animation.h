#pragma once

#include <functional>

#include "engine/motion/tween.h"
#include "engine/view.h"
#include "kit/rewards/generic_reward_view.h"
#include "meta/cards/view/gift_box_skeleton.h"
#include "meta/cards/view/trade_corner_view.h"
#include "ui/widgets/tap_to_continue_view.h"

namespace Kelvo::Lumora::MainScene {
class IGameHeaderController;
class IGameHeaderView;
class IRewardClaimController;
}  // namespace Kelvo::Lumora::MainScene
namespace Kelvo::Lumora::Ui {
class PanelManager;
}

namespace Kelvo::Lumora::Cards {

// A traded gift box over the dimmed screen: it flies from its place in the trade corner to the middle, bounces, opens
// and bursts out its rewards one by one; after a tap the rewards fly to the header. It lives in the main scene, so
// that one view serves every visit to the collection.
class GiftBoxOpenAnimation final : public Component {
 public:
  // `onBoxShown` runs as the box appears over the screen.
  Task<> Show(GiftBoxAnimationData data, int boxIndex, std::function<void()> onBoxShown);

 private:
  Task<> MoveGiftBoxToOpenPosition(Vec2 from, float fromScale, float toScale);
  Task<> BurstItems(int boxNumber, Shop::RewardList rewards);
  Task<> WaitForDismiss();
  void OnDismissClicked();
  Task<> ShowHeader(float hideAfter);
  Task<> PlayParticleAnimations(Shop::RewardList rewards);
  void Hide();

  Inject<MainScene::IGameHeaderView> _headerView{this};
  Inject<MainScene::IRewardClaimController> _rewardClaimController{this};
  Child<Image> _overlay{this, "Overlay"};
  Child<Button> _spriteButton{this, "Shield"};
  Child<Ui::TapToContinueView> _tapToContinueView{this, "Continue"};
  Child<Node> _target{this, "Target"};
  Child<Node> _giftBoxParent{this, "Gift"};
  Child<Node> _giftScaleParent{this, "Gift/Squash"};
  Child<GiftBoxSkeleton> _giftSkeleton{this, "Gift/Squash/Box"};
  Child<Node> _glowEffect{this, "Gift/Glow"};
  Children<Shop::GenericRewardView> _rewards{this, "Rewards"};
  Completion<> _tcs;
  Timer _glowTimer;
  bool _isWaitingForTap = false;
};

// Plays a traded box's opening through the main scene's view; the panels do not swipe meanwhile, and the header
// shows the counts that the rewards brought.
class GiftBoxOpenAnimationController final : public Object {
 public:
  // At once for a box without rewards. `delay` is in seconds.
  Task<> Show(GiftBoxAnimationData data, int index, float delay, std::function<void()> onBoxShown);

 private:
  Inject<GiftBoxOpenAnimation> _view{this};
  Inject<Ui::PanelManager> _panelManager{this};
  Inject<MainScene::IGameHeaderController> _gameHeaderController{this};
};

}  // namespace Kelvo::Lumora::Cards
