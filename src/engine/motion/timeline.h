#pragma once

#include <functional>
#include <optional>

#include "engine/motion/tween.h"
#include "engine/runtime/object.h"

namespace Kelvo::Engine {

class Node;

// What stands behind a `Tween`: its clock, loops and callbacks. As it is, it only lets time pass.
// Any callback may kill it, so its state is tested again after each.
class Timeline {
 public:
  using Filter = std::function<bool(const Timeline&)>;

  struct Settings {
    Ease ease = Ease::Linear;
    float overshoot = DefaultOvershoot;
    Curve curve;
    float delay = 0;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    std::optional<TweenId> id;
    Clock clock = Clock::Scaled;
    float timeScale = 1;
    bool isPaused = false;
  };

  struct Callbacks {
    std::function<void()> start, update, loop, complete, kill;
  };

  Timeline(Weak<Object> owner, float duration) : _duration(std::max(duration, 0.f)), _owner(std::move(owner)) {}
  Timeline(const Timeline&) = delete;
  virtual ~Timeline() = default;

  // Lets a frame's time pass, and ends the timeline when it is through.
  void Advance(float seconds);
  void Kill(bool complete);
  // Appends this timeline if it matches, or else those of its steps that do.
  static void Collect(const std::shared_ptr<Timeline>& timeline, const Filter& matches,
                      std::vector<std::shared_ptr<Timeline>>& found);

  bool IsActive() const { return !_hasEnded; }
  // Whether a sequence drives it, rather than the tweener.
  bool IsStep() const { return _isStep; }
  const Weak<Object>& Owner() const { return _owner; }
  double TotalDuration() const;
  // Seconds of its own clock until it first moves, while it waits out its delay; none once it moves, or while it
  // stands paused or its owner has gone.
  std::optional<double> SecondsUntilBegun() const;
  Task<> Ended();

  Settings settings;
  Callbacks callbacks;
  // For comparing only: the node that the owner is or is on, and whether that node is what changes.
  const Node* host = nullptr;
  bool changesHost = false;

 protected:
  // A moment within one loop. `lap` counts the incremental loops that lie behind.
  struct Moment {
    float progress;
    int lap;
  };

  // Once, when the delay is first over.
  virtual void Begin() {}
  // Shows a moment that has been reached by playing forwards.
  virtual void Play(Moment moment) { Pose(moment); }
  // Shows any moment, with no callbacks.
  virtual void Pose(Moment) {}
  // Prepares to be played again.
  virtual void Rewind() {}
  virtual void End() {}
  virtual void CollectSteps(const Filter&, std::vector<std::shared_ptr<Timeline>>&) const {}

  float _duration;

 private:
  friend class SequenceTimeline;

  // Each takes the time since the delay, and the laps of the sequences around.
  void PlayTo(double time, int outerLap);
  void PoseAt(double time, int outerLap);
  void Restart();

  bool IsThrough(double time) const;
  int LoopAt(double time) const;
  bool IsBackwards(int loop) const { return settings.loopType == LoopType::Yoyo && loop % 2 == 1; }
  Moment MomentOf(int loop, double time, int outerLap) const;
  void PlayLoop(double time, int outerLap);
  void Call(const std::function<void()>& callback) const;

  Weak<Object> _owner;
  std::optional<Completion<>> _ended;
  double _elapsed = 0;
  int _loop = 0;
  bool _isStep = false;
  bool _hasBegun = false;
  bool _isThrough = false;
  bool _hasEnded = false;
};

}  // namespace Kelvo::Engine
