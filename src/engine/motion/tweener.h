#pragma once

#include <memory>
#include <vector>

#include "engine/core.h"
#include "engine/motion/timeline.h"

namespace Kelvo::Engine {

// The node that the object is or is on, if any.
Node* NodeOf(Object* object);

// The service of the process scope that runs every tween, in the order in which they were made, during the runtime's
// `Animating` phase. One that is made during that phase first moves in the next frame. Views use `Tweens`.
class Tweener final : public Object {
 public:
  // Empty once the process scope has closed.
  static Tweener* Of(const Object& object);

  Tweener();

  Tween Start(std::shared_ptr<Timeline> timeline);
  // Spares the tweens that the callbacks of the killed ones start.
  void Kill(const Timeline::Filter& matches, bool complete);
  bool Any(const Timeline::Filter& matches) const { return !Find(matches).empty(); }

 private:
  void Update();
  // Until the next frame that moves a tween: a tween waiting out its delay needs none before its delay ends.
  double SecondsUntilDue() const;
  std::vector<std::shared_ptr<Timeline>> Find(const Timeline::Filter& matches) const;

  std::vector<std::shared_ptr<Timeline>> _running;
  std::vector<std::shared_ptr<Timeline>> _retiring;
};

}  // namespace Kelvo::Engine
