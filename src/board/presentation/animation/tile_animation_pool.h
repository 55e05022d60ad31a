#pragma once

#include <map>

#include "board/presentation/animation/tile_animations.h"
#include "engine/scene/view_pool.h"

namespace Kelvo::Lumora::Game {

// Each is made from the template of its name followed by "Effect".
enum class AnimationType {
  Explosion,
  ExplosionAlternative,
  MagicWand,
  MagicWandTileLeft,
  MagicWandTileMid,
  MagicWandTileRight,
  ShuffleShine,
  ShuffleShineFaded,
  GlueBreak,
  GlueBreakParticle,
  MagicDust,
  BombDefuse,
};

// Owns the effects of one board. An effect comes back by its own `Despawn`.
class TileAnimationPool final : public Component, public IInitializable {
 public:
  void Initialize() override;

  // The effect is inactive until it is hung on a tile, or given a parent and activated.
  template <class Animation = TileAnimationBase>
  Ref<Animation> SpawnAnimation(AnimationType type) {
    return &Spawn(type).GetNode().Get<Animation>();
  }
  void DespawnAll();
  int ActiveCount() const { return static_cast<int>(_active.size()); }

 private:
  TileAnimationBase& Spawn(AnimationType type);
  ViewPool<TileAnimationBase>& PoolOf(AnimationType type);

  std::map<AnimationType, ViewPool<TileAnimationBase>> _pools;
  std::vector<Ref<TileAnimationBase>> _active;
  Timer _prewarming;
  size_t _prewarmed = 0;
};

}  // namespace Kelvo::Lumora::Game
