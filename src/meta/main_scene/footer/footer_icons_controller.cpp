/*
 * Connects the footer's buttons with the features that claim them by icon type. `Initialize` fills
 * the list of features that taps, interaction and `IsTaken` rely on, so it has to run first; a
 * button that nobody claims is hidden there. Each `Show` then decides again, from the state of two
 * tutorials, whether the card button appears.
 */
#include "meta/main_scene/footer/footer_icons_controller.h"

#include <algorithm>

#include "engine/runtime/scope.h"
#include "tutorials/tutorial_model.h"

namespace Kelvo::Lumora::MainScene {

void FooterIconsController::Initialize() {
  _features = GetScope().ResolveAll<IFooterIconController>();
  for (const Ref<IFooterIconController>& feature : _features) {
    _view->GetIcon(feature->IconType()).Clicked.Subscribe(this, [feature] { feature->OnIconClicked(); });
  }
  if (!IsTaken(FooterIconType::Leaderboard)) _view->GetIcon(FooterIconType::Leaderboard).GetNode().SetActive(false);
  if (!IsTaken(FooterIconType::CardCollection)) HideCardCollectionButton();
}

bool FooterIconsController::IsTaken(FooterIconType type) const {
  return std::ranges::any_of(_features, [type](const auto& feature) { return feature->IconType() == type; });
}

Task<> FooterIconsController::Show(float duration, Ease ease) {
  if (_tutorialModel->IsFirstLevelTutorialCompleted() && _tutorialModel->IsTownTutorialCompleted()) {
    ShowCardCollectionButton();
  } else {
    HideCardCollectionButton();
  }
  return _view->Show(duration, ease);
}

void FooterIconsController::ShowCardCollectionButton() {
  // Without this check, a `Show` after the tutorials would bring back the button that `Initialize`
  // hid for want of a feature.
  if (IsTaken(FooterIconType::CardCollection)) _view->ShowCardCollectionButton();
}

void FooterIconsController::SetInteraction(bool isInteractable) {
  _view->GetIcon(FooterIconType::Leaderboard).SetInteraction(isInteractable);
  _view->GetIcon(FooterIconType::CardCollection).SetInteraction(isInteractable);
  for (const Ref<IFooterIconController>& feature : _features) feature->SetInteraction(isInteractable);
}

}  // namespace Kelvo::Lumora::MainScene
