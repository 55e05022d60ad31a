/*
 * Runs a single-player level from loading to the return to town as a chain of awaited steps.
 * ShowLevel opens a generated level. A win goes through CommitWin, which pays and advances at
 * once, and then LevelComplete, which celebrates and leads on; a loss goes through LevelFail,
 * which ends in ResumeAttempt, ReplayLevel or the town. OnExitConfirmed can cut in while a popup
 * is open, so the waiting flows compare _exitCount before they go on.
 */
#include "board/session/game_scene_controller.h"

#include <chrono>

#include "analytics/firebase_recommended_analytics.h"
#include "analytics/i_level_analytics.h"
#include "analytics/tutorial_analytics.h"
#include "app/player/player_model.h"
#include "app/popups/level/i_blocker_failed_popup_controller.h"
#include "app/popups/level/i_level_retry_popup_controller.h"
#include "app/popups/level/i_play_on_popup_controller.h"
#include "app/popups/level/i_tutorial_retry_popup_controller.h"
#include "app/shop/i_purchase_item_fetcher.h"
#include "app/startup/game_config.h"
#include "app/startup/i_scene_controller.h"
#include "board/blockers/i_timer_blocker_controller.h"
#include "board/blockers/tile_maker_controller.h"
#include "board/boosters/booster_rules.h"
#include "board/boosters/tile_return_booster_controller.h"
#include "board/core/board_core.h"
#include "board/core/board_presentation.h"
#include "board/core/collectable_area_controller.h"
#include "board/core/i_interaction_controller.h"
#include "board/history/game_recorder.h"
#include "board/model/game_model.h"
#include "board/model/level_model.h"
#include "board/presentation/views/board_view.h"
#include "board/session/boosters_animation_controller.h"
#include "board/session/boosters_controller.h"
#include "board/session/i_level_controller.h"
#include "board/session/i_level_end_controller.h"
#include "board/session/i_level_result_listener.h"
#include "board/session/level_win_rewards.h"
#include "board/session/load_level_data_task.h"
#include "board/session/load_next_level_task.h"
#include "board/session/return_to_town_task.h"
#include "board/session/single_player_blockers_controller.h"
#include "engine/runtime/runtime.h"
#include "foundation/log/kelvo_logger.h"
#include "kit/header/game_header_builder.h"
#include "kit/header/i_game_header_controller.h"
#include "kit/loading/level_loading_controller.h"
#include "kit/popups/queue_contexts.h"
#include "meta/live_events/i_pm_event_controller.h"
#include "meta/offers/i_remove_interstitial_ad_offer_controller.h"
#include "tutorials/i_new_blocker_tutorial_game_controller.h"
#include "tutorials/i_tutorial_controller.h"
#include "ui/audio/i_main_audio_controller.h"
#include "ui/panels/scene_manager.h"

