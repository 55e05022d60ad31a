#pragma once

#include <string>

#include "engine/motion/animator.h"

namespace Kelvo::Lumora::MainScene {

// Makes the animator of its node rest between the loops of its clips, so that an icon stirs now and then.
//
// Attribute: loop-interval (seconds).
class AnimatorLooper final : public Component {
 public:
  void StartLoop(int interval);
  void Pause();

 private:
  void Configure(const Attributes& attributes) override { _interval = attributes.GetInt("loop-interval", _interval); }
  void OnAwake() override;

  Child<Animator> _animator{this};
  int _interval = 5;
  Timer _rest;
};

// The same for one clip, of an animator that its owner also uses for others.
class IconSkeletonLooper final : public Object {
 public:
  // What `Switched` carries during a rest.
  static constexpr std::string_view Empty = "<empty>";

  void StartAnimation(Animator& animator, std::string clipName, int interval);
  // A clip that is playing runs out.
  void StopAnimation();

  // With the clip's name, from its second play on.
  Event<std::string> Switched;

 private:
  void OnClipCompleted(const std::string& clip);

  Weak<Animator> _animator;
  std::string _clipName;
  int _interval = 5;
  Timer _rest;
};

}  // namespace Kelvo::Lumora::MainScene
