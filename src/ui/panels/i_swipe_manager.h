#pragma once

#include "engine/core.h"

namespace Kelvo::Lumora::Ui {

// The way that the finger went. The value is the step along the strip.
enum class GestureDirection { Right = -1, Left = 1 };

enum class SwipeSensitivity { Normal, High };

// Touches anywhere on the screen, for the panel strip and for "tap to continue" prompts.
struct ISwipeManager {
  virtual ~ISwipeManager() = default;

  virtual void SetSensitivity(SwipeSensitivity value) = 0;
  // While input is off no event is raised.
  virtual void EnableInput(bool isEnabled) = 0;

  Event<> OnTouchDown;
  Event<> OnTouchUp;
  Event<Vec2> OnTap;

  // These are not raised for a touch that began on a `SwipeBlocker`.
  Event<> OnSwipeBegin;
  // The former position of the pointer minus its present one.
  Event<Vec2> OnSwipe;
  // A touch ends with one of these two.
  Event<> OnSwipeComplete;
  Event<GestureDirection> OnHorizontalGesture;
};

}  // namespace Kelvo::Lumora::Ui
