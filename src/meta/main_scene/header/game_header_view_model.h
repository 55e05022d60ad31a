#pragma once

#include <cstdint>

#include "engine/core.h"

namespace Kelvo::Lumora::MainScene {

// The amount that one counter of the header shows, or is counting towards.
class HeaderCounter {
 public:
  int64_t Value() const { return _value; }
  // The amount that it holds already changes nothing.
  void Set(int64_t value) {
    if (std::exchange(_value, value) != value) Updated.Raise(value);
  }
  // The same, at once or counting. Without a change the task is that of the change before.
  Task<> Show(int64_t value, bool isAnimated) {
    animate = isAnimated;
    Set(value);
    return animTask;
  }
  Task<> Add(int64_t amount, bool isAnimated) { return Show(_value + amount, isAnimated); }

  // Whether the next change is counted visibly.
  bool animate = false;
  // Ends when the last change has been shown.
  Task<> animTask;
  Event<int64_t> Updated;

 private:
  int64_t _value = -1;
};

// What lies between the header's controller and its views.
class GameHeaderViewModel final : public Object {
 public:
  HeaderCounter hammer;
  HeaderCounter life;
  HeaderCounter coin;
  HeaderCounter star;
  // Seconds until the next life; -1 while none is being refilled.
  HeaderCounter lifeCountdown;
};

}  // namespace Kelvo::Lumora::MainScene
