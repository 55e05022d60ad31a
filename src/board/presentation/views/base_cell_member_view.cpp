/*
 * Resets pooled views below a parent node, returns them through a one-shot callback, and tints
 * them at once or by a tween.
 */
#include "board/presentation/views/base_cell_member_view.h"

#include "engine/motion/tweens.h"

namespace Kelvo::Lumora::Game {

void AttachAtOrigin(Node& node, Node& parent) {
  node.SetParent(parent, Keep::LocalPose);
  node.SetLocalPosition({0, 0});
  node.SetScale(1);
  node.SetRotation(0);
}

void BaseCellMemberView::SpawnTileView(Node& parent, std::string assetName) {
  AttachAtOrigin(GetNode(), parent);
  SetSortingOrder(0);
  GetNode().SetName(assetName);
  _assetName = std::move(assetName);
  PrepareToShow();
}

void BaseCellMemberView::Despawn() {
  // The callback is cleared before it runs, so a repeated or nested call does nothing.
  if (const auto despawn = std::exchange(onDespawn, nullptr)) despawn();
}

void BaseCellMemberView::TintTo(Color color, bool animate, float duration) {
  // A tint still running would overwrite the new colour.
  _colorTween.Kill();
  if (animate) {
    _colorTween = Tweens::Tint(_background, color, duration);
  } else {
    _background->SetColor(color);
  }
}

}  // namespace Kelvo::Lumora::Game
