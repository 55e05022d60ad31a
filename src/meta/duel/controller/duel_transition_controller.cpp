/*
 * Covers the screen between the town and the duel with a view of both players and the match
 * length. The controller creates the view, fills it once the match is known, plays the loading and
 * game screens, and destroys it after the game screen or a failed start. Without a view, the calls
 * that fill or play it do nothing.
 */
#include "meta/duel/controller/duel_transition_controller.h"

#include "engine/motion/tweens.h"
#include "engine/scene/templates.h"
#include "meta/duel/duel_constants.h"
#include "meta/duel/duel_match_model.h"

namespace Kelvo::Lumora::Duel {
namespace {

const ViewRegistration<DuelTransitionView> Registration;

constexpr float DurationFadeSeconds = 0.35f;
constexpr float DurationHideSeconds = 0.15f;

}  // namespace

void DuelTransitionView::PrepareForReuse() {
  // Killed first, as a running fade would go on changing the alpha that is set to 0 below.
  _fade.Kill();
  _animator->Stop();
  _duration->SetText("");
  _duration->SetAlpha(0);
  GetNode().SetActive(false);
}

void DuelTransitionView::Init(const DuelMatchModel& match, Ui::IPMProfilePictureProvider& pictures) {
  PrepareForReuse();
  for (const auto& [view, side] :
       {std::pair(_player.Get(), &match.player), std::pair(_opponent.Get(), &match.opponent)}) {
    view->SetAvatar({.avatarId = side->avatarId, .bundleId = side->bundleId, .pictureUrl = side->facebookImageUrl},
                    pictures);
    view->SetName(side->name);
  }
  _seconds = match.durationSeconds;
}

void DuelTransitionView::SetDuration() {
  _duration->SetTerm("Duel/seconds_to_win", DuelConstants::GroupedNumber(_seconds));
  _fade.Kill();
  // Delay and fade are both 0.35 s, so the text is fully visible after 0.7 s.
  _fade = Tweens::Fade(*_duration, 1, DurationFadeSeconds).SetDelay(DurationFadeSeconds);
}

Task<> DuelTransitionView::ShowLoadingScreen() {
  // Decoded and uploaded in the frame that first showed it, its backdrop took that frame 8-23 ms.
  if (const Task<> ready = _pictures->Ready(Ref(&GetNode())); !ready.IsDone()) co_await ready;
  GetNode().SetActive(true);
  _animator->SetTrigger(ShowLoading);
  SetDuration();
  co_await Delay(LoadingSeconds);
}

Task<> DuelTransitionView::ShowGameScreen() {
  _fade.Kill();
  _fade = Tweens::Fade(*_duration, 0, DurationHideSeconds);
  _animator->SetTrigger(ShowGame);
  // PrepareForReuse stops the animator and hides the node, so the animation must have its time
  // first.
  co_await Delay(DuelConstants::DuelShowGameScreenAnimDuration);
  PrepareForReuse();
}

Task<> DuelTransitionController::CreateView() {
  // An entry calls this twice; a new view is made just when there is none or its node was
  // destroyed.
  if (!_view || _view->GetNode().IsDestroyed()) {
    _view = Instantiate<DuelTransitionView>(*this, DuelConstants::DuelTransitionViewKey, *_parent);
    _view->GetNode().SetActive(false);
  }
  return Completed();
}

void DuelTransitionController::InitView() {
  if (_view) _view->Init(*_match, *_pictures);
}

Task<> DuelTransitionController::ShowLoadingScreen() {
  if (_view) co_await _view->ShowLoadingScreen();
}

Task<> DuelTransitionController::ShowGameScreen() {
  if (_view) co_await _view->ShowGameScreen();
  LetViewGo();
}

void DuelTransitionController::CancelReady() {
  if (_view) _view->CancelReady();
  LetViewGo();
}

void DuelTransitionController::LetViewGo() {
  // The exchange empties _view before the node is destroyed, so a second call finds nothing and
  // the next CreateView builds a new view.
  if (const Ref<DuelTransitionView> view = std::exchange(_view, nullptr)) view->GetNode().Destroy();
}

}  // namespace Kelvo::Lumora::Duel
