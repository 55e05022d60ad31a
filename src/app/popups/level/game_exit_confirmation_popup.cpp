/*
 * Takes a tap on the exit button through to leaving the level, with a popup in between when
 * something is at stake. A quick check comes first, then the awaited search for stakes. Exits
 * without a popup end in the same OnExitConfirmed as a confirmed one.
 */
#include "app/popups/level/game_exit_confirmation_popup.h"

#include "board/session/i_game_controller_listener.h"
#include "board/session/i_single_player_blockers_controller.h"
#include "engine/scene/templates.h"

namespace Kelvo::Lumora::Popups {
namespace {

const ViewRegistration<GameExitConfirmationPopup> Registration;

}  // namespace

void GameExitConfirmationPopup::SetData(const Ui::IPopupData& data) {
  if (const auto* exit = dynamic_cast<const GameExitConfirmationPopupData*>(&data)) _contents = exit->contents;
}

bool GameExitConfirmationPopupController::CanExitWithoutConfirmation() const {
  return HasInfiniteLife() && !_stakes->MayLoseProgress();
}

Task<> GameExitConfirmationPopupController::ShowPopup() {
  if (CanExitWithoutConfirmation()) co_return co_await _level->OnExitConfirmed();
  GameExitConfirmationPopupData data;
  data.contents = co_await _stakes->Find();
  // Pushed last, so the life's panel comes after those of the stakes that Find returned.
  if (!HasInfiniteLife()) data.contents.showQueue.push_back(PlayOnTryAgainContent::LoseLife);
  if (data.contents.showQueue.empty()) co_return co_await _level->OnExitConfirmed();

  _popup = co_await Open<GameExitConfirmationPopup>(PopupType::GameExitConfirmationPopup, std::move(data));
  if (!_popup) co_return;
  // Paused after the null check, so that an opening without a popup leaves the timer untouched;
  // OnDismissClicked resumes it.
  _blockers->PauseTimer(true);
  _popup->StayClicked.Subscribe(this, &GameExitConfirmationPopupController::OnDismissClicked);
  _popup->Declined.Subscribe(this, &GameExitConfirmationPopupController::OnLeaveClicked);
}

Task<> GameExitConfirmationPopupController::OnLeaveClicked() {
  // Reads the events from the popup before it is dismissed. The timer is not resumed on this path.
  _stakes->Leave(_popup->Contents().events);
  co_await _popup->Dismiss();
  co_await _level->OnExitConfirmed();
}

Task<> GameExitConfirmationPopupController::OnDismissClicked() {
  co_await _popup->Dismiss();
  _blockers->ResumeTimer();
}

}  // namespace Kelvo::Lumora::Popups
