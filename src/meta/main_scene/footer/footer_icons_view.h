#pragma once

#include "meta/main_scene/footer/footer_icon.h"
#include "meta/main_scene/i_footer_icons_view.h"

namespace Kelvo::Lumora::MainScene {

// Its template is "FooterIcons".
class FooterIconsView final : public Component, public IFooterIconsView {
 public:
  FooterIcon& GetIcon(FooterIconType type) const;

  Task<> Hide(float duration, Ease ease) override { return Animate(false, duration, ease); }
  Task<> Show(float duration, Ease ease) override { return Animate(true, duration, ease); }
  bool IsVisible() const override { return _isVisible; }
  Task<> TrySetLeftSideVisibility(bool isVisible, float duration, float delay) override;

  void FadeOut() override;
  void FadeIn() override;
  void HideCardCollectionButton() override { _cardCollectionIcon->SetActive(false); }
  void ShowCardCollectionButton() override { _cardCollectionIcon->SetActive(true); }

  Vec2 GetIconPosition(FooterIconType type) const override { return GetIcon(type).GetNode().WorldPosition(); }
  void PlayHitAnimation(FooterIconType type) override { GetIcon(type).PlayHitAnimation(); }
  void SetCustomCanvasOrder(FooterIconType type, int order) override { GetIcon(type).GetNode().SetLayer(order); }
  void SetNotificationStatus(FooterIconType type, bool isActive) override {
    GetIcon(type).SetNotificationStatus(isActive);
  }

 private:
  Task<> Animate(bool isShow, float duration, Ease ease);

  Child<Node> _leftParent{this, "LeftPanel"};
  Child<Node> _rightParent{this, "RightPanel"};
  Child<FooterIcon> _leaderboardIcon{this, "LeaderboardIcon"};
  Child<FooterIcon> _cardCollectionIcon{this, "CardCollectionIcon"};
  Tween _slide;
  Tween _leftSlide;
  bool _isVisible = false;
};

}  // namespace Kelvo::Lumora::MainScene
