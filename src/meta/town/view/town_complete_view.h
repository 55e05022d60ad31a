#pragma once

#include "engine/graphics/picture_gate.h"
#include "engine/motion/animator.h"
#include "engine/motion/tween.h"
#include "engine/scene/scene.h"
#include "engine/view.h"
#include "ui/panels/i_swipe_manager.h"
#include "ui/widgets/tap_to_continue_view.h"

namespace Kelvo::Lumora::Town {

class TownModel;
struct RewardModel;

class TownCompleteRewardItem final : public Component {
 public:
  void Init(const RewardModel& reward);
  void Hide() { _animator->SetTrigger("Hide"); }

 private:
  Child<Animator> _animator{this};
  Child<Image> _icon{this, "Icon"};
  Child<Text> _amountText{this, "Amount"};
};

// Celebrates a finished town. It serves once, and destroys itself after its exit.
class TownCompleteView final : public Component {
 public:
  // Starts once the pictures of all that it shows are ready to draw; ends with the player's touch.
  Task<> Show();
  Task<> Hide();

 private:
  void InitRewards();
  // By how much more than usual the camera sees above the centre.
  Tween ZoomOut(float from, float to);

  Inject<PictureGate> _pictures{this};
  Inject<TownModel> _town{this};
  Inject<Ui::ISwipeManager> _swipes{this};
  Inject<Camera> _camera{this};
  Child<Image> _overlay{this, "Overlay"};
  Child<Animator> _banner{this, "Banner"};
  Child<Node> _fireworks{this, "Fireworks"};
  Children<TownCompleteRewardItem> _rewardSlots{this, "Rewards"};
  Child<Ui::TapToContinueView> _tapToContinue{this, "TapToContinue"};
  int _rewardCount = 0;
  Completion<> _touched;
};

}  // namespace Kelvo::Lumora::Town
