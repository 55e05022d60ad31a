#pragma once

#include "engine/runtime/wall_clock.h"
#include "meta/main_scene/header/header_element_view.h"

namespace Kelvo::Lumora {
namespace Player {
class PlayerModel;
class TimeModel;
}  // namespace Player
}  // namespace Kelvo::Lumora

namespace Kelvo::Lumora::MainScene {

// The face of the life counter that counts down a period of infinite lives.
class InfiniteLifeView final : public Component {
 public:
  void SetEndDate(DateTime endDate) { _endDate = endDate; }

  Event<> TimerCompleted;

 private:
  void OnEnable() override;
  void UpdateClock();

  Inject<Player::TimeModel> _time{this};
  Child<Text> _countdown{this, "Countdown"};
  DateTime _endDate;
};

// The life counter: the lives with the time until the next one, or else the clock of infinite lives.
class LifeView final : public HeaderElementView {
 public:
  // Ignored during infinite lives.
  Task<> OnValueChanged(int64_t value, bool animate);
  // A negative time leaves the text as it is.
  void OnCountDownUpdated(int64_t seconds);
  // Full lives never have one.
  void SetPlusIcon(bool isEnabled);

  void ActivateInfiniteLifeView(DateTime endDate);
  // With the player's lives.
  void ActivateDefaultLifeView();

 private:
  Inject<Player::PlayerModel> _player{this};
  Child<Node> _defaultView{this, "DefaultLifeView"};
  Child<CountingText> _amount{this, "Value"};
  Child<Text> _countdown{this, "Countdown"};
  Child<Node> _plusIcon{this, "Plus"};
  Ref<InfiniteLifeView> _infiniteView;
};

}  // namespace Kelvo::Lumora::MainScene
