#pragma once

namespace Kelvo::Lumora::Game {

class ILevelBackgroundView {
 public:
  virtual ~ILevelBackgroundView() = default;

  // Shows or hides the whole background.
  virtual void SetStatus(bool status) = 0;
  // A plain colour over the town's picture, for recording videos.
  virtual void SetCGIBackgroundVisibility(bool isVisible) = 0;
};

}  // namespace Kelvo::Lumora::Game
