/*
 * Runs the ladybug through a level as a state machine: None, flying to a tray slot, resting there,
 * then flying to the jar or away, and back to None. Blasts, tray counts, the wait timer and the
 * view's landing calls drive it. A single bug is under way at a time, and its end starts the wait
 * for the next. The wait flags outlive the timer: once the wait is over, later blasts and tray
 * changes try the spawn again until a bug takes off. Level hooks start and stop all this, and the
 * win alone stores the catches.
 */
#include "meta/ladybug/controller/lady_bug_game_controller.h"

#include "app/player/unlocks/feature_tutorial_model.h"
#include "app/player/unlocks/i_feature_tutorial_controller.h"
#include "board/blockers/i_timer_blocker_controller.h"
#include "board/boosters/extra_slot_booster_controller.h"
#include "board/boosters/magic_wand_booster_controller.h"
#include "board/core/collectable_area_controller.h"
#include "board/model/game_model.h"
#include "engine/runtime/random.h"
#include "foundation/log/kelvo_logger.h"
#include "foundation/queue/i_queue_controller.h"
#include "kit/popups/popup_task.h"
#include "meta/ladybug/i_lady_bug_main_controller.h"
#include "meta/ladybug/model/lady_bug_match_model.h"
#include "meta/ladybug/model/lady_bug_model.h"
#include "meta/ladybug/network/lady_bug_cache_helper.h"
#include "meta/ladybug/view/lady_bug_in_game_info.h"
#include "tutorials/i_new_blocker_tutorial_game_controller.h"
#include "tutorials/i_tutorial_controller.h"
#include "tutorials/tutorial_model.h"

