/*
 * Shows the tooltip about the tray and reports whether the player pressed its button. TryShow
 * subscribes, shows the view and waits on a completion; a press and a cancel both go through End,
 * which resolves it.
 */
#include "tutorials/game/order_tutorial.h"

#include "engine/scene/templates.h"

namespace Kelvo::Lumora::Tutorials {

namespace {

const ViewRegistration<OrderTutorialView> Registration;

}  // namespace

Task<> OrderTutorialView::Show(const TileTutorialData& data) {
  FinishFadeOut();
  _overlay->SetActive(data.showOverlay);
  _infoText->SetTerm(data.localizationKey);
  return FadeIn();
}

Task<bool> OrderTutorialController::TryShow(Ref<OrderTutorialView> view, TileTutorialData data) {
  Cancel();
  // The copy ties this call to its own result, even after a later call has replaced _result.
  const Completion<bool> result = _result = {};
  _view = view;
  view->OnButtonClicked().Subscribe(this, &OrderTutorialController::OnButtonClicked);
  co_await view->Show(data);
  co_return co_await result;
}

void OrderTutorialController::OnButtonClicked() {
  _analytics->SendTutorialOrderTooltipContinue();
  End(true);
}

void OrderTutorialController::End(bool wasPressed) {
  // Taking the view out first makes End work once per tooltip.
  const Ref<OrderTutorialView> view = std::exchange(_view, nullptr);
  if (!view) return;
  view->OnButtonClicked().Unsubscribe(this);
  view->Hide(wasPressed).RunSilent();
  _result.Resolve(wasPressed);
}

}  // namespace Kelvo::Lumora::Tutorials
