/*
 * Shows one stage picture at a time and moves forward through the stages, either with a cut whose
 * picture changes after a short delay, or with a plain fade. The current stage is advanced as soon
 * as a cut starts, so the picture may lag behind it until the delayed swap has run.
 */
#include "board/presentation/blockers/grass_blocker_view.h"

#include "engine/motion/tweens.h"
#include "engine/scene/templates.h"

namespace Kelvo::Lumora::Game {
namespace {

const ViewRegistration<GrassBlockerView> Registration;

constexpr float BurstDuration = 2;
constexpr float SelectDuration = 0.83f;
// From the start of a cut until the blades fall, for full and for half grass.
constexpr float FallDelays[] = {1 / 12.f, 0.05f};

}  // namespace

void GrassBlockerView::Select(int /*cellId*/) {
  if (_rustle.IsActive() || IsCompleted()) return;
  // The clips count from one: full grass plays "select1", half grass "select2".
  _picture->Play(fmt::format("select{0}", _currentStage + 1), true);
  _rustle = CallAfter(SelectDuration, [this] { _picture->Stop(); });
}

void GrassBlockerView::UpdateStage(int stage) {
  stage = std::min(stage, GrassBlockerModel::MaxStage);
  // Stages do not go back here; a repeated or lower stage is ignored.
  if (_currentStage >= stage) return;
  _rustle.Complete();
  // A swap still pending from an earlier cut is carried out now, or it would later bring back an
  // older picture.
  _swap.Complete();
  ShowStage(_currentStage);
  // The delay belongs to the stage being left. Going from 0 straight to 2 waits 1/12 second, then
  // plays the second burst alone.
  _swap = Tweens::DelayedCall(*this, FallDelays[_currentStage], [this, stage] {
    PlayBurst(_bursts[stage - 1], BurstDuration);
    ShowStage(stage);
  });
  _picture->Play(stage == 1 ? "stage1" : "stage2");
  _currentStage = stage;
}

void GrassBlockerView::CompleteStage(int stage) {
  _rustle.Complete();
  _swap.Complete();
  _currentStage = std::clamp(stage, 0, GrassBlockerModel::MaxStage);
  for (int index = 0; index < _currentStage; ++index) {
    Node& picture = _stages[index];
    Tweens::Fade(picture, 0, FadeOutDuration).OnComplete([&picture] { picture.SetActive(false); });
  }
  if (IsCompleted()) return;
  _stages[_currentStage].SetActive(true);
  SetInactiveColor(false, 0);
}

void GrassBlockerView::ResetAnimations() {
  BlockerView::ResetAnimations();
  for (const Ref<Node>& burst : _bursts) TakeBack(*burst);
  // Undoes the fades of completed stages, which leave their pictures transparent.
  for (const Ref<Node>& picture : _stages) picture->SetAlpha(1);
  _currentStage = 0;
  ShowStage(0);
}

void GrassBlockerView::ShowStage(int stage) {
  for (int index = 0; index < _stages.Count(); ++index) _stages[index].SetActive(index == stage);
}

}  // namespace Kelvo::Lumora::Game
