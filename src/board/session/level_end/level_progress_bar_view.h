#pragma once

#include "engine/motion/animator.h"
#include "engine/motion/tween.h"
#include "engine/view.h"
#include "ui/particles/hit_animation.h"

namespace Kelvo::Lumora::Game {

class LumoraParticleSystem;

// A bar with a count and an icon at its end. Its template is "LevelProgressBar".
//
// Attributes: fill-length (pixels), fill-complete (below 1, the bar stays that much short until its goal),
// bounce-on-fill.
class LevelProgressBarView final : public Component {
 public:
  // `max` must be above 0.
  void Init(int current, int max);
  void PrepareForReuse();
  void Show();
  void HideBar(float duration);
  void HideIcon() { _icon->SetActive(false); }

  // Moves from the value given to `Init`. Ends with the step, or when the next one replaces it.
  Task<> UpdateProgress(int delta, int current, int max);
  void SetFillAmount(float value);
  void SetFillLength(float length);
  void SetFillBg(const Sprite& sprite) { _fill->SetSprite(sprite); }

  void OnParticleHit();
  void CancelPendingHitAnimation();

 private:
  void Configure(const Attributes& attributes) override;
  float GetFillPercentage(int value) const;
  void SetText(int value, int max);
  void PlayIconBounceAnim();

  Child<Node> _mask{this, "FillMask"};
  Child<Image> _fill{this, "Fill"};
  Child<Text> _text{this, "Count"};
  Child<Node> _icon{this, "Goal"};
  Child<Ui::HitAnimation> _hitAnimation{this, "ParticleTarget"};

  float _fillLength = Units(4.2f);
  float _fillCompletePercentage = 1;
  bool _playsBounceOnFill = false;
  int _current = 0;
  int _max = 1;
  Tween _step;
};

// Moves its child "Bar" by throwing sparks at it from "ParticleSpawn".
class ProgressBarParticleAnimation final : public Component {
 public:
  LevelProgressBarView& ProgressBarView() const { return *_bar; }
  // Ends when the first spark lands and the bar starts to move.
  Task<> PlayProgressBarParticleAnim(int delta, int current, int max);

 private:
  Child<LevelProgressBarView> _bar{this, "Bar"};
  Child<Node> _spawn{this, "ParticleSpawn"};
  Child<Node> _target{this, "ParticleTarget"};
  Inject<LumoraParticleSystem> _particleSystem{this};
};

// What a full bar turns into: the clips "Enter" and "Exit" of the animator on its node.
class ProgressBarCompleteAnimation final : public Component {
 public:
  void PlayEnterAnimation();
  void PlayExitAnimation();

 private:
  Child<Animator> _animator{this};
};

}  // namespace Kelvo::Lumora::Game
