#include "engine/motion/motion.h"

#include "engine/motion/animator.h"
#include "engine/motion/clip_set.h"
#include "engine/motion/particle_emitter.h"
#include "engine/motion/tweener.h"
#include "engine/runtime/scope.h"
#include "engine/scene/templates.h"

namespace Kelvo::Engine {

// Only the two services are bound in the given scope; the three component types are registered by
// calls that take no scope.
void InstallMotion(Scope& process) {
  process.Bind<Tweener>();
  process.Bind<ClipLibrary>();
  Templates::Register<Animator>();
  Templates::Register<AnimatorClips>();
  Templates::Register<ParticleEmitter>();
}

}  // namespace Kelvo::Engine