namespace Kelvo::Lumora::Game {
namespace {

using MainScene::GameHeaderBuilder;

// Of the header and the clock's bar.
constexpr float QuickSlide = 0.35f;
constexpr float SlowSlide = 0.5f;

}  // namespace

void GameSceneController::Initialize() {
  _sceneController->GameSceneLoaded();
  _levelAnalytics->CheckForIncompleteLevel();
}

void GameSceneController::OnGameStart() { KelvoLogger::Info("[OnGameStart] Player: {0}", _player->ToString()); }

Task<> GameSceneController::LoadAndGenerateNextLevel() {
  // The player's own level is built first, even when a practice level will replace it, because the
  // check for new blockers comes after it. If the check says yes, the practice level is loaded and
  // generated as well. While a practice run is already active, the first half is skipped.
  if (!_newBlockerRun->IsFlowActive()) {
    co_await _loadLevelData->Execute(_player->NextLevel());
    co_await GenerateLevel();
    if (!_newBlockerRun->CheckNextLevelForNewBlockers()) co_return;
  }
  co_await _loadLevelData->Execute(_newBlockerRun->GetNextLevelId());
  co_await GenerateLevel();
}

Task<> GameSceneController::GenerateLevel() {
  // Wall-clock time around an await, so the logged figure includes any time the task spent
  // suspended.
  const DateTime start = GetRuntime().GetWallClock().UtcNow();
  co_await _levelController->GenerateLevel();
  const std::chrono::duration<double, std::milli> elapsed = GetRuntime().GetWallClock().UtcNow() - start;
  KelvoLogger::Info("[GameSceneController] [GenerateLevel] takes {0} ms", elapsed.count());
}

Task<> GameSceneController::ShowLevel() {
  // Both are moved out of sight before the first await, so the board cannot be seen in place ahead
  // of its entrance in _levelController->ShowLevel.
  _boardView->Tray().SetScreenOffPosition();
  _boardView->Grid().SetScreenOffPosition();
  _liveEvents->Pause();
  _shopFetcher->Pause();
  // Held across every await below and removed only after the last tutorial, so the board takes no
  // moves while the level is still opening.
  _board->interaction->AddBlocker(GameInteractionBlocker::Level);
  _board->state->Start();
  // Sampled once at the opening: infinite life that runs out during the level does not change it
  // here.
  _board->state->didLevelStartWithInfiniteLife = _player->IsInfiniteLifeActive();

  _header->SetToModelValues();
  _header->SetHeaderSettings(GameHeaderBuilder().Exit().Settings().Build());
  _header->Show(QuickSlide, 0).RunSilent();
  _header->SetExitListener(_exitConfirmation.Get());
  _boosterCounts->SetToModelValues();
  _resultListener->OnPrepareLevel();
  _boosters->PrepareForNewLevel();
  _board->recorder->Start(_board->level->LevelId());

  // The booster tutorial is prepared before the board enters, the blocker and level tutorials
  // after it, and the timer blocker comes last of the awaited steps.
  co_await _boosters->TryShowTutorial();
  co_await _levelController->ShowLevel();
  co_await _blockers->TryShowTutorial();
  co_await _resultListener->TryShowLevelTutorial();
  _resultListener->OnShowLevel();
  co_await _blockers->TryShowTimerBlocker();

  _resultListener->OnLevelStarted();
  _board->tileMakers->HandleLevelShow();
  _board->interaction->RemoveBlocker(GameInteractionBlocker::Level);
  _board->state->OnStarted();
  _levelOpenFinished = true;
}

bool GameSceneController::IsCelebratingWin() const {
  // IsWin covers the time between the winning move and LevelComplete; the flag covers
  // LevelComplete itself, even once ShowLevel has restarted the state for the next level. The
  // queue's context ends it: after the switch to Town this is false, although LevelComplete may
  // still be awaiting the steps that follow in town.
  return _queue->CurrentContextType() == App::QueueContexts::Game && (_isCompletingLevel || _board->state->IsWin());
}

// Contains no await, so payment, advance and report all happen within one call and no other task
// on this thread can run between them.
void GameSceneController::CommitWin() {
  _levelOpenFinished = false;
  _board->recorder->Stop();
  _resultListener->OnLevelWon();

  // Has to be read before AdvanceLevel. If the player wins level 12, this stores 12 and
  // NextLevel() then becomes 13. In a practice run NextLevel() does not move, so subtracting one
  // later would give 11; the stored number holds in both cases.
  _completedLevel = _player->NextLevel();
  const int unlockedBoosters = _rewards->ApplyBoosterUnlockRewards();
  // One event for each booster: two unlocks at the same level log two events, none logs nothing.
  for (int i = 0; i < unlockedBoosters; ++i) _levelAnalytics->LogBoosterUnlocked();
  _rewards->PayWin();
  // The listeners rely on the level not having advanced yet, and the report of the level's end on its having done so.
  _resultListener->OnLevelCompleted();
  _currencyAnalytics->EarnVirtualCurrency(Analytics::EarnLocation::LevelComplete, App::GameConfig::LevelWinRewardCoin);
  _header->SetToModelValues();
  // The celebration flies the win's coins and hammer in: until they land the header shows the amounts without them.
  _header->ShowAwaitingFlights(App::GameConfig::LevelWinRewardCoin, App::GameConfig::LevelWinRewardHammer);
  _boosterCounts->SetToModelValues();
  AdvanceLevel();
  _levelAnalytics->LevelEnd(Analytics::LevelEndReason::Win);
}

Task<> GameSceneController::LevelComplete() {
  _isCompletingLevel = true;
  // Resets the flag on every way out, including a flow that ends with an exception such as
  // Cancelled. Otherwise IsCelebratingWin could stay true for the next level.
  const Finally completed([this] { _isCompletingLevel = false; });
  // CommitWin has already advanced the player, hence the subtraction: after winning level 3,
  // NextLevel() is 4 and the question is asked about 3.
  if (_tutorials->IsAlternativeLevelCompleteFlowActive(_player->NextLevel() - 1)) {
    co_await AlternativeFlow();
  } else {
    co_await DefaultFlow(_completedLevel);
  }
}

void GameSceneController::AdvanceLevel() {
  // A practice level moves only the practice run on. The player's level stays where it is and the
  // listeners get no OnLevelAdvanced.
  if (_newBlockerRun->IsFlowActive()) {
    _newBlockerRun->UpdateToNextTutorialLevel();
    return;
  }
  _player->Update({.updateToNextLevel = true});
  _resultListener->OnLevelAdvanced(_player->NextLevel());
}

Task<> GameSceneController::DefaultFlow(int completedLevel) {
  co_await _levelEnd->StartLevelCompleteAnim();
  // Applied only once the celebration has finished. No value means that nothing was earned from an
  // ad, and then no currency event is sent.
  if (const std::optional<int64_t> coins = _rewards->ApplyAdRewards()) {
    _currencyAnalytics->EarnVirtualCurrency(Analytics::EarnLocation::LevelCompleteAd, *coins, completedLevel);
  }
  co_await ReturnAndResumeFetching();
}

// The fetching stays paused here: the town's tutorial resumes it.
Task<> GameSceneController::AlternativeFlow() {
  const int completedLevel = _player->NextLevel() - 1;
  // The first level's own tutorial reports its end.
  if (completedLevel > 1) _tutorialAnalytics->SendTutorialLevelComplete(completedLevel);

  const bool isLast = _tutorials->IsAlternativeLevelCompleteFlowCompleted(completedLevel);
  // Only the last opening level fills up the lives and leads to the town. The lives are set before
  // the animation starts, so the header can show them during it.
  if (isLast) {
    _player->SetToMaxLife();
    _header->UpdateLife(false).RunSilent();
  }
  co_await _levelEnd->StartTutorialLevelCompleteAnim(isLast);
  _tutorialAnalytics->SendTutorialLevelContinue(completedLevel);

  if (isLast) {
    co_await _levelEnd->CompleteTutorialLevelCompleteAnim();
    _tutorialAnalytics->SendTutorialTownUnlock();
    co_await ReturnToTownScene();
  } else {
    // The loading screen hides the end of the celebration and the building of the next level.
    // ShowLevel is awaited too, so LevelComplete does not return until that level is open.
    co_await _loadingScreen->Show();
    co_await _levelEnd->CompleteTutorialLevelCompleteAnim();
    co_await _loadNextLevel->Execute();
    co_await _loadingScreen->Hide();
    co_await ShowLevel();
  }
}

Task<> GameSceneController::LevelFail() {
  // The first match wins, so the order matters: a failed blocker has its own offer, and a board
  // without moves goes straight to the replay popup with no offer to play on. The tutorial check
  // uses NextLevel() without subtracting, because a loss does not advance: losing level 3 asks
  // about 3.
  if (_board->state->IsBlockerFailed()) {
    co_await ShowBlockerFailedPopup();
  } else if (_board->state->IsNoMoreMoves()) {
    co_await ShowReplayPopup();
  } else if (_tutorials->IsAlternativeLevelCompleteFlowActive(_player->NextLevel())) {
    co_await ShowTutorialReplayPopup();
  } else if (co_await Ask(_playOnPopup->ShowPopup())) {
    co_await ProcessPlayOn();
  } else {
    co_await ShowReplayPopup();
  }
}

// A sync may close the level under an open popup. The flow that waits for the answer is then cancelled.
Task<bool> GameSceneController::Ask(Task<bool> popup) {
  // A counter needs no reset, unlike a flag. If it is 0 when the popup opens and an exit raises it
  // to 1, the answer is dropped and the exception unwinds the callers; if it is still 0, the
  // answer is returned.
  const int exitCount = _exitCount;
  const bool answer = co_await popup;
  if (exitCount != _exitCount) throw Cancelled();
  co_return answer;
}

Task<> GameSceneController::ShowBlockerFailedPopup() {
  if (!co_await Ask(_blockerFailedPopup->ShowPopup())) {
    co_await ShowReplayPopup();
    co_return;
  }
  // Undoes the blocker's failure while its type is still at hand in the state, before the failure
  // is cleared and the attempt resumes.
  _blockers->HandleFailUndo(_board->state->failBlockerType);
  _board->state->preCheckFailed = false;
  _board->state->ClearLevelFail();
  ResumeAttempt();
}

Task<> GameSceneController::ShowTutorialReplayPopup() {
  _board->recorder->Stop();
  // The same check as in Ask, but a level that was closed meanwhile ends this flow quietly instead
  // of throwing. The popup's result is not used: closing it means a replay.
  const int exitCount = _exitCount;
  co_await _tutorialRetryPopup->ShowPopup();
  if (exitCount == _exitCount) co_await ReplayLevel();
}

Task<> GameSceneController::ShowReplayPopup() {
  _board->recorder->Stop();
  _resultListener->OnShowReplayPopup();
  if (co_await Ask(_retryPopup->ShowPopup())) {
    co_await ReplayLevel();
    _player->Update({.lifeToAdd = -1});
  } else {
    _board->state->didLevelStartWithInfiniteLife = false;
    co_await _levelEnd->PlayFailAnim();
    co_await ReturnAndResumeFetching();
  }
}

Task<> GameSceneController::ProcessPlayOn() {
  if (_board->state->failReason == LevelFailReason::CollectableArea) {
    _board->tray->SyncCollectableAreaModels();
    // Started in a statement of its own so that the tiles' return begins before the blockers'
    // step. As arguments of one call the two could be evaluated in either order.
    const Task<> tilesBack = _boosterRules->tileReturn->Use();
    co_await WhenAll(tilesBack, _blockers->ProcessPlayOn());
  } else if (_board->state->failReason == LevelFailReason::Timer) {
    co_await _blockers->ProcessPlayOn();
  }
  ResumeAttempt();
}

// Shared end of the two rescues, play-on and blocker undo. The recorder was not stopped on either
// path, so the recording runs on through the rescue. Input is given back last, once state, counts
// and timer are running again.
void GameSceneController::ResumeAttempt() {
  _boosters->UpdateBoosterStates();
  _boosterCounts->SetToModelValues();
  _header->SetToModelValues();
  _board->state->Start();
  _levelAnalytics->LevelStart(/*isPlayOn=*/true);
  _blockers->ResumeTimer();
  _board->interaction->RemoveBlocker(GameInteractionBlocker::Level);
}

Task<> GameSceneController::ReplayLevel() {
  StopLevelExtras();
  _board->state->OnRestart();
  // The three exits run together, and loading starts only when all of them have finished, so the
  // old board is not replaced while it is still sliding out.
  co_await WhenAll(_levelEnd->PlayExitAnim(/*animateBlur=*/false), _header->Hide(QuickSlide, 0),
                   _clock->HideBar(QuickSlide));
  co_await _loadNextLevel->Execute();
  _header->Show(SlowSlide, 0).RunSilent();
  OnReplayLevel.Raise();
  co_await ShowLevel();
}

Task<> GameSceneController::OnExitConfirmed() {
  // Raised before anything else, so a flow that is waiting for a popup sees the change whenever
  // its answer arrives.
  ++_exitCount;
  _board->recorder->Stop();
  _header->UpdateLife(false).RunSilent();
  // Skipped for a level that has already failed, for example when leaving with a popup open after
  // a loss. Its own fail reason is then kept, and no further end of level is reported from here.
  if (!_board->state->IsFailed()) {
    _board->state->ResetWinStreak();
    _board->state->didLevelStartWithInfiniteLife = false;
    _board->state->SetFailReason(LevelFailReason::Exit);
    _levelAnalytics->LevelEnd(Analytics::LevelEndReason::Fail);
  }
  _resultListener->OnExitConfirmed();
  _board->interaction->AddBlocker(GameInteractionBlocker::Level);
  // A level closed without the confirmation still has its clock running, and would be lost again in the town.
  _blockers->PauseTimer(/*pauseAnimations=*/false);
  // Lets running board animations finish before the scene is taken down.
  co_await _board->animations->AwaitAnims();
  co_await ReturnAndResumeFetching();
}

void GameSceneController::StopLevelExtras() {
  _resultListener->OnLevelStopped();
  _boosters->StopTutorial();
}

Task<> GameSceneController::ReturnToTownScene(bool resumeFetching) {
  _levelOpenFinished = false;
  StopLevelExtras();
  // The header stays dead to presses from here until the town is open and its return animations
  // are warmed up, so nothing can be tapped in mid-change.
  _header->SetInteraction(false);
  _header->Hide(SlowSlide, 0).RunSilent();
  _clock->HideBar(SlowSlide).RunSilent();
  co_await _levelEnd->PlayExitAnim(/*animateBlur=*/true);

  _boosterCounts->SetToModelValues();
  _header->SetHeaderSettings(GameHeaderBuilder().ShowAll(/*withMenu=*/true).Build());
  _header->SetPlusIcon(true);
  co_await _sceneManager->Open("Town");
  _audio->StopMusic();
  _audio->PlayMainThemeMusic();
  co_await _returnToTown->WarmUpTownReturnAnimations();
  _header->SetInteraction(true);
  OnReturnToTownScene.Raise();
  co_await _returnToTown->Execute();

  _header->SetToModelValues();
  if (resumeFetching) {
    _liveEvents->Resume(/*fetchImmediately=*/true);
    _shopFetcher->Resume(/*fetchImmediately=*/true);
  }
  _queue->SwitchContext(App::QueueContexts::Town);
  co_await _removeAdsOffer->TryToShowAfterInterstitial();
  co_await _resultListener->OnBackInTown();
}

}  // namespace Kelvo::Lumora::Game
