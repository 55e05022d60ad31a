#pragma once

#include "engine/graphics/picture_gate.h"
#include "meta/main_scene/footer/footer_icon.h"
#include "meta/main_scene/i_footer_icons_view.h"

namespace Kelvo::Lumora::MainScene {

// Its template is "FooterIcons".
class FooterIconsView final : public Component, public IFooterIconsView {
 public:
  FooterIcon& GetIcon(FooterIconType type) const;

  Task<> Hide(float duration, Ease ease) override { return Animate(false, duration, ease); }
  // Panels that were away, as under a scene, slide in once their pictures, which the driver may have given back
  // meanwhile, can be drawn without holding a frame up; a slide asked for meanwhile goes instead.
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

  Inject<PictureGate> _pictures{this};

  Child<Node> _leftParent{this, "LeftPanel"};
  Child<Node> _rightParent{this, "RightPanel"};
  Child<FooterIcon> _leaderboardIcon{this, "LeaderboardIcon"};
  Child<FooterIcon> _cardCollectionIcon{this, "CardCollectionIcon"};
  Tween _slide;
  Tween _leftSlide;
  // Counts the slides asked for, so that one waiting for its pictures knows when another has come since.
  int _slides = 0;
  bool _isVisible = false;
};

}  // namespace Kelvo::Lumora::MainScene
