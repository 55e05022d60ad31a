#include "board/presentation/animation/tile_animation_pool.h"

namespace Kelvo::Lumora::Game {
namespace {

const ViewRegistration<TileAnimationPool> Registration;

constexpr std::pair<AnimationType, int> InitialSizes[] = {
    {AnimationType::Explosion, 6},          {AnimationType::ExplosionAlternative, 3}, {AnimationType::ShuffleShine, 50},
    {AnimationType::ShuffleShineFaded, 50}, {AnimationType::MagicDust, 10},           {AnimationType::GlueBreak, 2},
    {AnimationType::GlueBreakParticle, 4},  {AnimationType::BombDefuse, 10},
};

}  // namespace

void TileAnimationPool::Initialize() {
  // Some 135 effects, built at once, would make the board's first frame a long one, while the town or the versus screen
  // shows: one kind is built each frame until all are. An effect asked for sooner is built then.
  _prewarming = Every(0, [this] {
    const auto& [type, size] = InitialSizes[_prewarmed];
    PoolOf(type).Prewarm(size);
    if (++_prewarmed == std::size(InitialSizes)) _prewarming.Stop();
  });
}

ViewPool<TileAnimationBase>& TileAnimationPool::PoolOf(AnimationType type) {
  return _pools.try_emplace(type, EnumName(type) + "Effect", GetNode()).first->second;
}

TileAnimationBase& TileAnimationPool::Spawn(AnimationType type) {
  TileAnimationBase* animation = PoolOf(type).Spawn(GetNode()).Get();
  _active.emplace_back(animation);
  animation->SetActive(false);
  animation->GetNode().SetName(EnumName(type));
  animation->onDespawn = [this, type, animation] {
    std::erase(_active, animation);
    PoolOf(type).Despawn(animation);
  };
  return *animation;
}

void TileAnimationPool::DespawnAll() {
  while (!_active.empty()) _active.back()->Despawn();
}

}  // namespace Kelvo::Lumora::Game
