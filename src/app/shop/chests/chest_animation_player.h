#pragma once

#include "app/shop/chests/chest_animation.h"

namespace Kelvo::Lumora::Shop {

class IChestAnimationPlayer {
 public:
  virtual ~IChestAnimationPlayer() = default;

  virtual Task<> Init(ChestAnimationData data) = 0;
  virtual Task<> Play(ChestAnimationData data, int sortingGroup, bool setToModelValues) = 0;
  // Whoever flies the rewards once they are claimed.
  virtual void SetDelegate(Weak<IChestAnimationDelegate> delegate) = 0;
};

// Loads the views of an opening when it is asked for, and drops them right after it.
class ChestAnimationPlayer final : public Object, public IChestAnimationPlayer {
 public:
  explicit ChestAnimationPlayer(Ref<Node> layer) : _layer(std::move(layer)) {}

  Task<> Init(ChestAnimationData data) override;
  Task<> Play(ChestAnimationData data, int sortingGroup, bool setToModelValues) override;
  void SetDelegate(Weak<IChestAnimationDelegate> delegate) override { _delegate = std::move(delegate); }

 private:
  Task<> TryDownloadChestSkeleton(std::string key);

  Ref<Node> _layer;
  Ref<ChestAnimation> _animation;
  Weak<IChestAnimationDelegate> _delegate;
};

}  // namespace Kelvo::Lumora::Shop
