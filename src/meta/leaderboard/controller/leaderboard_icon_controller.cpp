/*
 * Opens the leaderboard's scene from the footer icon and keeps the icon's notification in step
 * with the weekly result. A tap passes through checks for a running opening, the network and the
 * queue, and only then runs the scene task. The town takes no input while that task runs.
 */
#include "meta/leaderboard/controller/leaderboard_icon_controller.h"

#include "foundation/log/kelvo_logger.h"
#include "foundation/net/i_network_checker.h"
#include "foundation/queue/queue_controller.h"
#include "kit/popups/i_bad_network_popup_controller.h"
#include "kit/popups/queue_contexts.h"
#include "meta/cards/i_open_scene_task.h"
#include "meta/leaderboard/i_leaderboard_analytics.h"
#include "meta/leaderboard/model/leaderboard_model.h"
#include "meta/main_scene/i_footer_icons_view.h"
#include "meta/town/i_town_canvas_view.h"

namespace Kelvo::Lumora::Leaderboard {

Task<bool> OpenLeaderboardSceneTask::Execute() {
  KelvoLogger::Info("[OpenLeaderboardSceneTask] OpenLeaderboardScene");
  if (!co_await _openScene->ExecuteOpenScene(App::QueueContexts::Leaderboard)) co_return false;
  // Raised only after the scene has opened, so listeners hear nothing of a failed attempt.
  OnLeaderboardSceneOpened.Raise();
  co_return true;
}

void LeaderboardIconController::Initialize() {
  _leaderboardModel->OnStateUpdated.Subscribe(this, &LeaderboardIconController::OnStateUpdated);
}

void LeaderboardIconController::OnStateUpdated() {
  // Set on each state update, so the mark also goes away once the state is no longer
  // UserWonReward.
  _footer->SetNotificationStatus(
      MainScene::FooterIconType::Leaderboard,
      _leaderboardModel->weeklyModel.weeklyFinishState == LeaderboardEnums::WeeklyFinishState::UserWonReward);
}

void LeaderboardIconController::OnIconClicked() {
  KelvoLogger::Info("[Leaderboard] icon clicked");
  OnButtonClicked().RunSilent();
}

Task<> LeaderboardIconController::OnButtonClicked() {
  // A second tap while the scene opens would open it twice.
  if (_isOpening) co_return;
  if (!_network->IsConnected()) {
    co_await _badNetwork->ShowNoNetwork(false);
    co_return;
  }
  const std::string context = _queue->CurrentContextType();
  if (context != App::QueueContexts::Town && context != App::QueueContexts::TownBuild) {
    KelvoLogger::Info("[LeaderboardIcon] Current context is not Town");
    co_return;
  }
  // In Town a waiting queue is enough to refuse the tap; in TownBuild only an active item does.
  if ((context == App::QueueContexts::Town && !_queue->CurrentContext()->IsQueueEmpty()) || _queue->ActiveItem()) {
    KelvoLogger::Info("[LeaderboardIcon] Current context is town and queue is not empty");
    co_return;
  }
  // Set after the last check, so the early returns above can't leave the icon locked. Nothing is
  // awaited between those checks and this line.
  _isOpening = true;
  _townCanvas->SetInteraction(false);
  const bool isOpen = co_await _openScene->Execute();
  if (isOpen) _analytics->LeaderboardClick("main_screen");
  // Runs after a failed opening too; otherwise the town would stay without input and later taps
  // would be ignored.
  _townCanvas->SetInteraction(true);
  _isOpening = false;
}

}  // namespace Kelvo::Lumora::Leaderboard
