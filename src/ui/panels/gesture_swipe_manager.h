#pragma once

#include "engine/input/input.h"
#include "ui/panels/i_swipe_manager.h"

namespace Kelvo::Lumora::Ui {

// A touch that begins on a hit area on or below this node does not drag the strip.
class SwipeBlocker final : public Component {};

class GestureSwipeManager final : public Object, public ISwipeManager {
 public:
  GestureSwipeManager();

  void SetSensitivity(SwipeSensitivity value) override;
  void EnableInput(bool isEnabled) override { _isInputEnabled = isEnabled; }

 private:
  void OnDown(Vec2 position);
  void OnUp();
  void OnDragged(const Input::Drag& drag);
  void OnFlicked(const Input::Drag& drag);
  void Complete();
  bool IsSwiping() const { return _isInputEnabled && !_isBlocked; }

  Inject<Input> _input{this};
  float _minRequiredDistance = 0;
  float _swipeDistance = 0;
  bool _isInputEnabled = true;
  bool _isBlocked = false;
  bool _hasDragged = false;
};

}  // namespace Kelvo::Lumora::Ui
