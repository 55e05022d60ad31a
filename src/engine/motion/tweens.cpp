/*
 * Turns requests such as a move, a fade or a shake into timelines, mostly with a getter, a setter
 * and an end value, and hands them to the process's `Tweener`. What changes a node goes through
 * `StartOnNode`, which marks the timeline as changing its host; `Kill` and `IsTweening` rely on
 * that mark. Shakes and paths run a plain progress from 0 to 1 and work out the position from it.
 * Many closures hold bare references to their targets, so they must not run once the owner is
 * gone.
 */
#include "engine/motion/tweens.h"

#include <cmath>

#include "engine/graphics/image.h"
#include "engine/motion/animator.h"
#include "engine/motion/sequence_timeline.h"
#include "engine/motion/tweener.h"
#include "engine/motion/value_timeline.h"
#include "engine/runtime/random.h"

namespace Kelvo::Engine::Tweens {
namespace {

using Getter = ValueTimeline::Getter;
using Setter = ValueTimeline::Setter;

// Used as an index into a `Vec2`, so X must stay 0 and Y 1.
enum Axis { X, Y };
// How many components of a `TweenValue` count, which a speed-based tween needs to measure its
// distance.
enum Dimensions { Number = 1, Vector = 2, Colour = 4 };

// A getter and its setter, so that `TweenVector` and `TweenAxis` serve positions, scale and size
// alike.
struct VectorProperty {
  Vec2 (Node::*get)() const;
  void (Node::*set)(Vec2);
};

// Running tweens keep references to these constants. A `VectorProperty` made inside a function
// would be gone before the first frame reads it.
constexpr VectorProperty WorldPosition{&Node::WorldPosition, &Node::SetWorldPosition};
constexpr VectorProperty LocalPosition{&Node::LocalPosition, &Node::SetLocalPosition};
constexpr VectorProperty AnchoredPosition{&Node::AnchoredPosition, &Node::SetAnchoredPosition};
constexpr VectorProperty NodeScale{&Node::Scale, &Node::SetScale};
constexpr VectorProperty NodeSize{&Node::Size, &Node::SetSize};

// When the process scope has closed or the owner is no longer alive, the timeline is dropped
// unstarted and the empty handle makes all further calls on it harmless.
Tween Start(Object& owner, std::shared_ptr<Timeline> timeline) {
  Tweener* tweener = Tweener::Of(owner);
  return tweener && owner.IsAlive() ? tweener->Start(std::move(timeline)) : Tween();
}

// The getter and the setter run only while the owner lives, and with it its node.
Tween StartValue(Object& owner, Getter get, Setter set, TweenValue end, Dimensions dimensions, float duration) {
  return Start(owner,
               std::make_shared<ValueTimeline>(&owner, std::move(get), std::move(set), end, dimensions, duration));
}

// The mark lets `StartedOn` match the tween by its node even when a component owns it: after a
// move started through a component, `Kill` on the node stops it too.
Tween StartOnNode(Object& owner, Getter get, Setter set, TweenValue end, Dimensions dimensions, float duration) {
  auto timeline = std::make_shared<ValueTimeline>(&owner, std::move(get), std::move(set), end, dimensions, duration);
  timeline->changesHost = true;
  return Start(owner, std::move(timeline));
}

// Throws at the call that starts the tween, so the closures can use the node without checking for
// it in each frame.
Node& RequireNode(NodeTarget target) {
  Node* node = NodeOf(&*target);
  if (!node) throw std::logic_error("The target of this tween must be a node or a component.");
  return *node;
}

Tween TweenVector(NodeTarget target, const VectorProperty& property, Vec2 end, float duration) {
  Node& node = RequireNode(target);
  return StartOnNode(
      *target, [&] { return (node.*property.get)(); }, [&](TweenValue value) { (node.*property.set)(value.AsVec2()); },
      end, Vector, duration);
}

// Reads the whole vector anew at each step and replaces one component, so an X and a Y tween can
// run on the same node together without undoing each other.
Tween TweenAxis(NodeTarget target, const VectorProperty& property, Axis axis, float end, float duration) {
  Node& node = RequireNode(target);
  const auto set = [&, axis](TweenValue value) {
    Vec2 vector = (node.*property.get)();
    vector[axis] = value.AsFloat();
    (node.*property.set)(vector);
  };
  return StartOnNode(*target, [&, axis] { return (node.*property.get)()[axis]; }, set, end, Number, duration);
}

template <class T>
Tween TweenColor(T& target, Color end, float duration) {
  return StartValue(
      target, [&] { return target.GetColor(); }, [&](TweenValue value) { target.SetColor(value.AsColor()); }, end,
      Colour, duration);
}

// Hands `show` the progress from 0 to 1, after `begin` has taken note of how things stand.
Tween TweenProgress(NodeTarget target, std::function<void()> begin, std::function<void(float)> show, float duration) {
  // The getter doubles as a hook: `ValueTimeline::Begin` asks it for the start value once any
  // delay is over, and that is when `begin` should look at the node.
  const auto get = [begin = std::move(begin)] {
    begin();
    return 0.f;
  };
  return StartOnNode(*target, get, [show](TweenValue value) { show(value.AsFloat()); }, 1.f, Number, duration);
}

Tween TweenPath(NodeTarget target, const VectorProperty& property, std::vector<Vec2> waypoints, PathType type,
                float duration) {
  Node& node = RequireNode(target);
  // Built at once as well, so that bad waypoints are refused here.
  const auto path = std::make_shared<Path>((node.*property.get)(), waypoints, type);
  // Both closures share `path`: the first rebuilds it from where the node stands when the tween
  // begins, the second reads it in each frame.
  return TweenProgress(
      target, [&, path, waypoints, type] { *path = Path((node.*property.get)(), waypoints, type); },
      [&, path](float progress) { (node.*property.set)(path->PointAt(progress)); }, duration);
}

// The offset at each progress: straight swings between points on roughly opposite sides, from rest to rest.
std::function<Vec2(float)> DrawShake(Random& random, float duration, const ShakeOptions& options) {
  // With vibrato 10 over 0.5 seconds there are 5 swings between 6 points. Fewer than 2 swings
  // would leave only the two resting ends, and nothing would move.
  const int swings = std::max(2, static_cast<int>(static_cast<float>(options.vibrato) * duration));
  std::vector<Vec2> points(swings + 1, Vec2(0, 0));
  float degrees = random.Range(0.f, 360.f);
  // The first and last points stay at zero, which brings the shake back to rest. With strength 10
  // and 5 swings, the fading points lie at distances 10, 8, 6 and 4.
  for (int swing = 1; swing < swings; ++swing) {
    const float fading = options.fadesOut ? static_cast<float>(swing - 1) / static_cast<float>(swings) : 0;
    points[swing] = Vec2(std::cos(Radians(degrees)), std::sin(Radians(degrees))) * options.strength * (1 - fading);
    degrees += 180 + random.Range(-options.randomness, options.randomness);
  }
  return [points = std::move(points), swings](float progress) {
    const float position = std::clamp(progress, 0.f, 1.f) * static_cast<float>(swings);
    // At progress 1 the position equals `swings`; the cap keeps `swing + 1` inside the list and
    // the blend then lands on the last point. With 5 swings, progress 0.5 lies halfway between
    // points 2 and 3.
    const int swing = std::min(static_cast<int>(position), swings - 1);
    return Lerp(points[swing], points[swing + 1], position - static_cast<float>(swing));
  };
}

// Holds a reference to the target, as `WithId` does to the id, so the filter must be used up
// within the call that made it.
Timeline::Filter StartedOn(Object& target) {
  return
      [&target](const Timeline& line) { return line.Owner() == &target || (line.changesHost && line.host == &target); };
}

// A number and a string are different alternatives of the variant, so the id 1 never matches the
// id "1".
Timeline::Filter WithId(const TweenId& id) {
  return [&id](const Timeline& line) { return line.settings.id == id; };
}

void KillMatching(const Object& context, const Timeline::Filter& matches, bool complete) {
  if (Tweener* tweener = Tweener::Of(context)) tweener->Kill(matches, complete);
}

bool AnyMatches(const Object& context, const Timeline::Filter& matches) {
  const Tweener* tweener = Tweener::Of(context);
  return tweener && tweener->Any(matches);
}

}  // namespace

Tween Move(NodeTarget node, Vec2 worldPosition, float duration) {
  return TweenVector(node, WorldPosition, worldPosition, duration);
}
Tween MoveX(NodeTarget node, float worldX, float duration) {
  return TweenAxis(node, WorldPosition, X, worldX, duration);
}
Tween MoveY(NodeTarget node, float worldY, float duration) {
  return TweenAxis(node, WorldPosition, Y, worldY, duration);
}

Tween LocalMove(NodeTarget node, Vec2 position, float duration) {
  return TweenVector(node, LocalPosition, position, duration);
}
Tween LocalMoveX(NodeTarget node, float x, float duration) { return TweenAxis(node, LocalPosition, X, x, duration); }
Tween LocalMoveY(NodeTarget node, float y, float duration) { return TweenAxis(node, LocalPosition, Y, y, duration); }

Tween AnchoredMove(NodeTarget node, Vec2 position, float duration) {
  return TweenVector(node, AnchoredPosition, position, duration);
}
Tween AnchoredMoveX(NodeTarget node, float x, float duration) {
  return TweenAxis(node, AnchoredPosition, X, x, duration);
}
Tween AnchoredMoveY(NodeTarget node, float y, float duration) {
  return TweenAxis(node, AnchoredPosition, Y, y, duration);
}

// A single number fills both components, so 2 scales to (2, 2).
Tween Scale(NodeTarget node, TweenValue scale, float duration) {
  return TweenVector(node, NodeScale, scale.AsVec2(), duration);
}
Tween ScaleX(NodeTarget node, float scale, float duration) { return TweenAxis(node, NodeScale, X, scale, duration); }
Tween ScaleY(NodeTarget node, float scale, float duration) { return TweenAxis(node, NodeScale, Y, scale, duration); }

Tween Resize(NodeTarget node, Vec2 size, float duration) { return TweenVector(node, NodeSize, size, duration); }

// Blends plain degrees and seeks no shorter way round: from 350 to 10 it turns back through 340.
Tween Rotate(NodeTarget node, float degrees, float duration) {
  Node& turned = RequireNode(node);
  return StartOnNode(
      *node, [&] { return turned.Rotation(); }, [&](TweenValue value) { turned.SetRotation(value.AsFloat()); }, degrees,
      Number, duration);
}

Tween Fade(NodeTarget target, float alpha, float duration) {
  const auto fade = [&](auto& faded, auto start) {
    return start(
        *target, [&faded] { return faded.Alpha(); }, [&faded](TweenValue value) { faded.SetAlpha(value.AsFloat()); },
        alpha, Number, duration);
  };
  auto* graphic = dynamic_cast<Graphic*>(&*target);
  // The graphic is tried first, as it is faded by its own alpha. That changes the component and
  // not the node, so it goes without the mark of `StartOnNode`, and `Kill` on the node leaves it
  // running.
  return graphic ? fade(*graphic, StartValue) : fade(RequireNode(target), StartOnNode);
}

Tween Tint(TweenTarget<Graphic> graphic, Color color, float duration) { return TweenColor(*graphic, color, duration); }
Tween Tint(TweenTarget<Animator> animator, Color color, float duration) {
  return TweenColor(*animator, color, duration);
}

Tween Fill(TweenTarget<Image> image, float fill, float duration) {
  return StartValue(
      *image, [image] { return image->Fill(); }, [image](TweenValue value) { image->SetFill(value.AsFloat()); }, fill,
      Number, duration);
}

Tween MoveAlong(NodeTarget node, std::vector<Vec2> waypoints, float duration, PathType type) {
  return TweenPath(node, WorldPosition, std::move(waypoints), type, duration);
}

Tween LocalMoveAlong(NodeTarget node, std::vector<Vec2> waypoints, float duration, PathType type) {
  return TweenPath(node, LocalPosition, std::move(waypoints), type, duration);
}

Tween ShakePosition(NodeTarget node, float duration, ShakeOptions options) {
  Node& shaken = RequireNode(node);
  // Shared, because `begin` writes the resting place and `show` reads it from a closure of its
  // own. Each frame sets rest plus offset, so offsets never add up, but other changes to the
  // anchored position are overwritten meanwhile.
  const auto rest = std::make_shared<Vec2>();
  const auto offsetAt = DrawShake(options.random ? *options.random : shaken.GetRandom(), duration, options);
  const auto begin = [&shaken, rest] { *rest = shaken.AnchoredPosition(); };
  const auto show = [&shaken, rest, offsetAt](float progress) {
    shaken.SetAnchoredPosition(*rest + offsetAt(progress));
  };
  // The default ease would crowd the swings unevenly; linear progress gives each the same time.
  return TweenProgress(node, begin, show, duration).SetEase(Ease::Linear);
}

// Needs no node: the offset goes to `setOffset`, and the owner gives the tween its lifetime and,
// without `options.random`, its random numbers.
Tween Shake(Owner owner, float duration, ShakeOptions options, std::function<void(Vec2)> setOffset) {
  const auto offsetAt = DrawShake(options.random ? *options.random : owner->GetRandom(), duration, options);
  return Value(owner, 0.f, 1.f, duration, [=](float progress) { setOffset(offsetAt(progress)); }).SetEase(Ease::Linear);
}

// The getter returns `from`, so nothing is read from the owner, which only bounds how long the
// tween lives.
Tween Value(Owner owner, float from, float to, float duration, std::function<void(float)> set) {
  return StartValue(
      *owner, [from] { return from; }, [set](TweenValue value) { set(value.AsFloat()); }, to, Number, duration);
}

Tween Value(Owner owner, Vec2 from, Vec2 to, float duration, std::function<void(Vec2)> set) {
  return StartValue(
      *owner, [from] { return from; }, [set](TweenValue value) { set(value.AsVec2()); }, to, Vector, duration);
}

Tween Value(Owner owner, Color from, Color to, float duration, std::function<void(Color)> set) {
  return StartValue(
      *owner, [from] { return from; }, [set](TweenValue value) { set(value.AsColor()); }, to, Colour, duration);
}

Tween Count(Owner owner, int64_t from, int64_t to, float duration, std::function<void(int64_t)> set) {
  // Runs on progress because a float cannot hold large whole numbers. From 100 to 200, progress
  // 0.25 gives 125. At 1 it hands over `to` itself, since the sum by way of double could miss it.
  return Value(owner, 0.f, 1.f, duration, [=](float progress) {
    set(progress == 1 ? to : from + std::llround((static_cast<double>(to) - static_cast<double>(from)) * progress));
  });
}

Tween Sequence(Owner owner) { return Start(*owner, std::make_shared<SequenceTimeline>(&*owner)); }

Tween DelayedCall(Owner owner, float seconds, std::function<void()> callback) {
  // The wait is the timeline's length and not a delay, so every loop waits the full time again.
  auto timeline = std::make_shared<Timeline>(&*owner, seconds);
  // As a loop's callback it repeats with `SetLoops`, and leaves `OnComplete` free.
  timeline->callbacks.loop = std::move(callback);
  return Start(*owner, std::move(timeline));
}

void Kill(Owner target, bool complete) { KillMatching(*target, StartedOn(*target), complete); }
bool IsTweening(Owner target) { return AnyMatches(*target, StartedOn(*target)); }

void KillById(const Object& context, const TweenId& id, bool complete) { KillMatching(context, WithId(id), complete); }

}  // namespace Kelvo::Engine::Tweens
