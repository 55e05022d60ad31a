#include "tutorials/views/tutorial_pointer_base.h"

#include "engine/motion/animator.h"
#include "engine/scene/templates.h"

namespace Kelvo::Lumora::Tutorials {

class TutorialPointer final : public Component {
 public:
  Node& Skeleton() const { return *_skeleton; }

  void PlayTapAnimation(Vec2 position) {
    GetNode().SetWorldPosition(position);
    SetActive(true);
    _animator->Play("Button_Tap");
  }

 private:
  Child<Node> _skeleton{this, "Skeleton"};
  Child<Animator> _animator{this, "Skeleton"};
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
  }
  _hand->SetActive(false);
  TapAfter(InitialDelay, InitialPause + FirstLoopInterval);
}

void TutorialPointerBase::StopTutorial() {
  _nextTap.Stop();
  if (_hand) _hand->GetNode().Destroy();
  _hand = nullptr;
}

void TutorialPointerBase::ResetTimer() {
  if (!_hand) return;
  _hand->SetActive(false);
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
