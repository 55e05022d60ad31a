/*
 * Turns a template element into a ClipSet and gives its tracks the means to read, show and restore
 * node properties. A Track finds its property in a fixed table, parses its keys into one curve for
 * each component and later writes the evaluated values through the table's accessors. ClipSet
 * reads the clips first, since skins, transitions and follow-up clips build on them or refer to
 * them by name, and rejects names that lead nowhere. ClipLibrary hands out one constant set per
 * element, so playback can hold plain pointers to clips for as long as it holds the set.
 */
#include "engine/motion/clip_set.h"

#include <fmt/format.h>

#include <limits>

#include "engine/graphics/image.h"
#include "engine/scene/element.h"

namespace Kelvo::Engine {

struct TrackProperty {
  // A switch and a picture jump from key to key. An offset is a vector that counts from the value at rest.
  enum class Kind { Number, Vector, Offset, Color, Switch, Picture };

  std::string_view name;
  Kind kind;
  // Null for a picture, whose value is a Sprite and not a TweenValue. Read, Show and Restore
  // branch on that kind before they use get or set.
  TweenValue (*get)(const Node&) = nullptr;
  void (*set)(Node&, TweenValue) = nullptr;
  // Fits then asks for an Image. Without it, a colour asks for any Graphic and the other kinds
  // accept every node.
  bool needsImage = false;
};

namespace {

using Kind = TrackProperty::Kind;
using Value = TweenValue;

Value GetPosition(const Node& node) { return node.AnchoredPosition(); }
void SetPosition(Node& node, Value value) { node.SetAnchoredPosition(value.AsVec2()); }

// "at" and "offset" share their accessors and differ only in kind, which makes Show add the rest
// value for the latter. The setters of "x" and "y" keep the other coordinate as it is at that
// moment, so both can be animated on one node.
constexpr TrackProperty Properties[] = {
    {"at", Kind::Vector, GetPosition, SetPosition},
    {"offset", Kind::Offset, GetPosition, SetPosition},
    {"x", Kind::Number, [](const Node& node) -> Value { return node.AnchoredPosition().x; },
     [](Node& node, Value value) { node.SetAnchoredPosition({value.AsFloat(), node.AnchoredPosition().y}); }},
    {"y", Kind::Number, [](const Node& node) -> Value { return node.AnchoredPosition().y; },
     [](Node& node, Value value) { node.SetAnchoredPosition({node.AnchoredPosition().x, value.AsFloat()}); }},
    {"scale", Kind::Vector, [](const Node& node) -> Value { return node.Scale(); },
     [](Node& node, Value value) { node.SetScale(value.AsVec2()); }},
    {"rotation", Kind::Number, [](const Node& node) -> Value { return node.Rotation(); },
     [](Node& node, Value value) { node.SetRotation(value.AsFloat()); }},
    {"size", Kind::Vector, [](const Node& node) -> Value { return node.Size(); },
     [](Node& node, Value value) { node.SetSize(value.AsVec2()); }},
    {"alpha", Kind::Number, [](const Node& node) -> Value { return node.Alpha(); },
     [](Node& node, Value value) { node.SetAlpha(value.AsFloat()); }},
    {"active", Kind::Switch, [](const Node& node) -> Value { return node.IsActiveSelf() ? 1.f : 0.f; },
     [](Node& node, Value value) { node.SetActive(value.AsFloat() != 0); }},
    {"color", Kind::Color, [](const Node& node) -> Value { return node.Get<Graphic>().GetColor(); },
     [](Node& node, Value value) { node.Get<Graphic>().SetColor(value.AsColor()); }},
    {"fill", Kind::Number, [](const Node& node) -> Value { return node.Get<Image>().Fill(); },
     [](Node& node, Value value) { node.Get<Image>().SetFill(value.AsFloat()); }, true},
    {.name = "sprite", .kind = Kind::Picture, .needsImage = true},
};

// The number of curves a track needs. A switch is a single 0 or 1, and a picture a single index
// into the track's sprites.
int ComponentCount(Kind kind) {
  if (kind == Kind::Color) return 4;
  return kind == Kind::Vector || kind == Kind::Offset ? 2 : 1;
}

}  // namespace

Track::Track(const Attributes& source, size_t nodeIndex, std::string_view property, std::string_view keys)
    : _nodeIndex(nodeIndex), _property(std::ranges::find(Properties, property, &TrackProperty::name)) {
  // The lookup has already run in the initialiser list, so the end of the table has to be ruled
  // out before _property is used.
  if (_property == std::end(Properties)) source.Fail(fmt::format("\"{}\" is no property of a track", property));
  const bool jumps = _property->kind == Kind::Switch || _property->kind == Kind::Picture;

  std::vector<std::vector<Curve::Key>> components(ComponentCount(_property->kind));
  try {
    for (const KeyText& key : SplitKeys(keys)) {
      const glm::vec4 value = ParseValue(source, key.value).components;
      for (int index = 0; std::vector<Curve::Key> & component : components) {
        // Repeats the old value at the new key's time, which turns the slope into a step. "0:
        // true; 1: false" becomes 1 at 0, 1 at 1 and 0 at 1, so the switch stays on right up to 1
        // and is off from there.
        if (jumps && !component.empty()) component.push_back({key.time, component.back().value});
        component.push_back({key.time, value[index++], key.approach});
      }
    }
  } catch (const std::invalid_argument& error) {
    // The key parsers know nothing of the element, so their errors are passed on through it.
    source.Fail(error.what());
  }
  for (std::vector<Curve::Key>& component : components) _components.emplace_back(std::move(component));
}

std::vector<std::string_view> Track::PropertyNames() {
  std::vector<std::string_view> names;
  for (const TrackProperty& property : Properties) names.push_back(property.name);
  return names;
}

TweenValue Track::ParseValue(const Attributes& source, std::string_view text) {
  switch (_property->kind) {
    case Kind::Number:
      return ParseKeyNumber(text);
    case Kind::Color:
      return source.ParseColor(text);
    case Kind::Switch:
      if (text != "true" && text != "false") source.Fail(fmt::format("\"{}\" is neither true nor false", text));
      return text == "true" ? 1.f : 0.f;
    case Kind::Picture:
      // The sprite is stored and its index becomes the key's value, so the second picture key of a
      // track yields 1. Each key must therefore be parsed just once.
      _sprites.push_back(source.ParseSprite(text));
      return static_cast<float>(_sprites.size() - 1);
    case Kind::Vector:
    case Kind::Offset:
      break;
  }
  const std::vector<std::string> words = SplitWords(text);
  if (words.empty() || words.size() > 2) source.Fail(fmt::format("\"{}\" is not one or two numbers", text));
  // A single number serves both axes, as front and back are then the same word: "1.2" gives (1.2,
  // 1.2).
  return Vec2(ParseKeyNumber(words.front()), ParseKeyNumber(words.back()));
}

bool Track::Fits(const Node& node) const {
  if (_property->needsImage) return node.TryGet<Image>();
  return _property->kind != Kind::Color || node.TryGet<Graphic>();
}

Track::Rest Track::Read(const Node& node) const {
  if (node.IsDestroyed()) return {};
  if (_property->kind == Kind::Picture) return {.sprite = node.Get<Image>().GetSprite()};
  return {_property->get(node), {}};
}

// The curves are added to zero, or to the rest value for an offset: at rest (10, 5), an offset of
// (0, 3) shows (10, 8). Other kinds ignore the rest value.
void Track::Show(Node& node, float time, const Rest& rest) const {
  if (node.IsDestroyed()) return;
  glm::vec4 value = _property->kind == Kind::Offset ? rest.value.components : glm::vec4(0);
  for (int index = 0; const Curve& component : _components) value[index++] += component.Evaluate(time);

  if (_property->kind == Kind::Picture) {
    // The doubled keys keep the curve on whole indices, so the cast never meets a blend of two
    // pictures.
    node.Get<Image>().SetSprite(_sprites[static_cast<size_t>(value.x)]);
  } else {
    _property->set(node, TweenValue(value));
  }
}

// The earliest component decides, since a colour is already changing when only its alpha moves.
float Track::HeldUntil(float time) const {
  float held = std::numeric_limits<float>::infinity();
  for (const Curve& component : _components) held = std::min(held, component.HeldUntil(time));
  return held;
}

void Track::Restore(Node& node, const Rest& rest) const {
  if (node.IsDestroyed()) return;
  if (_property->kind == Kind::Picture) {
    node.Get<Image>().SetSprite(rest.sprite);
  } else {
    // The rest value is absolute for an offset too, so it is set as it is, without the curves.
    _property->set(node, rest.value);
  }
}

ClipSet::ClipSet(const Attributes& attributes) : entry(attributes.GetText("play")) {
  const std::vector<Attributes> clipElements = attributes.GetChildren("clip");
  for (const Attributes& element : clipElements) AddClip(element);
  // Checked in a second pass, because a clip may be followed by one that is written after it.
  for (const Attributes& element : clipElements) RequireClip(element, element.GetText("next"));
  for (const Attributes& element : attributes.GetChildren("skin")) AddSkin(element);
  for (const Attributes& element : attributes.GetChildren("transition")) AddTransition(element);
  RequireClip(attributes, entry);

  // Unless transitions say otherwise, a trigger plays the clip of its name.
  for (const Clip& clip : clips) {
    // With clips idle and hit and a transition on "hit", only idle gets one by default. The
    // defaults go to the end of the list, so the written transitions are tried first.
    if (std::ranges::find(transitions, clip.name, &Transition::parameter) != transitions.end()) continue;
    transitions.push_back({clip.name, std::nullopt, {}, clip.name});
  }
}

// The pointer goes into the clips vector and holds only once no more clips are added. An empty
// name finds nothing, as AddClip refuses such clips.
const Clip* ClipSet::FindClip(std::string_view name) const {
  const auto clip = std::ranges::find(clips, name, &Clip::name);
  return clip == clips.end() ? nullptr : &*clip;
}

// Tracks and skin parts with the same path share one entry, so an animator looks each node up
// once.
size_t ClipSet::IndexOfNode(const Attributes& element) {
  const std::string path = element.GetText("node");
  const size_t index = std::ranges::find(nodePaths, path) - nodePaths.begin();
  if (index == nodePaths.size()) nodePaths.push_back(path);
  return index;
}

void ClipSet::AddClip(const Attributes& element) {
  Clip clip;
  clip.name = element.GetText("name");
  if (clip.name.empty() || FindClip(clip.name)) element.Fail("a clip needs a name of its own");
  clip.loops = element.GetBool("loop");
  clip.next = element.GetText("next");
  clip.rate = element.GetFloat("rate", 0);
  if (clip.rate < 0) element.Fail("the rate is negative");

  for (const Attributes& track : element.GetChildren("track")) {
    clip.tracks.emplace_back(track, IndexOfNode(track), track.GetText("property"), track.GetText("keys"));
    // The length grows to the last key or event: keys up to 0.5 and an event at 0.8 give 0.8. An
    // explicit length replaces this and may cut keys off, but not events.
    clip.length = std::max(clip.length, clip.tracks.back().EndTime());
  }
  for (const Attributes& event : element.GetChildren("event")) {
    clip.events.push_back({event.GetFloat("time"), event.GetText("name")});
    clip.length = std::max(clip.length, clip.events.back().time);
  }
  // Start searches the events by time and RaiseEvents walks them in order, so they must be sorted.
  // Being stable, the sort leaves events of equal time as written.
  std::ranges::stable_sort(clip.events, {}, &Clip::Cue::time);

  clip.length = element.GetFloat("length", clip.length);
  if (clip.length < 0) element.Fail("the length is negative");
  if (!clip.events.empty() && clip.events.back().time > clip.length)
    element.Fail("an event lies beyond the clip's end");
  clips.push_back(std::move(clip));
}

void ClipSet::AddSkin(const Attributes& element) {
  // Skins of the same name are merged, as the parts are added to the same entry.
  std::vector<Track>& tracks = skins[element.GetText("name")];
  for (const Attributes& part : element.GetChildren("part")) {
    for (const std::string_view property : Track::PropertyNames()) {
      // Each property that the part sets becomes a track with one key at time 0, the time at which
      // SetSkin shows it: alpha="0.5" is read as the keys "0: 0.5".
      if (part.Has(property)) tracks.emplace_back(part, IndexOfNode(part), property, "0: " + part.GetText(property));
    }
  }
}

void ClipSet::AddTransition(const Attributes& element) {
  Transition transition{element.GetText("trigger"), std::nullopt, element.GetWords("from"), element.GetText("to")};
  if (element.Has("bool")) {
    transition.parameter = element.GetText("bool");
    transition.value = element.GetBool("value", true);
    // Taking a transition doesn't lower a bool, so without from it would match again in each
    // update and keep restarting its clip.
    if (transition.from.empty()) element.Fail("a transition on a bool needs from");
  }
  if (transition.parameter.empty() || transition.to.empty()) element.Fail("a transition needs trigger or bool, and to");
  for (const std::string& name : transition.from) RequireClip(element, name);
  RequireClip(element, transition.to);
  transitions.push_back(std::move(transition));
}

// An empty name means that no clip is wanted and passes.
void ClipSet::RequireClip(const Attributes& element, const std::string& name) const {
  if (!name.empty() && !FindClip(name)) element.Fail(fmt::format("there is no clip \"{}\"", name));
}

std::shared_ptr<const ClipSet> ClipLibrary::Load(const Attributes& attributes) {
  // The cache holds weak pointers, so it keeps no set alive by itself. A new entry counts as
  // expired until the set is stored, which is why the clean-up below comes after that.
  std::weak_ptr<const ClipSet>& cached = _sets[attributes.Identity()];
  std::shared_ptr<const ClipSet> set = cached.lock();
  if (set) return set;
  cached = set = std::make_shared<const ClipSet>(attributes);
  // The sets that nothing uses any more, whose elements may have gone with their templates.
  std::erase_if(_sets, [](const auto& entry) { return entry.second.expired(); });
  return set;
}

}  // namespace Kelvo::Engine
