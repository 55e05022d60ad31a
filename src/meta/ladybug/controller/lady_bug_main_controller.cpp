/*
 * Decides when the ladybug event is visible and carries its catches from the level to the town.
 * OnEventUpdate is the poll: it checks the progress event and the league, gets the art, and then
 * adds or removes the league's icon, the jar icon and the progress bar. In the town,
 * TryToUpdateProgress pays the stored catches into the bar. The intro popup goes through the
 * town's queue, guarded by one flag for an open intro and by the id of the event it was last
 * offered for.
 */
#include "meta/ladybug/controller/lady_bug_main_controller.h"

#include "board/model/game_model.h"
#include "board/presentation/i_game_icons_view.h"
#include "foundation/log/kelvo_logger.h"
#include "foundation/net/i_network_checker.h"
#include "foundation/queue/i_queue_controller.h"
#include "kit/popups/popup_task.h"
#include "meta/ladybug/controller/lady_bug_progress_controller.h"
#include "meta/ladybug/i_lady_bug_analytics.h"
#include "meta/ladybug/i_lady_bug_league_controller.h"
#include "meta/ladybug/model/lady_bug_league_model.h"
#include "meta/ladybug/model/lady_bug_model.h"
#include "meta/ladybug/model/lady_bug_progress_bar_model.h"
#include "meta/ladybug/network/lady_bug_cache_helper.h"
#include "meta/ladybug/network/lady_bug_sync_command.h"
#include "meta/ladybug/view/lady_bug_intro_popup.h"
#include "meta/town/i_town_controller.h"
#include "ui/assets/remote_assets.h"

