#pragma once

#include "engine/graphics/image.h"
#include "engine/motion/animator.h"

namespace Kelvo::Lumora::Ui {

// One pooled picture of a reward in flight. Its tweens end when it returns to its pool.
class Particle : public Component {
 public:
  // Makes it whole for its next flight.
  virtual void Reset() {}
};

class SpriteParticle : public Particle {
 public:
  Image& SpriteRenderer() const { return *_sprite; }

 private:
  Child<Image> _sprite{this, "Sprite"};
};

class ParticleWithShadow : public SpriteParticle {
 public:
  Node& ShadowParent() const { return *_shadowParent; }

 private:
  Child<Node> _shadowParent{this, "Shadow"};
};

// Whenever it is enabled, starts the clip named by `state` on every animator at or below it at one random point, so
// that particles do not spin in step.
class AnimationRandomizer final : public Component {
 private:
  void Configure(const Attributes& attributes) override;
  void OnEnable() override;

  std::vector<Ref<Animator>> _animators;
  std::string _stateName;
};

// Keeps its node upright while the parent turns.
class RotationFreezeHelper final : public Component {
 private:
  void OnLateUpdate() override;
};

}  // namespace Kelvo::Lumora::Ui
