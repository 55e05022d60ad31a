#pragma once

#include "engine/motion/animator.h"
#include "kit/rewards/reward_base_model.h"
#include "ui/popups/popup.h"

namespace Kelvo::Lumora::MainScene {
class CountdownTimer;
class EventPreviewView;
}  // namespace Kelvo::Lumora::MainScene

namespace Kelvo::Lumora::CarRace {

class CarRaceEventModel;

// The invitation to the race: the time left, the objective or what winning the stage pays, and the start button with
// the stage; a preview for a player who may not join yet. It only raises its buttons' events.
class CarRaceStartPopup final : public Ui::Popup {
 public:
  void SetInteraction(bool isEnabled);
  Task<> Show() override;

  Event<> StartClicked;
  Event<> DismissClicked;

 private:
  void OnAwake() override;
  void ConfigureAsPreview();
  void ConfigureByStage();
  void ConfigureStartButton(int stage);
  Task<> PlayStageUp(int stage);
  void SetStageText(int stage);
  void ShowRewards(const Shop::RewardList& rewards);

  Inject<CarRaceEventModel> _eventModel{this};
  Child<Button> _dismiss{this, "Close"};
  Child<Text> _info{this, "Info"};
  Child<MainScene::CountdownTimer> _timer{this, "Timer"};
  Child<Button> _start{this, "Start"};
  Child<Text> _startText{this, "Start/Label"};
  Child<Animator> _startAnimator{this, "StartShine"};
  Child<Node> _content{this, "Content"};
  Child<Node> _rewards{this, "Rewards"};
  Child<MainScene::EventPreviewView> _preview{this, "Preview"};
};

}  // namespace Kelvo::Lumora::CarRace
