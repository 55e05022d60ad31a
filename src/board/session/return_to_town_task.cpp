/*
 * Runs the steps between the end of a level and the town: after a win the celebration and the ad
 * attempt, then the connect popup's turn, and last the building of the next level. Each awaited
 * step holds back the ones after it.
 */
#include "board/session/return_to_town_task.h"

#include "app/player/player_model.h"
#include "app/services/ads/i_interstitial_ad_controller.h"
#include "app/services/social/i_fb_connect_popup_controller.h"
#include "board/model/game_model.h"
#include "board/session/i_level_end_controller.h"
#include "board/session/i_level_result_listener.h"
#include "board/session/load_next_level_task.h"
#include "kit/ads/ad_mon_model.h"
#include "meta/main_scene/i_icon_score_animation_manager.h"
#include "meta/town/i_town_controller.h"
#include "tutorials/i_new_blocker_tutorial_game_controller.h"
#include "tutorials/i_tutorial_controller.h"

namespace Kelvo::Lumora::Game {

Task<> ReturnToTownTask::WarmUpTownReturnAnimations() { return _town->WarmUpTownReturnAnimations(); }

Task<> ReturnToTownTask::Execute() {
  const bool isWin = _gameModel->IsWin();
  // The last of the opening levels has closed its own screen.
  if (isWin && !_tutorials->IsAlternativeLevelCompleteFlowCompleted(_player->NextLevel() - 1)) co_await CelebrateWin();
  _connectPopup->OnReturnToTown(isWin);
  if (isWin && _newBlockerRun->IsFlowActive()) _town->EnqueuePlayNextLevel();
  co_await _loadNextLevel->Execute();
}

Task<> ReturnToTownTask::CelebrateWin() {
  // Input stays off until the ad attempt is over, so that taps cannot cut into the celebration.
  _town->SetInteraction(false);
  co_await NextFrame();
  co_await _levelEnd->CompleteLevelCompleteAnim();
  co_await _iconScores->AwaitIconAnimations();
  co_await _levelFeatures->CelebrateWinInTown();
  // The placement may be absent. If it is there, it hears of the level's end before the ad is
  // tried.
  if (const auto placement = _adMonModel->LevelEndPlacement()) placement->LevelEnded();
  co_await _interstitials->TryShowAd(Services::AdMonPlacement::LevelEnd);
  _town->SetInteraction(true);
}

}  // namespace Kelvo::Lumora::Game
