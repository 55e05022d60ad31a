#pragma once

#include <memory>
#include <vector>

#include "engine/motion/timeline.h"

namespace Kelvo::Engine {

// Timelines placed at fixed times within another. A step that is killed leaves a gap; the rest goes on.
class SequenceTimeline final : public Timeline {
 public:
  explicit SequenceTimeline(Weak<Object> owner) : Timeline(std::move(owner), 0) {}

  // An empty step is ignored.
  void Append(std::shared_ptr<Timeline> step);
  void Join(std::shared_ptr<Timeline> step);
  void Insert(float time, std::shared_ptr<Timeline> step);
  void AppendInterval(float seconds);

  // A step without length that runs `callback`.
  std::shared_ptr<Timeline> MakeCall(std::function<void()> callback) const;

 private:
  struct Step {
    float start;
    std::shared_ptr<Timeline> line;
  };

  void Play(Moment moment) override;
  void Pose(Moment moment) override;
  void Rewind() override;
  void End() override;
  void CollectSteps(const Filter& matches, std::vector<std::shared_ptr<Timeline>>& found) const override;

  // In order of start, and of insertion among equals.
  std::vector<Step> _steps;
  float _lastAppendTime = 0;
};

}  // namespace Kelvo::Engine
