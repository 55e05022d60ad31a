#pragma once

#include "board/presentation/blockers/blocker_view.h"
#include "board/presentation/views/tile_view.h"
#include "ui/controls/simple_counter.h"

namespace Kelvo::Lumora::Game {

// A bomb with the number of moves left. Its fuse burns only while its cell is free.
class BombBlockerView final : public BlockerView {
 public:
  void SetData(const CellModel& cell) override;
  void SetInactiveColor(bool animate, float duration) override;
  void SetDefaultColor(bool animate, float duration) override;
  void UpdateCounterAnim(int counter);
  // The blast takes the tile with it.
  void PlayExplosionAnim(Ref<TileView> tile);
  void ResetAnimations() override;

 private:
  void SetCounter(int counter);
  void PlayIdleAnim();

  Child<Node> _bump{this, "Bump"};
  Child<Ui::SimpleCounter> _counter{this, "Counter"};
  Child<Animator> _blast{this, "Blast"};
  Tween _bumpTween;
  bool _isLastCount = false;
  bool _isLit = false;
  bool _hasExploded = false;
};

}  // namespace Kelvo::Lumora::Game
