#pragma once

namespace Kelvo::Engine {
class Node;
}

namespace Kelvo::Lumora::Town {

// The build view's buttons, one at each item, as a tutorial that lights them up sees them.
class ITownItemCanvasView {
 public:
  virtual ~ITownItemCanvasView() = default;

  // The parent of every item's upgrade button.
  virtual Engine::Node& UpgradeButtonsParent() const = 0;
};

}  // namespace Kelvo::Lumora::Town
