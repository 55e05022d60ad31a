/*
 * Runs a booster's tutorial in two stages: a card with a claim button, then an arrow and a speech
 * popup beside the booster's own button while the rest is dimmed. The controller handles the card:
 * it listens for the claim, shows the view and waits on a completion that End resolves, on a claim
 * or a cancel. Both stages share one overlay and one fade, so each begins by finishing a fade-out
 * that may still be running.
 */
#include "tutorials/game/booster_tutorial_view.h"

#include "board/presentation/views/base_cell_member_view.h"
#include "engine/scene/templates.h"

namespace Kelvo::Lumora::Tutorials {

namespace {

constexpr float IntroOverlayAlpha = 0.85f;
constexpr float IntroButtonDelay = 0.1f;
constexpr float IntroHideDelay = 0.23f;
constexpr float GuideOverlayAlpha = 0.7f;
constexpr float GuideFadeDuration = 0.2f;
// From the middle of the button to the arrow's tip, beside it: above it the arrow would hide the tray's tiles.
constexpr float ArrowSideOffset = 110;
// The arrow's drawing points down.
constexpr float QuarterTurn = 90;
constexpr float PopupWidth = 670;

const ViewRegistration<BoosterTutorialView> Registration;

}  // namespace

// The button comes last: the card fades in without it, and it shows IntroButtonDelay after the
// fade has ended.
Task<> BoosterTutorialView::ShowIntroView(BoosterTutorialData data) {
  FinishFadeOut();
  _overlay->SetAlpha(IntroOverlayAlpha);
  _intro->Show(data, FadeDuration);
  co_await FadeIn();
  co_await Delay(IntroButtonDelay);
  _intro->ShowButton();
}

Task<> BoosterTutorialView::HideIntroView(bool animate) {
  if (animate) _intro->Hide(FadeDuration);
  return FadeOut(animate ? FadeDuration : 0, IntroHideDelay);
}

Task<> BoosterTutorialView::ShowBoosterTutorial(const BoosterTutorialData& data) {
  FinishFadeOut();
  const BoosterType type = data.boosterType;
  HighlightTray(static_cast<int>(data.tilesInRack.size()));
  ShowFreeBoosterBadge(type, false);
  _boosters->UpdateUnderOverlayStateAll(true, GuideFadeDuration);
  // Must follow the call for all boosters, which puts this one under the overlay too.
  _boosters->UpdateUnderOverlayState(type, false, GuideFadeDuration);
  _boosters->SetCountBadgeActive(type, false);
  _overlay->SetAlpha(GuideOverlayAlpha);
  SetActive(true);

  if (const Node* button = FindButton(type)) PointAt(button->WorldRect().Center(), data);
  _icons->SortingGroup().SetSortingOrder(OverlayUnderSortingOrder);
  _gameCanvas->SetSortingOrder(OverlayOverSortingOrder);
  return FadeIn();
}

// Returns without waiting for the fade. The sorting orders of the icons and the game canvas stay
// changed until OnHidden puts them back.
void BoosterTutorialView::HideBoosterTutorial(BoosterType type, bool animate) {
  _boosters->SetCountBadgeActive(type, false);
  _boosters->UpdateUnderOverlayStateAll(false, 0);
  _highlight.PutBack();
  _arrow->Stop();
  _freeBadge->Hide(animate);
  FadeOut(animate ? GuideFadeDuration : 0).RunSilent();
}

void BoosterTutorialView::ShowFreeBoosterBadge(BoosterType type, bool isDisabled) {
  Node* button = FindButton(type);
  // Without a button, or without its "Content" node, no badge is shown.
  if (Node* content = button ? button->Find("Content") : nullptr) _freeBadge->Show(*content, isDisabled);
}

void BoosterTutorialView::OnHidden() {
  _intro->SetActive(false);
  _popup->SetActive(false);
  _gameCanvas->ResetSortingOrder();
  _icons->SortingGroup().SetSortingOrder(_icons->DefaultSortingOrder());
}

void BoosterTutorialView::HighlightTray(int tileCount) {
  // Capped at the tray's cells, so a count of 9 with 7 cells looks at slots 0 to 6. Empty slots
  // are passed over.
  for (int slot = 0; slot < std::min(tileCount, _tray->CellCount()); ++slot) {
    if (auto* tile = _tray->GetCell(slot).GetMember()) _highlight.Lift(tile->GetNode(), OverlayOverSortingOrder);
  }
}

void BoosterTutorialView::PointAt(Vec2 button, const BoosterTutorialData& data) {
  // On the side towards the middle of the screen, where there is room, pointing back at the button.
  const float side = button.x > 0 ? -1.f : 1.f;
  // A button at x = 200 gives side -1: the arrow stands at x = 90, turned by 90. At x = -200 it
  // stands at -90, turned by -90.
  _arrow->GetNode().SetWorldPosition(button + Vec2{side * ArrowSideOffset, 0});
  _arrow->GetNode().SetRotation(-side * QuarterTurn);
  _arrow->Play();
  _popup->Show(data.tapLocalizationKey, false, PopupWidth);
  _popup->Place(button + Units(1) * Vec2(data.tapPopupHorizontalOffset, data.tapPopupVerticalOffset), false);
}

Node* BoosterTutorialView::FindButton(BoosterType type) const {
  // Null if there is no such button or it is not a Component, so callers check the result.
  const auto* button = dynamic_cast<Component*>(_boosters->GetButtonFromType(type));
  return button ? &button->GetNode() : nullptr;
}

Task<> BoosterTutorialController::ShowIntroView(Ref<BoosterTutorialView> view, BoosterTutorialData data) {
  CancelIntroView();
  // A local copy of the completion, since a later call puts a new one in _ended while this call
  // still waits for its own.
  const Completion<> ended = _ended = {};
  _view = view;
  // The type is copied into the handler because data is moved away below.
  view->OnIntroButtonClicked().Subscribe(this, [this, type = data.boosterType] {
    _analytics->SendBoosterClaim(type);
    End(true);
  });
  co_await view->ShowIntroView(std::move(data));
  co_await ended;
}

void BoosterTutorialController::End(bool wasClaimed) {
  // Emptied first, so that a second End, or a cancel with no card up, does nothing.
  const Ref<BoosterTutorialView> view = std::exchange(_view, nullptr);
  if (!view) return;
  view->OnIntroButtonClicked().Unsubscribe(this);
  view->HideIntroView(wasClaimed).RunSilent();
  _ended.Resolve();
}

}  // namespace Kelvo::Lumora::Tutorials
