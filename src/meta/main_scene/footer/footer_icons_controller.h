/*
 * Stands between the footer's panels and the features behind its buttons: hiding goes straight to
 * the view, while taps, interaction and the return of the card button also depend on the features
 * found.
 */
#pragma once

#include "meta/main_scene/footer/footer_icons_view.h"
#include "meta/main_scene/i_footer_icons_controller.h"

namespace Kelvo::Lumora {
namespace Tutorials {
class TutorialModel;
}
}  // namespace Kelvo::Lumora

namespace Kelvo::Lumora::MainScene {

// Finds the features of the buttons, `IFooterIconController`, when the main scene has been built.
class FooterIconsController final : public Object, public IFooterIconsController, public IInitializable {
 public:
  void Initialize() override;

  Task<> Hide(float duration, Ease ease) override { return _view->Hide(duration, ease); }
  Task<> Show(float duration, Ease ease) override;
  void SetInteraction(bool isInteractable) override;
  void HideCardCollectionButton() override { _view->HideCardCollectionButton(); }
  void ShowCardCollectionButton() override;

 private:
  bool IsTaken(FooterIconType type) const;

  // Filled by `Initialize`. Until then it is empty, so `IsTaken` is false for every type.
  std::vector<Ref<IFooterIconController>> _features;
  Inject<FooterIconsView> _view{this};
  Inject<Tutorials::TutorialModel> _tutorialModel{this};
};

}  // namespace Kelvo::Lumora::MainScene
