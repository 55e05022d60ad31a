#pragma once

#include "app/shop/i_chest_animation_controller.h"
#include "engine/motion/animator.h"
#include "engine/view.h"

namespace Kelvo::Lumora::Shop {

// A chest that can open: the root of "DefaultChestAnimation", and of the templates that the server names.
//
// Attribute: lid-in-front (the lid covers the rewards as they come out).
class ChestSkeletonAnimation final : public Component {
 public:
  // Shows the chest shut and still.
  void Prepare(std::string_view skin);
  void Open(float speed) { _animator->SetSpeed(speed); }
  void Exit(float duration);

 private:
  void Configure(const Attributes& attributes) override { _hasLidInFront = attributes.GetBool("lid-in-front"); }

  Child<Animator> _animator{this, "Chest"};
  Child<Node> _lid{this, "Lid"};
  bool _hasLidInFront = false;
};

// Carries a chest along a curve to where it opens. Without a chest it does nothing.
class ChestSkeleton final : public Component {
 public:
  void SetChestSkeleton(Ref<ChestSkeletonAnimation> animation) { _current = std::move(animation); }
  bool HasAnimation() const { return bool(_current); }
  // Ends on landing, by when the chest has begun to open. `target` is on the screen.
  Task<> Show(ChestAnimationData data, Vec2 target);
  void Hide(float duration);

 private:
  Child<Image> _shadow{this, "Shadow"};
  Ref<ChestSkeletonAnimation> _current;
};

}  // namespace Kelvo::Lumora::Shop
