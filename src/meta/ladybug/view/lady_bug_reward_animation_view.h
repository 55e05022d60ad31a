#pragma once

#include "engine/motion/animator.h"
#include "engine/motion/tween.h"
#include "engine/view.h"

namespace Kelvo::Lumora::LadyBug {

class LadyBugProgressView;

// The town's jar from which the bugs caught in a won level fly into the bar, one after another along one of three
// curved paths, each making the bar's emblem pulse as it arrives.
class LadyBugRewardAnimationView final : public Component {
 public:
  static constexpr int MaxBugParticleCount = 10;
  static constexpr float JarFadeDuration = 0.3f;
  static constexpr float BugFlightDuration = 1;
  static constexpr float BugGap = 0.1f;

  // Ends just before the first bug arrives; the others are still on their way.
  Task<> PlayBugParticles(int count, Ref<LadyBugProgressView> bar);
  // Closes and fades the jar, once after the bugs have flown.
  Task<> HideJar(int bugCount);
  bool IsJarOut() const { return _isJarOut; }

 private:
  Task<> FlyBugs(int count, Ref<LadyBugProgressView> bar);

  Child<Node> _jarHolder{this, "JarHolder"};
  Child<Animator> _jar{this, "JarHolder/Jar"};
  Child<Text> _count{this, "JarHolder/Count"};
  Children<Node> _bugs{this, "Bugs"};
  Children<Node> _paths{this, "Paths"};
  bool _isJarOut = false;
};

}  // namespace Kelvo::Lumora::LadyBug
