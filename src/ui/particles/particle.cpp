/*
 * Registers the particle views for use in templates, and varies or steadies their motion while
 * they fly.
 */
#include "ui/particles/particle.h"

#include "engine/runtime/random.h"
#include "engine/scene/templates.h"

namespace Kelvo::Lumora::Ui {
namespace {

const ViewRegistration<SpriteParticle, ParticleWithShadow, AnimationRandomizer, RotationFreezeHelper> Registration;

}  // namespace

void AnimationRandomizer::Configure(const Attributes& attributes) {
  _stateName = attributes.GetText("state");
  _animators = GetNode().FindAll<Animator>(true);
}

void AnimationRandomizer::OnEnable() {
  // Drawn once per enabling, so the animators of one particle stay in step with each other.
  const float fraction = GetRandom().Value();
  for (const Ref<Animator>& animator : _animators) animator->PlayFrom(_stateName, fraction);
}

// Local minus world rotation leaves the parent's turn negated: 10 under a parent at 30 becomes
// -30.
void RotationFreezeHelper::OnLateUpdate() { GetNode().SetRotation(GetNode().Rotation() - GetNode().WorldRotation()); }

}  // namespace Kelvo::Lumora::Ui
