#pragma once

#include "board/presentation/blockers/blocker_view.h"
#include "board/presentation/views/tile_view.h"

namespace Kelvo::Lumora::Game {

// A still chain. While it rattles or breaks, the animator "Pieces" stands in for it and the tile moves along.
class ChainBlockerView final : public BlockerView {
 public:
  void Select(int cellId) override;
  void Break(int cellId);
  void FadeOutBreakChain();
  void ResetAnimations() override;

 private:
  void PlayWithTile(int cellId, std::string_view clip);
  void EndAnimation();

  Child<Animator> _pieces{this, "Pieces"};
  Child<AnimatorClips> _tileClips{this, "TileClips"};
  Weak<TileView> _tile;
  Tween _ending;
};

}  // namespace Kelvo::Lumora::Game
