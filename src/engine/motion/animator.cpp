/*
 * Moves the current clip's time forward and writes the resulting pose to the nodes below. Each
 * change of clip goes through Start, which gives the former clip's nodes their rest values back,
 * reads those of the new clip and bumps _run. OnUpdate then advances the time, shows the pose,
 * raises the events passed and completes the clip, in that order. Node hooks and event handlers
 * may call back into the animator during these steps, so loops compare _run with the value they
 * began with and give up once it differs.
 */
#include "engine/motion/animator.h"

#include <fmt/format.h>

#include <cmath>
#include <limits>

#include "engine/motion/clip_set.h"
#include "engine/runtime/runtime.h"
#include "engine/runtime/scope.h"
#include "engine/scene/graphic.h"

namespace Kelvo::Engine {
namespace {

// Sums of frame times fall a hair short of round lengths.
constexpr float Tolerance = 1e-4f;
constexpr float Forever = std::numeric_limits<float>::infinity();

std::shared_ptr<const ClipSet> LoadClips(const Object& owner, const Attributes& attributes) {
  return owner.GetScope().Resolve<ClipLibrary>().Load(attributes);
}

// The result runs parallel to set.nodePaths, so a track's NodeIndex picks its node. Checking each
// track here lets Track fetch the node's graphic later without testing for it.
std::vector<Ref<Node>> BindNodes(Node& root, const ClipSet& set) {
  std::vector<Ref<Node>> nodes;
  for (const std::string& path : set.nodePaths) {
    if (!nodes.emplace_back(root.Find(path))) throw TemplateError(fmt::format("a clip needs a node \"{}\"", path));
  }
  const auto check = [&](const std::vector<Track>& tracks) {
    for (const Track& track : tracks) {
      if (track.Fits(*nodes[track.NodeIndex()])) continue;
      throw TemplateError(fmt::format("a clip needs a picture on \"{}\"", set.nodePaths[track.NodeIndex()]));
    }
  };
  for (const Clip& clip : set.clips) check(clip.tracks);
  for (const auto& [name, tracks] : set.skins) check(tracks);
  return nodes;
}

bool Contains(const std::vector<std::string>& names, std::string_view name) {
  return std::ranges::find(names, name) != names.end();
}

// A trigger has no value and so needs its name among the raised ones, as does a bool of true. A
// bool of false matches while its name is absent.
bool Matches(const ClipSet::Transition& transition, const std::vector<std::string>& raised, std::string_view clip) {
  return Contains(raised, transition.parameter) == transition.value.value_or(true) &&
         (transition.from.empty() || Contains(transition.from, clip));
}

}  // namespace

// One for each track of the current clip.
struct Animator::Rests : std::vector<Track::Rest> {};

// Rests is incomplete in the header, so the constructor and destructor that handle its unique_ptr
// have to be defined here.
Animator::Animator() : _rests(std::make_unique<Rests>()) {}
Animator::~Animator() = default;

void Animator::Configure(const Attributes& attributes) {
  _speed = attributes.GetFloat("speed", 1);
  _keepsState = attributes.GetBool("keep-state");
  const std::shared_ptr<const ClipSet> clips = LoadClips(*this, attributes);
  try {
    SetClips(clips);
  } catch (const TemplateError& error) {
    attributes.Fail(error.what());
  }
  if (!attributes.Has("skin")) return;
  const std::string skin = attributes.GetText("skin");
  // SetSkin would only log an unknown name, so it is checked first to make the template fail
  // instead.
  if (!HasSkin(skin)) attributes.Fail(fmt::format("there is no skin \"{}\"", skin));
  SetSkin(skin);
}

// Binding comes first because it may throw, and then the old clips play on untouched. Stop comes
// before the swap because restoring looks up the former clip's tracks in the old _nodes.
void Animator::SetClips(std::shared_ptr<const ClipSet> clips) {
  std::vector<Ref<Node>> nodes;
  if (IsDestroyed()) return;
  if (clips) nodes = BindNodes(GetNode(), *clips);
  Stop();
  _raised.clear();
  _clips = std::move(clips);
  _nodes = std::move(nodes);
  if (IsActiveAndEnabled()) PlayEntry();
}

// A paused clip is still set and goes on from its time. Triggers raised while the animator was off
// are taken now, since TakeTransition ignores them until then.
void Animator::OnEnable() {
  if (!_clip) PlayEntry();
  TakeTransition();
}

void Animator::OnDisable() {
  if (!GetNode().IsActive() && !_keepsState) Stop();
}

const Clip* Animator::RequireClip(std::string_view name) const {
  const Clip* clip = _clips ? _clips->FindClip(name) : nullptr;
  if (!clip) Console::Error(fmt::format("The animator of {} has no clip \"{}\".", GetNode().Path(), name));
  return clip;
}

std::string_view Animator::CurrentClip() const { return _clip ? _clip->name : std::string_view(); }

float Animator::ClipLength(std::string_view clip) const {
  const Clip* found = RequireClip(clip);
  return found ? found->length : 0;
}

void Animator::Play(std::string_view clip, std::optional<bool> loops) {
  const Clip* found = RequireClip(clip);
  if (!found) return;
  _queue.clear();
  Start(found, loops.value_or(found->loops));
}

void Animator::PlayFrom(std::string_view clip, float fraction) {
  const Clip* found = RequireClip(clip);
  if (!found) return;
  _queue.clear();
  Start(found, found->loops, std::clamp(fraction, 0.f, 1.f) * found->length);
}

// A finished clip that only holds its last pose does not count as playing, so the new one starts
// at once instead of waiting for an end that has passed.
void Animator::Queue(std::string_view clip, std::optional<bool> loops) {
  if (!IsPlaying()) return Play(clip, loops);
  if (const Clip* found = RequireClip(clip)) _queue.push_back({found, loops.value_or(found->loops)});
}

void Animator::Stop() {
  _queue.clear();
  Start(nullptr, false);
}

void Animator::Rebind() {
  _raised.clear();
  Stop();
  PlayEntry();
}

void Animator::PlayEntry() {
  if (_clips && !_clips->entry.empty()) Play(_clips->entry);
}

// All who wait during the same run share one completion. It is created on demand, and Start or
// Complete takes it out before resolving it.
Task<> Animator::Finished() {
  if (!IsPlaying() || IsDestroyed()) return Completed();
  if (!_finished) _finished.emplace();
  return _finished->GetTask();
}

// A null clip just stops. Events at the start time are not raised here but in the next update.
void Animator::Start(const Clip* clip, bool loops, float time) {
  // Taken out first, so that a nested Start can't resolve it too, and resolved last, so that
  // whoever waited finds the new clip in place.
  const std::optional<Completion<>> interrupted = std::exchange(_finished, std::nullopt);
  // Keeps the tracks of both clips alive if a hook swaps the set away.
  const std::shared_ptr<const ClipSet> clips = _clips;
  const unsigned run = ++_run;

  // Restoring a node's activity runs hooks, which may start yet another clip; that one then stands.
  const Clip* former = std::exchange(_clip, nullptr);
  for (size_t index = former ? former->tracks.size() : 0; index-- > 0 && run == _run;) {
    const Track& track = former->tracks[index];
    track.Restore(*_nodes[track.NodeIndex()], (*_rests)[index]);
  }

  if (clip && run == _run) {
    _clip = clip;
    _loops = loops;
    _time = time;
    _isFinished = false;
    // Skips the events before the start but keeps one exactly on it: from 1 s, a cue at 0.5 is
    // passed over and a cue at 1 is still to come.
    _nextEvent = std::ranges::lower_bound(clip->events, time, {}, &Clip::Cue::time) - clip->events.begin();
    _rests->clear();
    // All rest values are read before the first pose is shown, or a track could take another's
    // value for the value at rest.
    for (const Track& track : clip->tracks) _rests->push_back(track.Read(*_nodes[track.NodeIndex()]));
    ShowPose();
  }
  if (interrupted) interrupted->Resolve();
}

void Animator::SetTrigger(std::string_view name) {
  if (!_clips) return;
  if (std::ranges::find(_clips->transitions, name, &ClipSet::Transition::parameter) == _clips->transitions.end()) {
    return Console::Error(fmt::format("The animator of {} has no trigger or bool \"{}\".", GetNode().Path(), name));
  }
  if (!Contains(_raised, name)) _raised.emplace_back(name);
  TakeTransition();
}

void Animator::ResetTrigger(std::string_view name) { std::erase(_raised, name); }

// Setting false also looks for a transition, as one may wait for the bool to be down.
void Animator::SetBool(std::string_view name, bool value) {
  if (value) return SetTrigger(name);
  ResetTrigger(name);
  TakeTransition();
}

bool Animator::HasTransitionDue() const {
  return _clips && std::ranges::any_of(_clips->transitions, [this](const auto& transition) {
           return Matches(transition, _raised, CurrentClip());
         });
}

bool Animator::IsStill() const { return !IsPlaying() && !HasTransitionDue(); }

UpdateDue Animator::NextUpdate() const {
  if (!IsPlaying() || HasTransitionDue()) return {};
  // Time stands still, so no pose or event falls due, and the division by the speed below is
  // avoided.
  if (_speed <= 0) return {.seconds = Forever};
  const Clip& clip = *_clip;
  // The pose on show, and how long all that it shows stays as it is.
  const float pose = clip.rate > 0 ? std::floor(_time * clip.rate + Tolerance) / clip.rate : _time;
  float held = std::numeric_limits<float>::infinity();
  for (const Track& track : clip.tracks) held = std::min(held, track.HeldUntil(pose));
  float change = _time;
  if (clip.rate > 0) {
    // The next pose, or the first that may differ once the held stretch is over.
    change = (std::floor(_time * clip.rate + Tolerance) + 1) / clip.rate;
    // At rate 10 and time 0.34 the pose is 0.3 and the next 0.4. If all tracks hold until 0.75,
    // the first pose that may differ is 0.8.
    if (held > pose) change = std::max(change, std::ceil(held * clip.rate - Tolerance) / clip.rate);
  } else if (held > pose) {
    change = held;
  }
  // The end and the events call out to others, whose flows may start what moves from then on.
  float callsOut = clip.length;
  if (_nextEvent < clip.events.size()) callsOut = std::min(callsOut, clip.events[_nextEvent].time);
  const bool isChange = change > _time && change < callsOut;
  // With that change at 0.8, a clip end at 0.6 and speed 2, the wait is (0.6 - 0.34) / 2 = 0.13 s
  // and isChange is false, since the end comes first. A moving track without a rate leaves change
  // at _time, so the wait is 0.
  return {.seconds = std::max(std::min(change, callsOut) - _time, 0.f) / _speed, .isChange = isChange};
}

void Animator::TakeTransition() {
  if (!_clips || !IsActiveAndEnabled()) return;
  // The first match in the set's order wins. A trigger is used up before Play, while a bool stays
  // raised.
  for (const ClipSet::Transition& transition : _clips->transitions) {
    if (!Matches(transition, _raised, CurrentClip())) continue;
    if (!transition.value) ResetTrigger(transition.parameter);
    return Play(transition.to);
  }
}

void Animator::OnUpdate() {
  TakeTransition();
  if (!IsPlaying()) return;
  // A handler may swap the clips away.
  const std::shared_ptr<const ClipSet> clips = _clips;
  _time += GetRuntime().DeltaTime() * _speed;
  // Each step runs only if the one before left the clip in place, so _clip can't be null in the
  // length test.
  if (ShowPose() && RaiseEvents() && _time + Tolerance >= _clip->length) Complete();
}

bool Animator::ShowPose() {
  const unsigned run = _run;
  const Clip& clip = *_clip;
  // Snaps to the exact end, so that the last keys are reached even if the summed time is a hair
  // short or has overshot.
  float time = _time + Tolerance >= clip.length ? clip.length : _time;
  // Between two poses of its rate, a clip shows the earlier, so that the screen changes only as often as that.
  if (clip.rate > 0 && time < clip.length) time = std::floor(time * clip.rate + Tolerance) / clip.rate;
  for (size_t index = 0; run == _run && index < clip.tracks.size(); ++index) {
    const Track& track = clip.tracks[index];
    track.Show(*_nodes[track.NodeIndex()], time, (*_rests)[index]);
  }
  return run == _run;
}

bool Animator::RaiseEvents() {
  const unsigned run = _run;
  const std::vector<Clip::Cue>& events = _clip->events;
  while (run == _run && _nextEvent < events.size() && events[_nextEvent].time <= _time + Tolerance) {
    // The index moves on before the handlers run, so an event is not raised twice.
    EventPassed.Raise(events[_nextEvent++].name);
  }
  return run == _run;
}

// What follows is, in order of preference, the queue, another loop, the clip's next, or holding
// the last pose. ClipCompleted is raised after that choice, so its handlers already see the new
// clip.
void Animator::Complete() {
  const Clip& clip = *_clip;
  // Taken out before Start, which would otherwise resolve it ahead of ClipCompleted.
  const std::optional<Completion<>> finished = std::exchange(_finished, std::nullopt);
  const float overrun = std::max(_time - clip.length, 0.f);

  if (!_queue.empty()) {
    const Queued next = _queue.front();
    _queue.erase(_queue.begin());
    Start(next.clip, next.loops);
  } else if (_loops) {
    // A loop keeps its overrun: at 2.3 s in a clip of 2 s it goes on from 0.3. Cues within that
    // stretch are raised in the next update.
    _time = clip.length > 0 ? std::fmod(overrun, clip.length) : 0;
    _nextEvent = 0;
    ShowPose();
  } else if (const Clip* next = _clips->FindClip(clip.next)) {
    Start(next, next->loops);
  } else {
    _isFinished = true;
  }

  ClipCompleted.Raise(clip.name);
  if (finished) finished->Resolve();
}

Subscription Animator::OnEvent(Object* owner, std::string name, std::function<void()> callback) {
  return EventPassed.Subscribe(owner,
                               [name = std::move(name), callback = std::move(callback)](const std::string& passed) {
                                 if (passed == name) callback();
                               });
}

bool Animator::HasSkin(std::string_view skin) const { return _clips && _clips->skins.contains(skin); }

void Animator::SetSkin(std::string_view skin) {
  if (!HasSkin(skin))
    return Console::Error(fmt::format("The animator of {} has no skin \"{}\".", GetNode().Path(), skin));
  for (const Track& track : _clips->skins.find(skin)->second) {
    Node& node = *_nodes[track.NodeIndex()];
    // The value read is not kept, so a skin isn't undone when a clip stops. An offset counts from
    // where the node is now.
    track.Show(node, 0, track.Read(node));
  }
}

void Animator::SetColor(const Color& color) {
  // The colours are recorded once and each tint is applied to them, so tints don't pile up: 0.8
  // tinted by 0.5 twice stays 0.4.
  if (_untinted.empty()) {
    for (const Ref<Graphic>& graphic : GetNode().FindAll<Graphic>(true))
      _untinted.emplace_back(graphic, graphic->GetColor());
  }
  _color = color;
  for (const auto& [graphic, untinted] : _untinted) graphic->SetColor(untinted * color);
}

void AnimatorClips::Configure(const Attributes& attributes) { _clips = LoadClips(*this, attributes); }

}  // namespace Kelvo::Engine
