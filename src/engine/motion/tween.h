#pragma once

#include <cstdint>
#include <functional>
#include <glm/vec4.hpp>
#include <memory>
#include <string>
#include <variant>

#include "engine/motion/curve.h"
#include "engine/runtime/geometry.h"
#include "engine/runtime/task.h"

namespace Kelvo::Engine {

class SequenceTimeline;
class Timeline;

// A name that several tweens may share, for `Tweens::Kill`.
using TweenId = std::variant<int64_t, std::string>;

inline constexpr int LoopForever = -1;

enum class LoopType {
  Restart,
  // Every second loop runs backwards.
  Yoyo,
  // Each loop goes on from where the last one ended.
  Incremental,
};

// Whatever can be tweened. One number stands for all components, as in a uniform scale.
struct TweenValue {
  TweenValue(float number) : components(number) {}
  TweenValue(Vec2 vector) : components(vector.x, vector.y, 0, 0) {}
  TweenValue(const Color& color) : components(color.r, color.g, color.b, color.a) {}
  explicit TweenValue(glm::vec4 all) : components(all) {}

  float AsFloat() const { return components.x; }
  Vec2 AsVec2() const { return {components.x, components.y}; }
  Color AsColor() const { return {components.x, components.y, components.z, components.w}; }

  glm::vec4 components;
};

// A handle on a tween or a sequence that `Tweens` has started. Dropping it stops nothing. When it is empty or its tween
// has ended, every call is harmless and awaiting it goes straight on.
class Tween {
 public:
  Tween() = default;
  explicit Tween(std::weak_ptr<Timeline> timeline) : _timeline(std::move(timeline)) {}

  // Settings, for the frame in which the tween is made and before it is put into a sequence.
  // Unless set, the ease is `DefaultEase` for a tween and linear for a sequence.
  Tween SetEase(Ease ease, float overshoot = DefaultOvershoot) const;
  // The curve's whole length is spread over the tween's.
  Tween SetEase(Curve curve) const;
  // Comes before the first loop only.
  Tween SetDelay(float seconds) const;
  Tween SetLoops(int count, LoopType type = LoopType::Restart) const;
  Tween SetId(TweenId id) const;
  Tween SetUnscaled(bool isUnscaled = true) const;
  // May be changed while the tween runs.
  Tween SetTimeScale(float scale) const;
  // The end value counts from the start value.
  Tween SetRelative() const;
  // The duration that was given is a speed: the change of value in a second.
  Tween SetSpeedBased() const;
  // Applies `start` at once, even under a delay. Without it the start value is read when the delay is over.
  Tween From(TweenValue start) const;

  // Callbacks run only while the tween's owner lives, so they may capture it as `this`. Each replaces the former one.
  Tween OnStart(std::function<void()> callback) const;
  Tween OnUpdate(std::function<void()> callback) const;
  // After every loop, the last included.
  Tween OnComplete(std::function<void()> callback) const;
  // When the tween is killed, and also after `OnComplete`.
  Tween OnKill(std::function<void()> callback) const;

  // For sequences, which take their steps over. A step's own delay adds to its place.
  Tween Append(const Tween& step) const;
  // Starts together with what was last appended.
  Tween Join(const Tween& step) const;
  Tween Insert(float time, const Tween& step) const;
  Tween AppendInterval(float seconds) const;
  Tween AppendCallback(std::function<void()> callback) const;
  Tween InsertCallback(float time, std::function<void()> callback) const;

  // Stops where it is, or with `complete` jumps to the end and runs the callbacks on the way before it returns.
  void Kill(bool complete = false) const;
  void Complete() const { Kill(true); }
  Tween Pause() const;
  Tween Play() const;

  // Neither completed nor killed.
  bool IsActive() const;
  // Active and not paused, though maybe still in its delay.
  bool IsPlaying() const;
  // Of all loops, without the delay.
  float Duration() const;

  // Ends when the tween completes or is killed, after its callbacks.
  Task<> AsTask() const;
  operator Task<>() const { return AsTask(); }
  auto operator co_await() const { return AsTask().operator co_await(); }

 private:
  std::shared_ptr<Timeline> Lock() const;
  template <class Kind, class Change>
  Tween Edit(Change change) const;

  std::weak_ptr<Timeline> _timeline;
};

}  // namespace Kelvo::Engine
