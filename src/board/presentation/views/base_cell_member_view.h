#pragma once

#include <functional>

#include "engine/motion/animator.h"
#include "engine/motion/tween.h"
#include "engine/view.h"

namespace Kelvo::Lumora::Game {

// The tints of whatever lies on a free cell, and on a covered one.
inline constexpr Color DefaultTileColor{1, 1, 1, 1};
inline constexpr Color InactiveTileColor{0.5f, 0.5f, 0.5f, 1};
inline constexpr float CoverFadeDuration = 0.25f;
// The draw order of a tile that has left its cell.
inline constexpr int TopSortingLayer = 10000;

// Puts a node below `parent`, at its origin, unturned and at its scale.
void AttachAtOrigin(Node& node, Node& parent);

// What a tile and a tile maker have in common. A tween that the view owns ends when the view goes back to its pool.
class BaseCellMemberView : public Component {
 public:
  // Set by the pool for as long as the view is out.
  std::function<void()> onDespawn;

  const std::string& AssetName() const { return _assetName; }
  Image& Background() const { return *_background; }
  Animator& GetAnimator() const { return *_animator; }
  // 0 while the view rests on a cell.
  int SortingOrder() const { return GetNode().SortingOrder().value_or(0); }
  void SetSortingOrder(int order) { GetNode().SetSortingOrder(order); }

  virtual void SetInactiveColor(bool animate, float duration) { TintTo(InactiveTileColor, animate, duration); }
  virtual void SetDefaultColor(bool animate, float duration) { TintTo(DefaultTileColor, animate, duration); }

  // Goes back to the pool. Harmless if it is there already.
  void Despawn();

  // For the pool.
  void SpawnTileView(Node& parent, std::string assetName);
  virtual void OnDespawned() {}

 protected:
  virtual void PrepareToShow() { SetDefaultColor(false, 0); }
  void TintTo(Color color, bool animate, float duration);

 private:
  Child<Image> _background{this, "Background"};
  Child<Animator> _animator{this};
  std::string _assetName;
  Tween _colorTween;
};

}  // namespace Kelvo::Lumora::Game
