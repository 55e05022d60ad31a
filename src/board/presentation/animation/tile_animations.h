#pragma once

#include "board/presentation/views/tile_view.h"

namespace Kelvo::Lumora::Game {

class GridView;

// A pooled effect that rides on a tile. The `AnimatorClips` of its node "TileClips", if it has one, play on the tile
// itself. A tween that the effect owns ends when it goes back to its pool, which makes it the owner for its own timers.
class TileAnimationBase : public Component {
 public:
  // Set by the pool for as long as the effect is out.
  std::function<void()> onDespawn;

  std::shared_ptr<const ClipSet> AnimatorController() const { return _clips ? _clips->Clips() : nullptr; }
  // `TileView::SetAnimation` calls it.
  void SetTileView(TileView& tile) { _tile = &tile; }

  // Takes its clips off the tile and goes back to the pool. Harmless if it is there already.
  virtual void Despawn();
  void DespawnAfter(float seconds, Clock clock = Clock::Scaled);

 protected:
  Weak<TileView> _tile;

 private:
  Child<AnimatorClips> _clips{this, "TileClips", Presence::Optional};
};

// Either blast of a triple. The tile goes back to its pool with it.
class TileBlastAnimation final : public TileAnimationBase {
 public:
  void Despawn() override;
};

// Shows the count at which a bomb was stopped, and despawns itself.
class BombDefuseAnimation final : public TileAnimationBase {
 public:
  void Play(int count);

 private:
  Child<Text> _counter{this, "Counter"};
};

// Pulls a glued pair apart. It is placed on the left tile, and despawns itself.
class GlueBreakAnimation final : public TileAnimationBase {
 public:
  // Ends with both tiles below the grid's level parent, or early if the board is rebuilt.
  Task<> Play(Ref<TileView> leftTile, Ref<TileView> rightTile);

 private:
  Inject<GridView> _grid{this};
  Child<Node> _leftTileParent{this, "LeftTile"};
  Child<Node> _rightTileParent{this, "RightTile"};
};

// The drops of glue that one tile of a broken pair sheds.
class GlueBreakParticleAnimation final : public TileAnimationBase {
 public:
  void Play(bool isRightTile);

 private:
  Child<Node> _leftParticle{this, "LeftDrops"};
  Child<Node> _rightParticle{this, "RightDrops"};
};

// What the wand does to one of its three tiles.
class MagicWandTileAnimation final : public TileAnimationBase {
 public:
  void Play(TileView& tile) { tile.SetAnimation(*this); }
};

}  // namespace Kelvo::Lumora::Game
