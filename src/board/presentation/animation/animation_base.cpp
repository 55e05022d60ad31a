/*
 * Lets animations reach the views behind member ids and child cells, and works out directions
 * between points.
 */
#include "board/presentation/animation/animation_base.h"

namespace Kelvo::Lumora::Game {

TileView& AnimationBase::GetViewFromMemberId(int memberId) const {
  return *_grid->memberViews.at(memberId).As<TileView>();
}

void AnimationBase::EnableChildrenViews(const CellModel& cell) const {
  for (const int child : cell.children) _grid->GetCellView(child).EnableView(true);
}

Vec2 DirectionBetween(Vec2 from, Vec2 to) {
  constexpr float Epsilon = Units(1e-5f);
  const float distance = glm::distance(from, to);
  // Below the threshold the division would blow rounding noise up into a full-length direction.
  return distance > Epsilon ? (to - from) / distance : Vec2(0, 0);
}

}  // namespace Kelvo::Lumora::Game
