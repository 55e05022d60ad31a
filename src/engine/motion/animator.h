#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/component.h"

namespace Kelvo::Engine {

struct Clip;
struct ClipSet;
class Graphic;

// Plays the named key-frame clips of its template element on the nodes below it, one at a time; see docs/motion.md.
//
// A finished clip holds its last pose. One that is replaced or stopped first gives back what it changed. Disabling the
// animator pauses it; deactivating its node stops it, unless it keeps its state. An unknown name is reported as an
// error.
//
// Attributes: play (the clip that starts on enabling), skin, speed, keep-state.
class Animator final : public Component {
 public:
  Animator();
  ~Animator() override;

  // Shows the first pose at once and forgets what was queued. `loops` overrides the clip's own setting.
  void Play(std::string_view clip, std::optional<bool> loops = std::nullopt);
  // Starts `fraction` (0..1) of the way in.
  void PlayFrom(std::string_view clip, float fraction);
  // Plays after the current clip, or its current loop, and those queued before.
  void Queue(std::string_view clip, std::optional<bool> loops = std::nullopt);
  void Stop();
  // Stops, clears triggers and bools, and plays the entry clip.
  void Rebind();
  // Ends when the current clip next reaches its end, or is replaced or stopped.
  Task<> Finished();

  // A trigger stays set until a transition takes it, which happens at once if the animator is running.
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  void SetBool(std::string_view name, bool value);

  // Empty when stopped.
  std::string_view CurrentClip() const;
  bool IsPlaying() const { return _clip && !_isFinished; }
  // In seconds at speed 1.
  float ClipLength(std::string_view clip) const;

  float Speed() const { return _speed; }
  void SetSpeed(float speed) { _speed = std::max(speed, 0.f); }
  void SetSkin(std::string_view skin);
  bool HasSkin(std::string_view skin) const;
  // Multiplies the colours that the graphics below had when it was first set.
  const Color& GetColor() const { return _color; }
  void SetColor(const Color& color);

  // Stops and takes other clips, such as an `AnimatorClips`' or none. Throws TemplateError if they need a missing node.
  void SetClips(std::shared_ptr<const ClipSet> clips);
  const std::shared_ptr<const ClipSet>& Clips() const { return _clips; }

  // Calls back whenever a clip passes an <event> of that name, while `owner` lives.
  Subscription OnEvent(Object* owner, std::string name, std::function<void()> callback);

  // With the event's name.
  Event<std::string> EventPassed;
  // With the clip's name, at the end of each loop too.
  Event<std::string> ClipCompleted;

 private:
  struct Rests;
  struct Queued {
    const Clip* clip;
    bool loops;
  };

  void Configure(const Attributes& attributes) override;
  void OnEnable() override;
  void OnUpdate() override;
  bool IsStill() const override;
  UpdateDue NextUpdate() const override;
  void OnDisable() override;
  void OnDestroy() override { Stop(); }

  const Clip* RequireClip(std::string_view name) const;
  void Start(const Clip* clip, bool loops, float time = 0);
  void PlayEntry();
  void TakeTransition();
  bool HasTransitionDue() const;
  // Each returns false if something that it set off has changed the clip.
  bool ShowPose();
  bool RaiseEvents();
  void Complete();

  std::shared_ptr<const ClipSet> _clips;
  std::vector<Ref<Node>> _nodes;
  std::unique_ptr<Rests> _rests;
  std::vector<Queued> _queue;
  // The triggers that are set and the bools that are true.
  std::vector<std::string> _raised;
  std::vector<std::pair<Ref<Graphic>, Color>> _untinted;
  std::optional<Completion<>> _finished;
  const Clip* _clip = nullptr;
  // Counts the changes of clip.
  unsigned _run = 0;
  size_t _nextEvent = 0;
  float _time = 0;
  float _speed = 1;
  Color _color;
  bool _loops = false;
  bool _isFinished = false;
  bool _keepsState = false;
};

// Clips that play nowhere by themselves, to be lent to another view's animator: `animator.SetClips(lent.Clips())`.
class AnimatorClips final : public Component {
 public:
  const std::shared_ptr<const ClipSet>& Clips() const { return _clips; }

 private:
  void Configure(const Attributes& attributes) override;

  std::shared_ptr<const ClipSet> _clips;
};

}  // namespace Kelvo::Engine
