// Starts tweens; see docs/motion.md. Each runs by itself from the next `Animating` phase, also on an inactive node,
// and never replaces another. It is killed when its first argument is destroyed or returned to its pool.
#pragma once

#include <concepts>
#include <functional>
#include <vector>

#include "engine/motion/path.h"
#include "engine/motion/tween.h"
#include "engine/scene/component.h"

namespace Kelvo::Engine {

class Animator;
class Graphic;
class Image;

// An object, given as itself or by a pointer, `Ref` or `Child`.
template <class T>
class TweenTarget {
 public:
  template <std::derived_from<T> U>
  TweenTarget(U& object) : _object(&object) {}
  template <class Pointer>
    requires std::derived_from<std::remove_reference_t<decltype(*std::declval<const Pointer&>())>, T>
  TweenTarget(const Pointer& pointer) : _object(&*pointer) {}

  T& operator*() const { return *_object; }
  T* operator->() const { return _object; }

 private:
  T* _object;
};

struct ShakeOptions {
  // In pixels.
  float strength = 10;
  // Swings in a second.
  int vibrato = 10;
  // How many degrees each swing may stray from the opposite of the one before.
  float randomness = 90;
  bool fadesOut = true;
  // Where the swings are drawn from: the game's shared numbers unless a decoration that shakes now and then brings its
  // own, which leaves the game's draws alike however often it shakes.
  Random* random = nullptr;
};

namespace Tweens {

using Owner = TweenTarget<Object>;
// A node, or a component standing for its node.
using NodeTarget = TweenTarget<Object>;

Tween Move(NodeTarget node, Vec2 worldPosition, float duration);
Tween MoveX(NodeTarget node, float worldX, float duration);
Tween MoveY(NodeTarget node, float worldY, float duration);
Tween LocalMove(NodeTarget node, Vec2 position, float duration);
Tween LocalMoveX(NodeTarget node, float x, float duration);
Tween LocalMoveY(NodeTarget node, float y, float duration);
Tween AnchoredMove(NodeTarget node, Vec2 position, float duration);
Tween AnchoredMoveX(NodeTarget node, float x, float duration);
Tween AnchoredMoveY(NodeTarget node, float y, float duration);
// To a number or a `Vec2`.
Tween Scale(NodeTarget node, TweenValue scale, float duration);
Tween ScaleX(NodeTarget node, float scale, float duration);
Tween ScaleY(NodeTarget node, float scale, float duration);
// Turns through the whole difference, also beyond a full circle.
Tween Rotate(NodeTarget node, float degrees, float duration);
Tween Resize(NodeTarget node, Vec2 size, float duration);

// The alpha of a graphic's colour; for anything else, of the node with all below it.
Tween Fade(NodeTarget target, float alpha, float duration);
Tween Tint(TweenTarget<Graphic> graphic, Color color, float duration);
Tween Tint(TweenTarget<Animator> animator, Color color, float duration);
Tween Fill(TweenTarget<Image> image, float fill, float duration);

// From where the node is when the tween begins, at constant speed but for the ease.
Tween MoveAlong(NodeTarget node, std::vector<Vec2> waypoints, float duration, PathType type = PathType::CatmullRom);
Tween LocalMoveAlong(NodeTarget node, std::vector<Vec2> waypoints, float duration,
                     PathType type = PathType::CatmullRom);

// Each ends where it began.
Tween ShakePosition(NodeTarget node, float duration, ShakeOptions options = {});
Tween Shake(Owner owner, float duration, ShakeOptions options, std::function<void(Vec2)> setOffset);

Tween Value(Owner owner, float from, float to, float duration, std::function<void(float)> set);
Tween Value(Owner owner, Vec2 from, Vec2 to, float duration, std::function<void(Vec2)> set);
Tween Value(Owner owner, Color from, Color to, float duration, std::function<void(Color)> set);
// Whole numbers, exact at both ends however large.
Tween Count(Owner owner, int64_t from, int64_t to, float duration, std::function<void(int64_t)> set);

Tween Sequence(Owner owner);
// Unlike `Object::After`, it can be completed early, given an id and awaited, and it ends with a pooled view's use.
Tween DelayedCall(Owner owner, float seconds, std::function<void()> callback);

// The tweens that were started on `target`; for a node, also those that move it by way of one of its components.
void Kill(Owner target, bool complete = false);
bool IsTweening(Owner target);
// Ids are shared by the whole process; `context` is any object.
void KillById(const Object& context, const TweenId& id, bool complete = false);

}  // namespace Tweens
}  // namespace Kelvo::Engine
