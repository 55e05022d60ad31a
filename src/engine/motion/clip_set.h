#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/sprite.h"
#include "engine/motion/curve.h"
#include "engine/motion/tween.h"
#include "engine/scene/component.h"

namespace Kelvo::Engine {

struct TrackProperty;

// One property of one node over time.
class Track {
 public:
  // What the property was before the track took it over.
  struct Rest {
    TweenValue value{0.f};
    Sprite sprite;
  };

  // Reads keys such as "0: 1; 0.2: 1.2 OutBack".
  Track(const Attributes& source, size_t nodeIndex, std::string_view property, std::string_view keys);
  static std::vector<std::string_view> PropertyNames();

  // In `ClipSet::nodePaths`.
  size_t NodeIndex() const { return _nodeIndex; }
  float EndTime() const { return _components.front().EndTime(); }
  // Whether the node has the graphic that the property belongs to.
  bool Fits(const Node& node) const;

  Rest Read(const Node& node) const;
  void Show(Node& node, float time, const Rest& rest) const;
  // Up to when the property keeps the value that it has at `time`, as `Curve::HeldUntil`.
  float HeldUntil(float time) const;
  void Restore(Node& node, const Rest& rest) const;

 private:
  TweenValue ParseValue(const Attributes& source, std::string_view text);

  size_t _nodeIndex;
  const TrackProperty* _property;
  std::vector<Curve> _components;
  std::vector<Sprite> _sprites;
};

struct Clip {
  struct Cue {
    float time;
    std::string name;
  };

  std::string name;
  float length = 0;
  // The poses a second that it was made at, shown as they fall due; none shows a pose in each frame.
  float rate = 0;
  bool loops = false;
  std::string next;
  std::vector<Track> tracks;
  // In order of time.
  std::vector<Cue> events;
};

// All that a template's element says about animation. The instances of a template share one.
struct ClipSet {
  struct Transition {
    std::string parameter;
    // For a bool; a trigger has none.
    std::optional<bool> value;
    // Empty for any clip.
    std::vector<std::string> from;
    std::string to;
  };

  explicit ClipSet(const Attributes& attributes);

  const Clip* FindClip(std::string_view name) const;

  std::vector<std::string> nodePaths;
  std::vector<Clip> clips;
  std::vector<Transition> transitions;
  std::map<std::string, std::vector<Track>, std::less<>> skins;
  // Plays when the animator is enabled.
  std::string entry;

 private:
  size_t IndexOfNode(const Attributes& element);
  void AddClip(const Attributes& element);
  void AddSkin(const Attributes& element);
  void AddTransition(const Attributes& element);
  void RequireClip(const Attributes& element, const std::string& name) const;
};

// Parses each element's clips once for as long as anything uses them.
class ClipLibrary final : public Object {
 public:
  std::shared_ptr<const ClipSet> Load(const Attributes& attributes);

 private:
  // By the element's identity, which no element read later has.
  std::map<uint64_t, std::weak_ptr<const ClipSet>> _sets;
};

}  // namespace Kelvo::Engine
