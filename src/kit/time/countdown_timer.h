#pragma once

#include "engine/motion/tween.h"
#include "engine/runtime/wall_clock.h"
#include "engine/view.h"

namespace Kelvo::Engine {
class Terms;
}

namespace Kelvo::Lumora {
namespace Player {
class TimeModel;
}
}  // namespace Kelvo::Lumora

namespace Kelvo::Lumora::MainScene {

// Turns the node "Hand" a quarter at each tick.
//
// Attributes: tick-duration, play-on-enable (it ticks every second by itself).
class ClockAnimation final : public Component {
 public:
  void UpdateClock();

 private:
  void Configure(const Attributes& attributes) override;
  void OnEnable() override;
  void OnDisable() override;
  Tween Tick();

  Child<Node> _hand{this, "Hand"};
  float _animDuration = 0.3f;
  bool _playOnEnable = false;
  Tween _loop;
  Tween _tick;
};

// Shows the time left until an end date in the text "Time" while it is enabled, anew at each tick of the game clock, so
// that all the countdowns on a screen change in one frame. Its end is reported on a second of its own, counted from
// when it was enabled, that moment included: a feature that ends with it hears of the end that much after the clock
// passed it, as what is sent in its last seconds relies on, and one enabled after its end hears of it at once. Optional
// nodes: "Days" (takes its place while a day or more is left), "Clock" (a `ClockAnimation`) and "EndMessage".
//
// Attribute: show-end-message (in place of a zero time).
class CountdownTimer final : public Component {
 public:
  void SetEndDate(DateTime endDate);
  // The minute format leaves out the hours during the last one.
  void SetEndDate(DateTime endDate, bool showMinuteFormat);

  // Once for each end date; within `SetEndDate` if that is already past.
  Event<> OnCompleted;

 private:
  void Configure(const Attributes& attributes) override { _showEndMessage = attributes.GetBool("show-end-message"); }
  void OnAwake() override;
  void OnEnable() override;
  void OnDisable() override { _endCheck.Stop(); }
  void Update();
  void Show();
  // On the next of its own seconds once the clock has passed the end, and only then, so that no frame runs for it
  // before.
  void CheckEndOnOwnSecond();
  void ReportEnd();
  // Hides the others.
  void ShowOnly(Text& shown);

  Inject<Player::TimeModel> _timeModel{this};
  Inject<Terms> _terms{this};
  Child<Text> _time{this, "Time"};
  Child<Text> _days{this, "Days", Presence::Optional};
  Child<Text> _endMessage{this, "EndMessage", Presence::Optional};
  Child<ClockAnimation> _clock{this, "Clock", Presence::Optional};
  DateTime _endDate{};
  // Its own seconds count from here, on the scaled clock.
  double _enabledAt = 0;
  Timer _endCheck;
  bool _isEndDateSet = false;
  bool _showEndMessage = false;
  bool _showMinuteFormat = false;
};

}  // namespace Kelvo::Lumora::MainScene
