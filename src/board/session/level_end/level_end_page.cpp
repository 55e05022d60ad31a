/*
 * Waits for the player's claim on behalf of a level-end page, and plays the change from a full bar
 * to its prize. A wait ends with a click, with the coin animation after a watched ad, or when the
 * next wait replaces it. A click or a watched ad first drops both subscriptions, so one wait is
 * not answered twice.
 */
#include "board/session/level_end/level_end_page.h"

#include "board/session/level_end/level_complete_anim.h"
#include "board/session/level_end/level_complete_button_manager.h"
#include "foundation/log/kelvo_logger.h"
#include "kit/header/i_game_header_controller.h"

namespace Kelvo::Lumora::Game {

Task<> LevelEndPage::ListenForClaim(ClaimBy ways) {
  StopListening();
  // The new completion is in place before the old one resolves, so a waiter that resumes here
  // cannot disturb the new wait.
  std::exchange(_claim, {}).Resolve();
  _heardButtons = _buttons.Get();
  _buttons->OnClaimClickedEvent.Subscribe(this, &LevelEndPage::OnClaimClicked);
  if (ways == ClaimBy::ButtonOrAd) _buttons->OnAdWatchSuccessEvent.Subscribe(this, &LevelEndPage::OnAdWatchSuccess);
  return _claim.GetTask();
}

Task<> LevelEndPage::CelebrateFullBar(std::function<void()> revealPrize, std::function<void(float)> hideBar) {
  constexpr float Pause = 0.5f;
  constexpr float HeaderHideDuration = 0.35f;
  constexpr float BarHideDelay = 0.25f;
  constexpr float BarHideDuration = 0.4f;

  co_await Delay(Pause);
  revealPrize();
  _header->Hide(HeaderHideDuration, 0).RunSilent();
  co_await Delay(BarHideDelay);
  hideBar(BarHideDuration);
  co_await Delay(Pause);
}

void LevelEndPage::OnClaimClicked() {
  KelvoLogger::Info("[{0}] OnClaimClicked", _name);
  StopListening();
  // Resolves a copy, because the resumed page may start another wait, which replaces `_claim`.
  Completion(_claim).Resolve();
}

Task<> LevelEndPage::OnAdWatchSuccess(float multiplier) {
  KelvoLogger::Info("[{0}] OnAdWatchSuccess {1}", _name, multiplier);
  StopListening();
  // Keeps this wait's completion, as `_claim` may belong to a later wait once the animation is
  // over.
  const Completion<> claim = _claim;
  co_await _levelCompleteAnim->PlayCoinMultiplyAnimation(multiplier);
  claim.Resolve();
}

void LevelEndPage::StopListening() {
  if (!_heardButtons) return;
  _heardButtons->OnClaimClickedEvent.Unsubscribe(this);
  _heardButtons->OnAdWatchSuccessEvent.Unsubscribe(this);
}

}  // namespace Kelvo::Lumora::Game
