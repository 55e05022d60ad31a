#pragma once

namespace Kelvo::Lumora::LiveEvents {

// The ladder of rewards for watched ads.
class IVideoMeterController {
 public:
  virtual ~IVideoMeterController() = default;

  virtual void OnLevelCompleted() = 0;
};

}  // namespace Kelvo::Lumora::LiveEvents
