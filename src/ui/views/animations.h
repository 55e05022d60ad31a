// The small animations with which views come and go. Each acts on its own node, and reads the attributes
// <prefix>-duration and <prefix>-ease, so that several can share a node: with="ScaleIn FadeOut"
// fade-out-duration="0.1".
#pragma once

#include <string>

#include "engine/motion/tween.h"
#include "engine/scene/component.h"

namespace Kelvo::Lumora::Ui {

class AbstractAnimation : public Component {
 public:
  // Ends when the animation does, or is killed.
  virtual Task<> Play() = 0;
  virtual void Kill(bool complete = false) { _tween.Kill(complete); }
  float Duration() const { return _duration; }

 protected:
  AbstractAnimation() = default;
  AbstractAnimation(const char* attributePrefix, Ease ease) : _ease(ease), _attributePrefix(attributePrefix) {}

  void Configure(const Attributes& attributes) override;

  Tween _tween;
  float _duration = 0.5f;
  Ease _ease = Ease::Linear;

 private:
  std::string _attributePrefix;
};

// These two let a view find the right one of the animations on a node.
class ShowAnimation : public AbstractAnimation {
  using AbstractAnimation::AbstractAnimation;
};
class HideAnimation : public AbstractAnimation {
  using AbstractAnimation::AbstractAnimation;
};

class FadeIn final : public ShowAnimation {
 public:
  FadeIn() : ShowAnimation("fade-in-", Ease::Linear) {}
  Task<> Play() override;
};

class FadeOut final : public HideAnimation {
 public:
  FadeOut() : HideAnimation("fade-out-", Ease::Linear) {}
  Task<> Play() override;
};

// Only one of these fades at a time: playing one completes any other. `Kill` does not stop it.
class FadeOutOverTime final : public HideAnimation {
 public:
  FadeOutOverTime() : HideAnimation("fade-out-", Ease::Linear) {}
  Task<> Play() override;
};

// Further attribute: scale-in-from.
class ScaleIn final : public ShowAnimation {
 public:
  ScaleIn() : ShowAnimation("scale-in-", Ease::OutElastic) {}
  // Also undoes an earlier fade.
  Task<> Play() override;
  void PlaySilent();

 private:
  void Configure(const Attributes& attributes) override;

  float _initialScale = 0.96f;
};

class ScaleOut final : public HideAnimation {
 public:
  ScaleOut() : HideAnimation("scale-out-", Ease::OutElastic) {}
  Task<> Play() override;
};

}  // namespace Kelvo::Lumora::Ui
