#pragma once

#include "engine/motion/timeline.h"

namespace Kelvo::Engine {

// Carries one value from its start to its end.
class ValueTimeline final : public Timeline {
 public:
  using Getter = std::function<TweenValue()>;
  using Setter = std::function<void(TweenValue)>;

  // `dimensions` is the number of components that count towards a distance.
  ValueTimeline(Weak<Object> owner, Getter get, Setter set, TweenValue end, int dimensions, float duration);

  void StartFrom(TweenValue start);
  void MakeRelative() { _isRelative = true; }
  void MakeSpeedBased();

 private:
  void Begin() override;
  void Pose(Moment moment) override;
  void FitDurationToSpeed(glm::vec4 start);

  Getter _get;
  Setter _set;
  std::optional<glm::vec4> _start;
  glm::vec4 _end;
  std::optional<float> _speed;
  int _dimensions;
  bool _isRelative = false;
};

}  // namespace Kelvo::Engine
