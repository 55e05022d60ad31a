#pragma once

#include "board/presentation/blockers/blocker_view.h"

namespace Kelvo::Lumora::Game {

// Grass that is cut back in two stages: from full to half, and then to nothing.
class GrassBlockerView final : public BlockerView {
 public:
  // Rustles, unless it is doing so already.
  void Select(int cellId) override;
  // Plays the cut up to that stage.
  void UpdateStage(int stage);
  // Fades to that stage without a cut, as on a covered cell.
  void CompleteStage(int stage);
  void FadeOutComplete() { CompleteStage(GrassBlockerModel::MaxStage); }
  bool IsCompleted() const { return _currentStage >= GrassBlockerModel::MaxStage; }
  void ResetAnimations() override;

 private:
  void ShowStage(int stage);

  Children<Node> _stages{this, "Stages"};
  // One for reaching each of the stages from 1 on.
  Children<Node> _bursts{this, "Bursts"};
  Tween _rustle;
  Tween _swap;
  int _currentStage = 0;
};

}  // namespace Kelvo::Lumora::Game
