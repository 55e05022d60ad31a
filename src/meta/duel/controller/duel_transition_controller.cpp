#include "meta/duel/controller/duel_transition_controller.h"

#include "engine/motion/tweens.h"
#include "engine/scene/templates.h"
#include "meta/duel/duel_constants.h"
#include "meta/duel/duel_match_model.h"

namespace Kelvo::Lumora::Duel {
namespace {

const ViewRegistration<DuelTransitionView> Registration;

constexpr float ShowSeconds = 0.3f;

}  // namespace

void DuelTransitionView::Init(const DuelMatchModel& match, Ui::IPMProfilePictureProvider& pictures) {
  for (const auto& [view, side] :
       {std::pair(_player.Get(), &match.player), std::pair(_opponent.Get(), &match.opponent)}) {
    view->SetAvatar({.avatarId = side->avatarId, .bundleId = side->bundleId, .pictureUrl = side->facebookImageUrl},
                    pictures);
    view->SetName(side->name);
  }
}

Task<> DuelTransitionView::ShowLoadingScreen() {
  GetNode().SetActive(true);
  _loading->SetActive(true);
  _fade.Kill();
  _fade = Tweens::Fade(GetNode(), 1, ShowSeconds).From(0.f);
  co_await _fade;
}

Task<> DuelTransitionView::ShowGameScreen() {
  _loading->SetActive(false);
  _fade.Kill();
  _fade = Tweens::Fade(GetNode(), 0, DuelConstants::DuelShowGameScreenAnimDuration).SetEase(Ease::InQuad);
  co_await _fade;
  GetNode().SetActive(false);
}

void DuelTransitionView::Hide() {
  _fade.Kill();
  GetNode().SetActive(false);
}

void DuelTransitionView::OnDestroy() { _fade.Kill(); }

Task<> DuelTransitionController::CreateView() {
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
}

void DuelTransitionController::CancelReady() {
  if (_view) _view->Hide();
}

}  // namespace Kelvo::Lumora::Duel
