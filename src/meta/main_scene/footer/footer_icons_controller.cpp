#include "meta/main_scene/footer/footer_icons_controller.h"

#include "tutorials/tutorial_model.h"

namespace Kelvo::Lumora::MainScene {

Task<> FooterIconsController::Show(float duration, Ease ease) {
  if (_tutorialModel->IsFirstLevelTutorialCompleted() && _tutorialModel->IsTownTutorialCompleted()) {
    ShowCardCollectionButton();
  } else {
    HideCardCollectionButton();
  }
  return _view->Show(duration, ease);
}

void FooterIconsController::SetInteraction(bool isInteractable) {
  _view->GetIcon(FooterIconType::Leaderboard).SetInteraction(isInteractable);
  _view->GetIcon(FooterIconType::CardCollection).SetInteraction(isInteractable);
}

}  // namespace Kelvo::Lumora::MainScene
