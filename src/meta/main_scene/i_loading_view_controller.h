#pragma once

namespace Kelvo::Lumora::MainScene {

// Blocks the screen at once, and dims it behind a spinner if the wait goes on. Calls are not counted.
class ILoadingViewController {
 public:
  virtual ~ILoadingViewController() = default;

  virtual void Show() = 0;
  virtual void Hide() = 0;
};

}  // namespace Kelvo::Lumora::MainScene
