#pragma once

#include "board/presentation/animation/animation_handles.h"
#include "board/presentation/views/base_cell_member_view.h"

namespace Kelvo::Lumora::Game {

class CellView;
class SpriteAtlasCache;
class TileAnimationBase;

// One tile. Clips that are lent to it may drive its nodes "Body" and "Background".
class TileView final : public BaseCellMemberView {
 public:
  // Without its icon the tile lies face down.
  void SetIconStatus(bool status);

  // A press lifts the tile out of its cell, and a release elsewhere drops it back. Each cuts the one before short.
  SelectAnimationHandle PlaySelectedAnimation(CellView& cell);
  void PlayUnselectedAnimation(CellView& cell);
  // The same together with the cell's glue.
  SelectAnimationHandle PlayGlueSelectedAnimation(CellView& cell);
  void PlayGlueUnselectedAnimation(CellView& cell);

  // Slides sideways in the tray, in place of a slide that is still running.
  Tween SlideTo(float worldX, float duration);
  // Stops a lift, a drop or a slide where it is.
  void StopMoving() { _movement.Kill(); }

  // Hangs the effect on the tile, shows it and plays the clips that it brings.
  void SetAnimation(TileAnimationBase& animation);
  void SetAnimationController(std::shared_ptr<const ClipSet> clips);
  void ResetAnimation();
  // Only if these clips have not been replaced since.
  void ResetAnimation(const std::shared_ptr<const ClipSet>& clips);

  // The effects that still hang on the tile go back to their pool too.
  void OnDespawned() override;

 private:
  void PrepareToShow() override;
  Tween Lift(CellView& cell);
  Tween Drop(CellView& cell);

  Inject<SpriteAtlasCache> _sprites{this};
  Child<Node> _animationParent{this, "Effects"};
  Tween _movement;
};

}  // namespace Kelvo::Lumora::Game
