#pragma once

#include <functional>

#include "board/model/cell_model.h"
#include "engine/view.h"

namespace Kelvo::Lumora::Game {

// What the views of all blockers have in common. Each kind is the root of the template that has the name of its
// `BlockerType`, such as "IceBlocker". A tween that the view owns ends when the view goes back to its pool.
//
// A view that leaves the pool gets `PrepareForReuse`, then `SetData`, and is then greyed if its cell is covered.
class BaseBlockerView : public Component {
 public:
  static constexpr float FadeInDuration = 0.1f;
  static constexpr float FadeOutDuration = 0.2f;
  // Just above the tile.
  static constexpr int RestingOrder = 1;

  // Set by the pool for as long as the view is out.
  std::function<void()> onDespawn;

  BlockerType Type() const { return _type; }
  void SetSortingOrder(int order) { GetNode().SetSortingOrder(order); }

  virtual void SetInactiveColor(bool animate, float duration) = 0;
  virtual void SetDefaultColor(bool animate, float duration) = 0;
  virtual void FadeOut() = 0;
  virtual void FadeIn() = 0;
  // The player has pressed the blocked tile.
  virtual void Select(int /*cellId*/) {}
  virtual void SetData(const CellModel& cell) { _type = cell.blockerModel->type; }
  virtual void PrepareForReuse() { SetDefaultColor(false, 0); }
  // On the way back to the pool. It must take back whatever nodes it has lent to the grid.
  virtual void ResetAnimations() = 0;

  // Goes back to the pool. Harmless if it is there already.
  void Despawn() {
    if (const auto despawn = std::exchange(onDespawn, nullptr)) despawn();
  }

 private:
  BlockerType _type = BlockerType::None;
};

}  // namespace Kelvo::Lumora::Game
