/*
 * Slides the Play and Build buttons in and out, swaps them with the Back button, and passes clicks
 * to a listener. Clicks are wired on awake, while the listener arrives later through Init. Showing
 * and hiding can interrupt each other, so each first stops the running slide, and SlideOut checks
 * the state again after every wait.
 */
#include "meta/town/view/town_canvas_view.h"

#include "app/player/player_model.h"
#include "engine/motion/tweens.h"
#include "engine/scene/templates.h"
#include "meta/town/model/town_model.h"
#include "meta/town/town_button_listeners.h"
#include "ui/views/view_hierarchy_manager.h"

namespace Kelvo::Lumora::Town {
namespace {

const ViewRegistration<TownCanvasButton> ButtonRegistration;
const ViewRegistration<TownCanvasView> Registration;

constexpr float ShowDuration = 0.35f;
constexpr float HideDuration = 0.3f;
constexpr float HiddenY = -360;

}  // namespace

void TownCanvasView::OnAwake() {
  Forward(_playButton->GetButton(), &ITownCanvasButtonListener::PlayButtonClicked);
  Forward(_buildButton->GetButton(), &ITownCanvasButtonListener::BuildButtonClicked);
  Forward(*_backButton, &ITownCanvasButtonListener::BackButtonClicked);
}

void TownCanvasView::Forward(Button& button, void (ITownCanvasButtonListener::*handler)()) {
  // The listener is looked up at the click, not when subscribing, so one set later by Init is
  // found. Clicks without a listener or with interaction off are dropped.
  button.Clicked.Subscribe(this, [this, handler] {
    if (_isInteractable && _listener) (*_listener.Lock().*handler)();
  });
}

void TownCanvasView::Init(Weak<ITownCanvasButtonListener> listener) {
  _listener = std::move(listener);
  // Start-up calls this again when the town could not be loaded.
  _player->OnPlayerModelUpdated.Unsubscribe(this);
  _player->OnPlayerModelUpdated.Subscribe(this, &TownCanvasView::UpdateView);
}

void TownCanvasView::UpdateView() {
  constexpr int LastOneDigitTown = 9;
  // Town 9 still uses the plain text; town 10 is the first with the other one.
  _townText->SetTerm(_town->Id() > LastOneDigitTown ? "Town/new_line_town" : "Town/town", _town->Id());
  _playText->SetTerm("Town/play");
  _levelText->SetText(std::to_string(_player->NextLevel()));
}

void TownCanvasView::UpdateBuildButtonHammerCountIndicator() {
  // The badge shows affordable steps, not hammers: 4 hammers and steps of 1, 2 and 3 show 2. At 0
  // it is hidden.
  const int count = _town->HowManyItemsCanBeUpgradedWith(_player->Hammer());
  _hammerCountText->SetText(std::to_string(count));
  _hammerIndicator->SetActive(count > 0);
}

void TownCanvasView::SetBuildMode(bool isInBuildMode) {
  _isInBuildMode = isInBuildMode;
  _playButton->GetButton().SetInteractable(!isInBuildMode);
  _buildButton->GetButton().SetInteractable(!isInBuildMode);
  // Both directions pass through here, so an old slide never pulls the container against the new
  // one.
  _slide.Kill();
}

Task<> TownCanvasView::ShowBottomContainer() {
  SetBuildMode(false);
  _viewHierarchy->SwitchCursorTo(*this);
  // SlideOut switches the container off at its end, so it must be on again before it can be seen
  // moving.
  _bottomContainer->SetActive(true);
  _slide = Tweens::AnchoredMoveY(_bottomContainer, 0, ShowDuration).SetEase(Ease::OutBack);
  HideBackButtonForLevelOpen();
  co_await _slide;
}

Task<> TownCanvasView::SlideOut(bool showsBackButton) {
  SetBuildMode(true);
  // The build view's back button and title draw from pages that the town holds nothing else of: they are decoded and
  // uploaded while the buttons slide away, rather than in the frame that first shows them.
  const Task<> ready =
      showsBackButton ? WhenAll({_pictures->Ready(Ref(&*_backHolder)), _pictures->Ready(Ref(&*_title))}) : Task<>();
  _slide = Tweens::AnchoredMoveY(_bottomContainer, HiddenY, HideDuration).SetEase(Ease::InBack);
  _slide.OnComplete([this] { _bottomContainer->SetActive(false); });
  co_await _slide;
  // A slide that was cut short, as by the buttons coming back, shows no back button.
  if (!showsBackButton || _bottomContainer->IsActiveSelf()) co_return;
  if (!ready.IsDone()) co_await ready;
  // The buttons may have come back while the pictures were loading, so the state is checked a
  // second time.
  if (!_isInBuildMode || _bottomContainer->IsActiveSelf()) co_return;
  _backAnimation.Kill();
  // The two exits leave different traces: HideBackButton leaves the holder below the screen, and
  // HideBackButtonForLevelOpen leaves it at scale 0. Resetting the position and scaling up from 0
  // undoes either.
  _backHolder->SetAnchoredPosition({0, 0});
  _backHolder->SetActive(true);
  _backButton->SetInteractable(true);
  _backAnimation = Tweens::Scale(_backHolder, 1.f, ShowDuration).From(0.f).SetEase(Ease::OutBack);
}

void TownCanvasView::HideBackButtonForLevelOpen() {
  constexpr float Duration = 0.15f;
  RemoveBackButton(Tweens::Scale(_backHolder, 0.f, Duration).SetEase(Ease::InQuad));
}

void TownCanvasView::HideBackButton() {
  constexpr float Duration = 0.5f;
  constexpr float BelowScreenY = -300;
  RemoveBackButton(Tweens::AnchoredMoveY(_backHolder, BelowScreenY, Duration).SetEase(Ease::InBack));
}

// Clicks are turned off first, so Back cannot be pressed during its exit. Kill stops the previous
// animation, such as an unfinished entrance, before the exit takes its place; the holder stays
// active until the exit completes.
void TownCanvasView::RemoveBackButton(Tween exit) {
  _backButton->SetInteractable(false);
  _backAnimation.Kill();
  _backAnimation = exit.OnComplete([this] { _backHolder->SetActive(false); });
}

}  // namespace Kelvo::Lumora::Town
