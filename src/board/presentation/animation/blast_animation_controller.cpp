/*
 * Takes three neighbouring tiles out of the tray's view and plays an effect on each, with one
 * timeline for the sound, the go-ahead to close the gap and the clean-up. The two public calls
 * differ only in their Style and share the private Play. The slots are empty as soon as it
 * returns, well before the tiles are gone.
 */
#include "board/presentation/animation/blast_animation_controller.h"

#include "board/core/collectable_area_controller.h"
#include "engine/motion/tweens.h"
#include "ui/audio/i_main_audio_controller.h"

namespace Kelvo::Lumora::Game {

struct BlastAnimationController::Style {
  AnimationType effect;
  // Of the three tiles, from the left.
  std::array<int, TripleSize> orders;
  // Seconds from the start.
  float soundTime;
  float completeTime;
  float despawnTime;
};

AnimationHandle BlastAnimationController::Play(int firstSlot, std::function<void()> onComplete) {
  // The middle tile lies on top. The gap may close after 0.3 s, while the effects run on for
  // another second.
  constexpr Style Normal{AnimationType::Explosion, {0, 1, 0}, 0, 0.3f, 1.3f};
  return Play(Normal, firstSlot, std::move(onComplete));
}

AnimationHandle BlastAnimationController::PlayAlternative(int firstSlot, std::function<void()> onComplete) {
  constexpr Style Alternative{AnimationType::ExplosionAlternative, {2, 1, 0}, 0.3f, 0.5f, 1.675f};
  return Play(Alternative, firstSlot, std::move(onComplete));
}

AnimationHandle BlastAnimationController::Play(const Style& style, int firstSlot, std::function<void()> onComplete) {
  constexpr std::array Triggers{"Left", "Mid", "Right"};

  std::array<Ref<TileAnimationBase>, TripleSize> effects;
  for (int i = 0; i < TripleSize; ++i) {
    CellView& cell = GetCellViewFromCollectableArea(firstSlot + i);
    TileView& tile = *Ref(cell.GetMember()).As<TileView>();
    // The slot lets go of its tile here, so that another can slide in while this one still
    // explodes below the blast parent.
    cell.SetMemberView(nullptr);
    tile.SetSortingOrder(TopSortingLayer + style.orders[i]);
    tile.GetNode().SetParent(_board->BlastParent());
    effects[i] = _animationPool->SpawnAnimation(style.effect);
    tile.SetAnimation(*effects[i]);
    tile.GetAnimator().SetTrigger(Triggers[i]);
  }

  // The timeline belongs to an effect, so that it ends with the board at the latest.
  return {Tweens::Sequence(effects.front())
              .AppendInterval(style.despawnTime)
              .InsertCallback(style.soundTime, [this] { _audio->PlayTileMerge(); })
              .InsertCallback(style.completeTime, std::move(onComplete))
              .OnKill([effects] {
                // Despawning hangs on the kill and not on a time in the sequence, so that a
                // stopped blast leaves no effect behind.
                for (const Ref<TileAnimationBase>& effect : effects) effect->Despawn();
              })};
}

}  // namespace Kelvo::Lumora::Game
