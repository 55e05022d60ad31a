/*
 * Declares the features' way to the event icons. Most calls go straight to the `MainIconView`,
 * which holds the icons and the state; the controller adds the current panel's name and the score
 * durations.
 */
#pragma once

#include "meta/main_scene/icons/main_icon_view.h"

namespace Kelvo::Lumora {
namespace Ui {
class PanelManager;
}
}  // namespace Kelvo::Lumora

namespace Kelvo::Lumora::MainScene {

class IIconScoreAnimationManager;

class MainIconController final : public Object, public IMainIconController, public IInitializable {
 public:
  void Initialize() override;

  Task<Ref<IconViewBase>> InstantiateIconView(std::string assetKey, CancellationToken token) override;
  void ActivateIcon(IconViewBase& icon) override { _view->ActivateIcon(icon); }
  // Only marks the icon; it stays in its column until the next `UpdateIcons`.
  void DeactivateIcon(IconViewBase& icon) override { _view->DisableIcon(icon); }
  void UpdateIcons() override;
  // Counts every registered icon of the side, including one that is disabled but not yet removed.
  int ActiveIconsOnSide(IconSide side) const override { return _view->ActiveIconsOnSide(side); }

  void SetInteraction(bool isInteractable) override { _view->SetInteraction(isInteractable); }
  Task<> UpdateAndShow(float duration, Ease ease) override;
  Task<> Hide(float duration, Ease ease) override { return _view->Hide(duration, ease); }
  void WarmUpAnimations() override { _view->WarmUpAnimations(); }

  // The columns make room for the bar and lay their icons out again.
  void ProgressBarEventActivated() override {
    // Resized first, because the layout takes the icons' scale from the view's height.
    _view->Shrink();
    UpdateIcons();
  }
  void ProgressBarEventDeactivated() override {
    _view->Expand();
    UpdateIcons();
  }

 private:
  Inject<MainIconView> _view{this};
  Inject<Ui::PanelManager> _panelManager{this};
  Inject<IIconScoreAnimationManager> _iconScoreAnimationManager{this};
};

}  // namespace Kelvo::Lumora::MainScene
