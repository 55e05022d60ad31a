#pragma once

#include "engine/core.h"

namespace Kelvo::Lumora::Services {
class IHaptic;
}

namespace Kelvo::Lumora::Game {

class GameInputController;

// Decides what the rules hear of the presses on a board's cells.
class IInputAdapter {
 public:
  // Stands for the cell when the pointer is lifted away from the one it pressed.
  static constexpr int NoCell = -1;

  virtual ~IInputAdapter() = default;
  virtual void OnPointerDown(int cellId) = 0;
  virtual void OnPointerUp(int cellId) = 0;
};

// Passes both on.
class MobileInputAdapter final : public Object, public IInputAdapter {
 public:
  void OnPointerDown(int cellId) override;
  void OnPointerUp(int cellId) override;

 private:
  Inject<GameInputController> _input{this};
};

// Makes a whole tap of the press alone.
class DesktopInputAdapter final : public Object, public IInputAdapter {
 public:
  void OnPointerDown(int cellId) override;
  void OnPointerUp(int /*cellId*/) override {}

 private:
  Inject<GameInputController> _input{this};
  Inject<Services::IHaptic> _haptic{this};
};

// For a board that is only watched.
class DummyInputAdapter final : public Object, public IInputAdapter {
 public:
  void OnPointerDown(int /*cellId*/) override {}
  void OnPointerUp(int /*cellId*/) override {}
};

}  // namespace Kelvo::Lumora::Game
