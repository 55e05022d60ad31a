#pragma once

namespace Kelvo::Lumora::Game {

// The level's buttons as a whole, which a tutorial lifts over its dim.
class IGameCanvasView {
 public:
  virtual ~IGameCanvasView() = default;

  virtual void OnExit() = 0;
  virtual void SetSortingOrder(int sortingOrder) = 0;
  virtual void ResetSortingOrder() = 0;
};

}  // namespace Kelvo::Lumora::Game
