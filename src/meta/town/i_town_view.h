#pragma once

#include <vector>

#include "engine/core.h"

namespace Kelvo::Engine {
class Node;
}

namespace Kelvo::Lumora::Town {

class TownItemView;
struct TownItemModel;

// One town's scenery with its buildings.
class ITownView {
 public:
  virtual ~ITownView() = default;

  virtual void SetData(const std::vector<TownItemModel>& data) = 0;
  virtual void DestroySelf() = 0;
  virtual std::vector<Ref<Node>> BuildButtonTransforms() const = 0;
  virtual TownItemView& ItemAtIndex(int index) const = 0;
  // Where the upgrade button of the item `index` stands.
  virtual Vec2 UpgradeButtonPosition(int index) const = 0;
  // The built items grow back after a level and collapse before one. Each ends with the first item's animation, or at
  // once in a town without any.
  virtual Task<> ShowItems() = 0;
  virtual Task<> HideItems() = 0;
};

}  // namespace Kelvo::Lumora::Town
