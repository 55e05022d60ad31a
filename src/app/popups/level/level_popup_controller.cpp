/*
 * Holds the question and the top bar handling that the popups over a level share.
 */
#include "app/popups/level/level_popup_controller.h"

#include "app/player/player_model.h"
#include "board/blockers/i_timer_blocker_controller.h"
#include "board/model/game_model.h"
#include "kit/header/game_header_builder.h"
#include "kit/header/i_game_header_controller.h"

namespace Kelvo::Lumora::Popups {

Task<bool> QuestionPopupController::Ask() {
  // The new question is in place before the old one gets its false, so code that this wakes
  // already finds the new one.
  std::exchange(_answer, {}).Resolve(false);
  return _answer.GetTask();
}

Task<> QuestionPopupController::DismissAndAnswer(Ref<Ui::Popup> popup, bool answer) {
  // Kept from before the wait: an Ask during the dismissal replaces `_answer`, and this answer
  // must not go to that newer question.
  const Completion<bool> question = _answer;
  co_await popup->Dismiss();
  question.Resolve(answer);
}

bool LevelPopupController::HasInfiniteLife() const {
  return _player->IsInfiniteLifeActive() || _game->didLevelStartWithInfiniteLife;
}

void LevelPopupController::ClearTop() {
  _header->SetHeaderSettings({}).SetInteraction(false);
  _clock->SetTopBarVisibility(false);
}

void LevelPopupController::RestoreTop() {
  _header->SetHeaderSettings(MainScene::GameHeaderBuilder().Exit().Settings().Build());
  _clock->SetTopBarVisibility(true);
}

}  // namespace Kelvo::Lumora::Popups