namespace Kelvo::Lumora::LadyBug {

void LadyBugGameController::Log(std::string_view message) { KelvoLogger::Info("[LadyBugGameController]{0}", message); }

void LadyBugGameController::PrepareForNewLevel() {
  if (_main->IsAnyLadyBugEventActive()) {
    _view->Init().RunSilent();
  } else {
    _main->GameIconUpdate();
  }
  _match->PrepareForReuse();
  _view->PrepareForReuse();
  // Handlers of the previous level must not count blasts before Start subscribes again.
  Unsubscribe();
}

bool LadyBugGameController::IsLadyBugAvailable() const {
  // The practice levels before a new blocker teach the blocker alone.
  const bool available = _main->IsAnyLadyBugEventActive() && _view->IsSceneReady() && !_practice->IsFlowActive();
  Log(fmt::format("IsLadyBug available: {0}", available));
  return available;
}

void LadyBugGameController::Subscribe() {
  // Dropping the old handlers first keeps one subscription per event when Start comes twice; a
  // doubled OnBlast would count each blast twice.
  Unsubscribe();
  _trayRules->OnBlast.Subscribe(this, &LadyBugGameController::OnBlast);
  _magicWand->OnMagicWandBlast.Subscribe(this, &LadyBugGameController::OnBlast);
  _tray->OnOccupiedCellCountUpdated.Subscribe(this, &LadyBugGameController::OnOccupiedCellCountUpdated);
  _extraSlot->OnExtraSlotBoosterUsed.Subscribe(this, &LadyBugGameController::OnExtraSlotBoosterUsed);
}

void LadyBugGameController::Unsubscribe() {
  _trayRules->OnBlast.Unsubscribe(this);
  _magicWand->OnMagicWandBlast.Unsubscribe(this);
  _tray->OnOccupiedCellCountUpdated.Unsubscribe(this);
  _extraSlot->OnExtraSlotBoosterUsed.Unsubscribe(this);
}

Task<> LadyBugGameController::TryShowTutorial() {
  if (!IsLadyBugAvailable() || _featureTutorials->IsTutorialCompleted(Player::FeatureTutorial::LadyBug)) co_return;
  // Completion is recorded in two places. A player who finished the tutorial by the tutorial model
  // has the feature record brought up to date instead of seeing it again.
  if (_tutorialModel->IsLadyBugTutorialCompleted()) {
    _featureTutorials->CompleteTutorial(Player::FeatureTutorial::LadyBug);
    co_return;
  }
  co_await _tutorials->StartTutorial(Tutorials::TutorialType::LadyBug);
}

void LadyBugGameController::Start() {
  if (!IsLadyBugAvailable()) return;
  Log("[Start]");
  Subscribe();
  // The level's first bug needs no wait, no blasts and no room.
  if (MoveToCollectableArea()) CancelWait();
}

bool LadyBugGameController::MoveToCollectableArea() {
  const int slot = GetSlotIndex();
  if (slot < 0 || slot >= _tray->GameOverLimit()) {
    // A draw past the tray's last cell has nowhere to land: this bug stays away and the next one waits as after a
    // flight away, rather than an unseen bug holding the level's only turn.
    Log(fmt::format("[MoveToCollectableArea] slot {0} has no cell, no bug this time", slot));
    StartWait();
    return false;
  }
  // Set before the view is told, because the landing call moves the state on to
  // IdleCollectableArea and must not be overwritten.
  _match->state = LadyBugState::FlyingToCollectableArea;
  _view->MoveToCollectableArea(slot);
  _match->currentIndex = slot;
  return true;
}

int LadyBugGameController::GetSlotIndex() {
  if (_tutorials->IsTutorialStepsRunning() && _tutorials->CurrentTutorialType() == Tutorials::TutorialType::LadyBug) {
    Log(fmt::format("[GetSlotIndex] tutorial active, use tutorial slot Index: {0}",
                    LadyBugConstants::TutorialSlotIndex));
    return LadyBugConstants::TutorialSlotIndex;
  }
  const int limit = _tray->GameOverLimit();
  // A limit of 7 has its own table; any other limit uses the eight-slot one.
  const auto& chances = limit == 7 ? _rules->SevenSlotChances() : _rules->EightSlotChances();
  // The top 53 bits of a 64-bit number, as many as a double holds exactly, divided by 2^53 give a
  // draw from 0 up to but not including 1.
  const double draw = static_cast<double>(GetRandom().Next() >> 11) / static_cast<double>(1ULL << 53);
  const int slot = WeightedSlot(chances, draw, limit);
  Log(fmt::format("[GetSlotIndex] use weighted random, target slot index: {0}", slot));
  return slot;
}

// Scales the draw to the sum of the weights and walks the list, taking each weight off until
// nothing is left. With weight 1 for slot 2 and weight 3 for slot 5, a draw of 0.2 gives 0.8 and
// stops at slot 2; a draw of 0.5 gives 2, leaves 1 after the first entry and stops at slot 5.
int LadyBugGameController::WeightedSlot(const std::vector<LadyBugChance>& chances, double draw, int gameOverLimit) {
  float sum = 0;
  for (const LadyBugChance& chance : chances) sum += chance.chance;
  double left = draw * static_cast<double>(sum);
  for (const LadyBugChance& chance : chances) {
    // Without this skip a draw of exactly 0 would pick an entry of weight 0, as nothing is left
    // from the beginning.
    if (chance.chance == 0) continue;
    left -= chance.chance;
    if (left <= 0) return chance.index;
  }
  // Reached for an empty or all-zero list. The limit is no valid slot, so MoveToCollectableArea
  // turns it down and waits again.
  return gameOverLimit;
}

void LadyBugGameController::OnMovedToCollectableArea(int index) {
  _match->state = LadyBugState::IdleCollectableArea;
  OnMovedToCollectableAreaEvent.Raise(index);
}

void LadyBugGameController::OnOccupiedCellCountUpdated(int count) {
  // The index counts from 0 and the tray from 1: a bug on slot 3 is caught when the fourth cell
  // fills.
  if (count == _match->currentIndex + 1) {
    if (_match->state == LadyBugState::IdleCollectableArea) {
      MoveToJar();
    } else if (_match->state == LadyBugState::FlyingToCollectableArea) {
      // Too late: the tray filled past the slot before the bug landed.
      MoveToExit();
    }
    return;
  }
  if (_match->state == LadyBugState::None) TrySpawn();
}

void LadyBugGameController::MoveToJar() {
  // Counted at take-off, not at landing. The blasts start again from 0 here; a bug that flies away
  // leaves their count as it is.
  ++_match->capturedBugs;
  _match->currentBlastCount = 0;
  _match->state = LadyBugState::FlyingToJar;
  _view->MoveToJar();
  MoveToJarEvent.Raise();
}

void LadyBugGameController::OnMovedToJar() {
  _view->AddNewBug();
  _match->currentIndex = -1;
  // Back to None before the wait begins, since OnWaitComplete refuses a spawn in any other state.
  _match->state = LadyBugState::None;
  StartWait();
}

void LadyBugGameController::OnIconClicked() {
  if (!_isInfoOpen) ShowInfo().RunSilent();
}

Task<> LadyBugGameController::ShowInfo() {
  // Raised before the first await, so a second tap finds it set. The guards run in reverse order
  // on leaving: the clock resumes, then the flag clears.
  _isInfoOpen = true;
  const Finally closed([this] { _isInfoOpen = false; });
  const auto task = Make<App::PopupTask>(Popups::PopupType::LadyBugInGameInfo);
  _queue->Enqueue(App::QueueContexts::Game, App::PebblemoorQueueItemType::Popup, task);
  if (!co_await task->GetPopup<LadyBugInGameInfo>()) co_return;
  _clock->Pause(/*pauseAnimations=*/true);
  const Finally resumed([this] { _clock->Resume(); });
  co_await task->WaitForDismissal();
}

void LadyBugGameController::MoveToExit() {
  _match->state = LadyBugState::FlyingToExit;
  _view->MoveToExit();
}

void LadyBugGameController::OnMovedToExit() {
  _match->state = LadyBugState::None;
  StartWait();
}

void LadyBugGameController::OnExtraSlotBoosterUsed() {
  // A bug already resting on its slot stays when the tray grows.
  if (_match->state == LadyBugState::FlyingToCollectableArea) MoveToExit();
}

void LadyBugGameController::OnBlast() {
  ++_match->currentBlastCount;
  TrySpawn();
}

void LadyBugGameController::StartWait() {
  // Must come before the flags are set, as it clears both of them and stops a timer still running.
  CancelWait();
  Log("[StartWait]");
  _waitExists = true;
  _waitFinished = false;
  Wait(_rules->RequiredWaitDuration(), _waitCts.Renew()).RunSilent();
}

Task<> LadyBugGameController::Wait(float seconds, CancellationToken token) {
  try {
    co_await DelayUnscaled(seconds, token);
  } catch (const Cancelled&) {
    co_return;
  }
  // The delay may have run out just as the wait was cancelled, with no exception thrown; a
  // cancelled wait must not spawn.
  if (token.IsCancelled()) co_return;
  _waitFinished = true;
  OnWaitComplete();
}

void LadyBugGameController::CancelWait() {
  _waitCts.Cancel();
  _waitExists = _waitFinished = false;
  Log("[CancelWait]");
}

void LadyBugGameController::TrySpawn() {
  Log("[TrySpawn]");
  if (_waitExists && _waitFinished) OnWaitComplete();
}

void LadyBugGameController::OnWaitComplete() {
  Log("[OnWaitComplete]");
  // A bug leaving at the level's end can start a new wait after Stop, so the timer may fire when
  // no level is in progress.
  if (!_game->IsInProgress()) return;
  // A refusal leaves the wait finished. If 3 blasts are required and 2 were made, the next blast
  // passes here without a new wait.
  if (_match->capturedBugs >= _rules->BugLimitPerLevel() || _match->state != LadyBugState::None ||
      _tray->OccupiedCellCount() > LadyBugConstants::MaxOccupiedCellCount ||
      _match->currentBlastCount < _rules->RequiredBlastCount()) {
    return;
  }
  if (MoveToCollectableArea()) CancelWait();
}

void LadyBugGameController::Stop() {
  Log("[Stop]");
  Unsubscribe();
  CancelWait();
  if (_tutorials->IsTutorialStepsRunning() && _tutorials->CurrentTutorialType() == Tutorials::TutorialType::LadyBug) {
    _tutorials->CancelTutorial();
  }
}

Task<> LadyBugGameController::AwaitAnims() {
  // Only a flight to the jar holds the win back; a bug resting or leaving does not.
  co_await WaitUntil([this] { return _match->state != LadyBugState::FlyingToJar; });
}

void LadyBugGameController::Exit() {
  // Tells the view alone; the state changes when OnMovedToExit reports the end of the flight.
  if (_match->state != LadyBugState::None) _view->MoveToExit();
}

void LadyBugGameController::UpdateEventModel() {
  _rules->SetCapturedBugs(_match->capturedBugs);
  // Kept with the win's own save: a game killed before the town hands them to the bar as it starts again.
  _cache->AddUnpaidCatch(_match->capturedBugs);
}

Task<> LadyBugGameController::OnWinningTap() {
  // Stopping first ensures that no new bug sets off while the last one is still on its way to the
  // jar.
  Stop();
  co_await AwaitAnims();
}

void LadyBugGameController::OnLevelWon() {
  Exit();
  UpdateEventModel();
}

void LadyBugGameController::OnLevelStopped() {
  Stop();
  Exit();
}

}  // namespace Kelvo::Lumora::LadyBug