namespace Kelvo::Lumora::LadyBug {
namespace {

// One value serves for adding, finding and erasing, all of which compare icons by equality.
const Game::GameIconData JarIcon{Game::GameIconData::GameIconSide::Left, std::string(LadyBugConstants::GameIconKey)};

}  // namespace

void LadyBugMainController::Log(std::string_view message) {
  KelvoLogger::Info("[LadyBug][LadyBugMainController] {0}", message);
}

// Either event is enough for bugs in levels, but the progress event stops counting once its steps
// are all completed.
bool LadyBugMainController::IsAnyLadyBugEventActive() const {
  return (_progressBar->IsEventActive() && !_progressBar->HasCompletedAllSteps()) || _league->IsEventActiveDuration();
}

bool LadyBugMainController::ShowLadyBugLeague() const {
  // A league in preview is shown, though it does not by itself make IsAnyLadyBugEventActive true.
  return _league->leagueData.isPreview || _league->IsEventActiveForMe();
}

Task<bool> LadyBugMainController::AreAssetsReady() {
  co_return Services::RemoteAssetHelpers::IsAssetDownloaded(*this, LadyBugConstants::AssetLabel);
}

Task<> LadyBugMainController::OnEventUpdate() {
  const bool active = IsAnyLadyBugEventActive();
  const bool league = ShowLadyBugLeague();
  if (!active && !league) {
    Log(fmt::format(" event active: {0}", active));
    // The league's icon goes with its league.
    _leagueController->Update();
    ProgressBarUpdate();
    GameIconUpdate();
    co_return;
  }
  if (!_assetsReady) _assetsReady = co_await AreAssetsReady();
  Log(fmt::format("event active: {0}, leagueActive: {1} areAssetsReady: {2}", active, league, _assetsReady));
  _assetsReady = co_await TryToDownloadAssets();
  _leagueController->SetAssetStatus(_assetsReady);
  // Without the art neither the jar icon nor the bar is touched; a later call tries again.
  if (!_assetsReady) co_return;
  // Asked anew instead of using the value from the top, because the league may have begun or ended
  // during the download.
  if (ShowLadyBugLeague()) _leagueController->Update();
  GameIconUpdate();
  ProgressBarUpdate();
}

// Callers that come while a download runs share it: the first one creates the completion and
// resolves it, the others wait on the same one and get the same answer.
Task<bool> LadyBugMainController::TryToDownloadAssets() {
  if (co_await AreAssetsReady()) co_return true;
  // A download that failed is tried again at a later poll: the art may come with a better connection.
  if (!_assetsDownloading) {
    _assetsDownloading = true;
    _assetDownload.emplace();
    const Finally done([this] { _assetsDownloading = false; });
    co_await Services::DownloadRemoteAsset(*this, std::string(LadyBugConstants::AssetLabel));
    // The answer is a fresh check of the asset, not the mere end of the download, so a failed one
    // yields false.
    _assetDownload->Resolve(co_await AreAssetsReady());
  }
  co_return co_await *_assetDownload;
}

void LadyBugMainController::GameIconUpdate() {
  auto& icons = _gameModel->activeIcons;
  // Looking first makes repeated polls harmless: the icon is added once and removed once.
  const bool listed = std::ranges::find(icons, JarIcon) != icons.end();
  if (IsAnyLadyBugEventActive() && _assetsReady && !listed) {
    Log("[GameIcon] Add to game icons");
    icons.push_back(JarIcon);
  } else if (!IsAnyLadyBugEventActive() && listed) {
    Log("[GameIcon] Remove from game icons");
    std::erase(icons, JarIcon);
    // The view is there only at times, while the list in the model is always kept up to date.
    if (_gameIcons) _gameIcons->RemoveIcon(JarIcon);
  }
}

void LadyBugMainController::ProgressBarUpdate() {
  // The bar's own event, not the league's: a bar whose steps are all paid stays away while the league runs on.
  if (_progressBar->IsEventActive() && !_progressBar->HasCompletedAllSteps()) {
    _progress->TryToCreateProgressBar();
    return;
  }
  // Inside a level the bar waits for the town, where the level's catches may still arrive.
  if (_queue->CurrentContextType() == App::QueueContexts::Game) return;
  _progress->TryToRemoveProgressBar();
}

Task<> LadyBugMainController::SyncProgressPoint() {
  // A sync needs permission, a connection and a running event. A failed one is just logged; no
  // points are changed here.
  if (!CanSyncEvent()) co_return;
  if (!_network->IsConnected()) {
    KelvoLogger::Warn("[LadyBug][TryToSyncProgressPoint] Skip request... THERE IS NO CONNECTION");
    co_return;
  }
  if (!_progressBar->IsEventActive()) co_return;
  if (!co_await _sync->Execute()) KelvoLogger::Warn("[LadyBug][TryToSyncProgressPoint] Sync request... FAIL");
}

Task<> LadyBugMainController::TryToUpdateProgress() {
  // Also the bugs of a win that a killed game never brought to the town.
  const int caught = _cache->GetUnpaidCatch();
  _ladyBug->ResetCapturedBugs();
  if (caught < 1) co_return;
  // Cleared before the await, so a second call during the update finds nothing and cannot pay the
  // same bugs twice.
  _cache->ClearUnpaidCatch();
  co_await _progress->UpdateProgress(caught);
  // These points may complete the last step, after which the jar icon has to go unless the league
  // is active.
  GameIconUpdate();
}

Task<bool> LadyBugMainController::CanShow() {
  if (!_progressBar->IsEventActive()) co_return false;
  const bool ready = co_await AreAssetsReady();
  // Compared by event id, so a new event gets its own intro although an earlier one was shown.
  const bool shown = _introShownForEvent == _progressBar->EventId();
  const bool canShow = ready && !shown && _network->IsConnected();
  if (!canShow) {
    Log(fmt::format(
        "Can't show ladyBug popup, return _didShowPopupInSession: {0}, IsEventActive: {1}, assetsReady: {2}", shown,
        _progressBar->IsEventActive(), ready));
  }
  co_return canShow;
}

Task<> LadyBugMainController::TryShowProgressEventIntro() {
  if (!co_await CanShow()) co_return;
  // Noted before the popup is queued: an intro that its condition then drops still counts as
  // offered for this event.
  _introShownForEvent = _progressBar->EventId();
  co_await ShowIntroPopup(/*autoShow=*/true);
}

Task<> LadyBugMainController::ShowIntroPopup(bool autoShow) {
  if (_introOpen) co_return;
  _introOpen = true;
  _analytics->LogIntroPopupOpen();
  LadyBugIntroPopupData data(_progressBar->EndDate());
  Ref<App::PopupTask> task;
  if (autoShow) {
    // Only for a player who has not caught a bug yet, when its turn comes.
    task = Make<App::ConditionalPopupTask>(
        [this] { return _progressBar->TotalPoint() == 0 && _progressBar->IsEventActive(); },
        Popups::PopupType::LadyBugIntroPopup, std::move(data));
  } else {
    task = Make<App::PopupTask>(Popups::PopupType::LadyBugIntroPopup, std::move(data));
  }
  _queue->Enqueue(App::QueueContexts::Town, App::PebblemoorQueueItemType::Popup, task);
  // One intro at a time: a tap on the bar while one waits for its turn or shows opens no second.
  ReleaseIntroOnDismissal(task).RunSilent();
  const Ref<LadyBugIntroPopup> popup = co_await task->GetPopup<LadyBugIntroPopup>();
  if (!popup) co_return;
  // The handler is stored in the popup's own event; a strong reference in it would keep the popup
  // alive through itself.
  const Weak<LadyBugIntroPopup> weak(popup);
  popup->OnPlayButtonClicked.Subscribe(this, [this, weak] {
    if (const auto shown = weak.Lock()) OnIntroPlay(shown).RunSilent();
  });
}

Task<> LadyBugMainController::ReleaseIntroOnDismissal(Ref<App::PopupTask> task) {
  co_await task->WaitForDismissal();
  _introOpen = false;
}

// The popup is taken as a strong reference by value, which keeps it alive over both awaits.
Task<> LadyBugMainController::OnIntroPlay(Ref<LadyBugIntroPopup> popup) {
  Log("[LadyBugIntroPopupController] OnPlayButtonClicked");
  if (_progressBar->IsEventActive()) {
    co_await popup->Hide();
    _town->TryToOpenLevel();
  }
  // Runs even when the event ended while the popup was open. The dismissal is also what
  // ReleaseIntroOnDismissal waits for to allow the next intro.
  co_await popup->Dismiss();
}

}  // namespace Kelvo::Lumora::LadyBug
