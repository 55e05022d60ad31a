#pragma once

#include "engine/motion/tween.h"
#include "engine/view.h"
#include "meta/town/i_town_view.h"

namespace Kelvo::Lumora::Town {

// One building. The children of "Levels" are its looks, from the first step to the last.
class TownItemView final : public Component {
 public:
  // Level 0 shows nothing.
  void ShowLevel(int level);
  bool IsEmpty() const { return _level == 0; }
  Node& UpgradeButtonTransform() const { return *_upgradeButtonPosition; }

  // It collapses into the ground, or rises from it again.
  Task<> AnimateDown();
  Task<> AnimateUp();
  // It shrinks away, and springs back with the look of `level`.
  Task<> Rebuild(int level);

 private:
  void Configure(const Attributes&) override { _restY = GetNode().AnchoredPosition().y; }
  Task<> AnimateTo(float scale, float y, Ease ease);

  Children<Node> _looks{this, "Levels"};
  Child<Node> _upgradeButtonPosition{this, "ButtonAnchor"};
  int _level = 0;
  float _restY = 0;
  Tween _animation;
};

// The root of a template "Town_<id>".
class TownView final : public Component, public ITownView {
 public:
  void SetData(const std::vector<TownItemModel>& data) override;
  void DestroySelf() override { GetNode().Destroy(); }
  std::vector<Ref<Node>> BuildButtonTransforms() const override;
  TownItemView& ItemAtIndex(int index) const override { return _items[index]; }
  Vec2 UpgradeButtonPosition(int index) const override {
    return ItemAtIndex(index).UpgradeButtonTransform().WorldPosition();
  }
  Task<> ShowItems() override { return AnimateBuiltItems(&TownItemView::AnimateUp); }
  Task<> HideItems() override { return AnimateBuiltItems(&TownItemView::AnimateDown); }

  const Sprite& Background() const { return _background->GetSprite(); }
  const Sprite& BackgroundBlur() const { return _blurBackground->GetSprite(); }

 private:
  Task<> AnimateBuiltItems(Task<> (TownItemView::*animate)());

  Children<TownItemView> _items{this, "Items"};
  Child<Image> _background{this, "Background"};
  Child<Image> _blurBackground{this, "BlurBackground"};
};

}  // namespace Kelvo::Lumora::Town
