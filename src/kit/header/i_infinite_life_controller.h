#pragma once

namespace Kelvo::Lumora::MainScene {

class IInfiniteLifeController {
 public:
  virtual ~IInfiniteLifeController() = default;

  // Shows the timer of infinite lives in the header while a period is active, and otherwise hides it.
  virtual void UpdateHeader() = 0;
  virtual bool IsInfiniteLifeActive() const = 0;
};

}  // namespace Kelvo::Lumora::MainScene
