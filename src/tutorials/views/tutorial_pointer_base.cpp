#include "tutorials/views/tutorial_pointer_base.h"

#include "engine/graphics/picture_gate.h"
#include "engine/motion/animator.h"
#include "engine/scene/templates.h"

namespace Kelvo::Lumora::Tutorials {

class TutorialPointer final : public Component {
 public:
  Node& Skeleton() const { return *_skeleton; }

  // The hand draws from the lessons' own page, which the screen that it taps on may not hold: it comes once its
  // pictures are ready to draw rather than decode and upload them in the frame of its first tap.
  void PlayTapAnimation(Vec2 position) { TapOnceReady(position, ++_taps).RunSilent(); }
  // A tap still waiting for its pictures stays away.
  void Hide() {
    ++_taps;
    SetActive(false);
  }
  // Begins the decoding ahead, while the hand waits for its first tap.
  void Prepare() { _pictures->Ready(Ref(&GetNode())).RunSilent(); }

 private:
  Task<> TapOnceReady(Vec2 position, int tap) {
    if (const Task<> ready = _pictures->Ready(Ref(&GetNode())); !ready.IsDone()) {
      co_await ready;
      if (tap != _taps) co_return;
    }
    GetNode().SetWorldPosition(position);
    SetActive(true);
    _animator->Play("Button_Tap");
  }

  Inject<PictureGate> _pictures{this};
  Child<Node> _skeleton{this, "Skeleton"};
  Child<Animator> _animator{this, "Skeleton"};
  // Counts the taps and hides begun, so that a tap still waiting for its pictures knows that a later one has come.
  int _taps = 0;
};

namespace {

constexpr float InitialDelay = 1;
constexpr float InitialPause = 2.33f;
constexpr float FirstLoopInterval = 2;

const ViewRegistration<TutorialPointer> Registration;

}  // namespace

TutorialPointerBase::TutorialPointerBase(float waitInterval, Vec2 pointerOffset, float initialScale)
    : _waitInterval(waitInterval), _pointerOffset(pointerOffset), _initialScale(initialScale) {}

TutorialPointerBase::~TutorialPointerBase() = default;

void TutorialPointerBase::StartTutorial() {
  if (!_hand) {
    _hand = Instantiate<TutorialPointer>(*this, "TutorialPointer", GetNode());
    _hand->Skeleton().SetLocalPosition(_pointerOffset);
    _hand->Skeleton().SetScale(_initialScale);
    _hand->Prepare();
  }
  _hand->Hide();
  TapAfter(InitialDelay, InitialPause + FirstLoopInterval);
}

void TutorialPointerBase::StopTutorial() {
  _nextTap.Stop();
  if (_hand) _hand->GetNode().Destroy();
  _hand = nullptr;
}

void TutorialPointerBase::ResetTimer() {
  if (!_hand) return;
  _hand->Hide();
  TapAfter(FirstLoopInterval, _waitInterval);
}

void TutorialPointerBase::SetPointerRotation(float degrees) { _hand->Skeleton().SetRotation(degrees); }

void TutorialPointerBase::TapAfter(float seconds, float pauseAfter) {
  _nextTap.Stop();
  _nextTap = After(seconds, [this, pauseAfter] {
    if (const std::optional<Vec2> position = GetNextPosition()) _hand->PlayTapAnimation(*position);
    TapAfter(pauseAfter, _waitInterval);
  });
}

}  // namespace Kelvo::Lumora::Tutorials
