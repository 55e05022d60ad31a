#pragma once

#include "board/presentation/blockers/blocker_view.h"

namespace Kelvo::Lumora::Game {

// A frog, seen from above. Its node "Holder" leaves the view for as long as it is in the air.
class FrogBlockerView final : public BlockerView {
 public:
  // The two cells exchange their blocker views at once, and take in their nodes when the frog lands.
  Tween MoveToCell(int sourceCellId, int targetCellId);
  // Leaps off the board.
  void Exit();
  void FadeOutComplete();
  void Select(int cellId) override { ShakeCell(cellId); }
  void FadeIn() override { FadeTo(1, FadeOutDuration); }
  void ResetAnimations() override;

 private:
  Tween Jump(Vec2 target, float timeScale, float frogScale);
  void SwapBlockerViewsOnly(int sourceCellId, int targetCellId);
  // Also ends a jump that is cut short.
  void Land();

  Child<Node> _holder{this, "Holder"};
  Tween _movement;
  // The source and the target of the jump that is under way.
  std::vector<int> _jumpCellIds;
};

}  // namespace Kelvo::Lumora::Game
