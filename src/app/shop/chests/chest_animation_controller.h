#pragma once

#include "app/shop/chests/chest_animation.h"

namespace Kelvo::Lumora::Shop {

// Loads the views of an opening when it is asked for, and drops them right after it.
class ChestAnimationController final : public Object, public IChestAnimationController {
 public:
  explicit ChestAnimationController(Ref<Node> layer) : _layer(std::move(layer)) {}

  Task<> Init(ChestAnimationData data) override;
  Task<> Play(ChestAnimationData data, int sortingGroup, bool setToModelValues) override;

 private:
  Task<> TryDownloadChestSkeleton(std::string key);

  Ref<Node> _layer;
  Ref<ChestAnimation> _animation;
};

}  // namespace Kelvo::Lumora::Shop
