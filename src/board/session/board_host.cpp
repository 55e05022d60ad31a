/*
 * Hands each call from the board to the feature of the scene that deals with it, and keeps no
 * state of its own. Methods that return a task pass on the feature's own task, so the board waits
 * for exactly as long as the feature takes. The exceptions to plain forwarding are the fail
 * report, which is started and left to run, and the taught blocker, which is passed on under a
 * condition.
 */
#include "board/session/board_host.h"

#include "analytics/i_level_analytics.h"
#include "app/popups/level/i_insufficient_booster_popup_controller.h"
#include "board/presentation/i_game_icons_view.h"
#include "board/presentation/scene/i_level_view.h"
#include "board/session/i_game_scene_controller.h"
#include "board/session/i_level_result_listener.h"
#include "board/session/send_fail_level_task.h"
#include "kit/header/i_game_header_controller.h"
#include "tutorials/i_cell_tap_listener.h"
#include "tutorials/i_new_blocker_tutorial_game_controller.h"
#include "tutorials/i_tutorial_controller.h"

namespace Kelvo::Lumora::Game {

Task<> BoardHost::PlayEntranceAnim(bool animateBlur) { return _levelView->PlayEntranceAnim(animateBlur); }

void BoardHost::SetInteraction(bool isInteractable) {
  _header->SetInteraction(isInteractable);
  _icons->SetInteraction(isInteractable);
}

Task<> BoardHost::ShowInsufficientBoosterPopup(BoosterType type) { return _boosterPopup->ShowPopup(type); }

// The board goes on with its loss at once and does not learn when the sending has ended.
void BoardHost::SendFailLevel() { _sendFailLevel->Execute().RunSilent(); }

Task<> BoardHost::StopForWin() { return _levelFeatures->OnWinningTap(); }

void BoardHost::CommitWin() { _scene->CommitWin(); }

Task<> BoardHost::LevelFail() { return _scene->LevelFail(); }

Task<> BoardHost::LevelComplete() { return _scene->LevelComplete(); }

void BoardHost::LevelStart(bool isPlayOn) { _analytics->LevelStart(isPlayOn); }

void BoardHost::LevelEnd(std::string_view result) { _analytics->LevelEnd(result); }

void BoardHost::BoosterUsed(int boosterId, int remainingBoosterCount) {
  // The id has to be the number of a BoosterType, as BoostersController makes it with the opposite
  // cast.
  _analytics->BoosterUsed(static_cast<BoosterType>(boosterId), remainingBoosterCount);
}

Tutorials::TutorialType BoardHost::RunningTutorial() const { return _tutorials->CurrentTutorialType(); }

Task<> BoardHost::StartTutorial(Tutorials::TutorialType type) { return _tutorials->StartTutorial(type); }

Task<> BoardHost::GetTutorialCompleteAwaiter() { return _tutorials->GetTutorialCompleteAwaiter(); }

void BoardHost::CancelTutorial() { _tutorials->CancelTutorial(); }

void BoardHost::OnBlockerTaught(BlockerType type) {
  // Blockers met while the new-blocker flow is active must not mark their tutorials as completed.
  if (!_newBlockerRun->IsFlowActive()) _newBlockerRun->CompleteTutorials({type});
}

void BoardHost::OnCellUp(int cellId) { _cellTaps->OnCellUp(cellId); }

}  // namespace Kelvo::Lumora::Game
