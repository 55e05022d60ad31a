/*
 * Shows each building at its level and animates it down, up or into its next look. TownView passes
 * data and animations on to its items, which it finds by item id.
 */
#include "meta/town/view/town_view.h"

#include "engine/motion/tweens.h"
#include "engine/scene/templates.h"
#include "meta/town/model/town_model.h"

namespace Kelvo::Lumora::Town {
namespace {

const ViewRegistration<TownItemView> ItemRegistration;
const ViewRegistration<TownView> Registration;

constexpr float ScaleDuration = 0.3f;
constexpr float CollapseDepth = Units(1);

}  // namespace

void TownItemView::ShowLevel(int level) {
  _level = level;
  // Level 3 turns on look 2; level 0 matches no look.
  for (int i = 0; i < _looks.Count(); ++i) _looks[i].SetActive(i == level - 1);
}

Task<> TownItemView::AnimateDown() { return AnimateTo(0, _restY - CollapseDepth, Ease::InBack); }

Task<> TownItemView::AnimateUp() { return AnimateTo(1, _restY, Ease::OutBack); }

Task<> TownItemView::AnimateTo(float scale, float y, Ease ease) {
  _animation.Kill();
  // An item already at the target scale ends at once, without a tween.
  if (GetNode().Scale() == Vec2(scale)) co_return;
  _animation = Tweens::Sequence(*this)
                   .Append(Tweens::Scale(*this, scale, ScaleDuration).SetEase(ease))
                   .Join(Tweens::AnchoredMoveY(*this, y, ScaleDuration).SetEase(ease));
  co_await _animation;
}

Task<> TownItemView::Rebuild(int level) {
  // Shrinks first, so that the looks are swapped while nothing can be seen.
  co_await AnimateTo(0, _restY, Ease::InBack);
  ShowLevel(level);
  // Overshoots to 1.15 at 65% of the time, then settles at 1.
  const Curve growth{{0, 0}, {0.65f, 1.15f, Ease::OutQuad}, {1, 1, Ease::InOutSine}};
  _animation.Kill();
  _animation = Tweens::Scale(*this, 1.f, ScaleDuration).SetEase(growth);
  co_await _animation;
}

void TownView::SetData(const std::vector<TownItemModel>& data) {
  for (const TownItemModel& item : data) _items[item.id].ShowLevel(item.level);
}

std::vector<Ref<Node>> TownView::BuildButtonTransforms() const {
  std::vector<Ref<Node>> anchors;
  // Keeps the order of _items, so an item's id finds its anchor.
  for (const auto& item : _items) anchors.emplace_back(&item->UpgradeButtonTransform());
  return anchors;
}

Task<> TownView::AnimateBuiltItems(Task<> (TownItemView::*animate)()) {
  std::vector<Task<>> animations;
  for (const auto& item : _items) {
    if (!item->IsEmpty()) animations.push_back((*item.*animate)());
  }
  // Only the first task is awaited, since the items share one duration. The check keeps front()
  // off an empty vector.
  if (!animations.empty()) co_await animations.front();
}

}  // namespace Kelvo::Lumora::Town
