#pragma once

namespace Kelvo::Lumora::App {

// Whether the scenes are being replaced, by the start-up sequence or a soft restart.
class ISceneSwitchState {
 public:
  virtual ~ISceneSwitchState() = default;

  // True from the start of the start-up sequence, or of a soft restart, until the sequence has ended.
  virtual bool IsSwitchSceneInProgress() const = 0;
};

}  // namespace Kelvo::Lumora::App
