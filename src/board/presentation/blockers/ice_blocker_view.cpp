/*
 * Turns a number of hits into one of a fixed number of crack stages, and plays the burst of each
 * stage passed on the way.
 */
#include "board/presentation/blockers/ice_blocker_view.h"

#include "engine/scene/templates.h"

namespace Kelvo::Lumora::Game {
namespace {

const ViewRegistration<IceBlockerView> Registration;

constexpr float BurstDuration = 1.25f;

}  // namespace

void IceBlockerView::SetData(const CellModel& cell) {
  BlockerView::SetData(cell);
  // At least 1, because the stage is found by dividing by it.
  if (const auto* ice = cell.Blocker<IceBlockerModel>()) _amountToBreak = std::max(ice->amountToBreak, 1);
}

void IceBlockerView::SetStage(int hits) {
  // Integer division rounds down: with 3 hits to break, hits 1, 2 and 3 reach stages 1, 2 and 4.
  const int target = std::min(hits * MaxStage / _amountToBreak, MaxStage);
  _picture->Play("Shake");
  while (_currentStage < target) {
    PlayBurst(_bursts[_currentStage], BurstDuration);
    ShowStage(_currentStage + 1);
  }
}

void IceBlockerView::ResetAnimations() {
  BlockerView::ResetAnimations();
  for (const Ref<Node>& burst : _bursts) TakeBack(*burst);
  ShowStage(0);
}

void IceBlockerView::ShowStage(int stage) {
  _currentStage = stage;
  for (int index = 0; index < _stages.Count(); ++index) _stages[index].SetActive(index == stage);
}

}  // namespace Kelvo::Lumora::Game
