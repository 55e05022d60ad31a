/*
 * Carries a duel from Play to the first playable moment, and back to the town.
 * DuelMainController::StartMatchMaking is the spine: it searches an opponent, covers the screen
 * with the transition, loads the scene, builds the boards, shakes hands with the server and opens
 * the match, awaiting one task object after another. A failed search gives Play back in the popup;
 * a later reported failure goes through DuelExitTask, which also brings back the town's icons and
 * header. The steps share DuelMatchModel, and the scene is reached through the weak controller it
 * registers.
 */
#include "meta/duel/controller/duel_main_controller.h"

#include "app/player/player_model.h"
#include "app/popups/messages/generic_text_popup_data.h"
#include "app/shop/i_purchase_item_fetcher.h"
#include "foundation/log/kelvo_logger.h"
#include "kit/header/game_header_builder.h"
#include "kit/header/i_game_header_controller.h"
#include "kit/loading/level_loading_controller.h"
#include "kit/popups/popup_task.h"
#include "meta/duel/controller/duel_icon_controller.h"
#include "meta/duel/controller/duel_popup_controller.h"
#include "meta/duel/controller/duel_transition_controller.h"
#include "meta/duel/duel_constants.h"
#include "meta/duel/duel_event_model.h"
#include "meta/duel/duel_match_model.h"
#include "meta/duel/i_duel_analytics.h"
#include "meta/duel/network/duel_commands.h"
#include "meta/live_events/i_pm_event_controller.h"
#include "meta/main_scene/i_icons_panel_controller.h"
#include "protocol/messages.h"
#include "protocol/realtime/duel_network_model.h"
#include "protocol/realtime/long_polling_controller.h"
#include "protocol/realtime/long_polling_signals.h"
#include "protocol/realtime/matchmaking_controller.h"
#include "ui/assets/remote_assets.h"
#include "ui/audio/i_main_audio_controller.h"
#include "ui/panels/scene_manager.h"

namespace Kelvo::Lumora::Duel {
namespace {

using Services::RemoteAssetHelpers::IsAssetDownloaded;

// Above the popups, so that the loading screen hides the scene that is left behind a failed start.
constexpr int OverrideSortingOrder = MainScene::LevelLoadingController::AbovePopupsOrder + 11;

std::string AssetLabel() { return std::string(DuelConstants::AssetLabel); }

}  // namespace

Task<bool> DuelMatchmakingTask::Execute() {
  // A fresh source for this search, so that the cancel of an earlier one cannot end it.
  _cts.emplace();
  const Task<bool> search =
      _matchmaking->StartMatchmaking(Network::MatchmakingType::InstantDuel, Weak<Object>(this), {}, {});
  // The search gives up by itself at its own deadline, a moment after the popup's countdown has run out.
  const int first = co_await WhenAny(search, UntilCancelled(_cts->Token(), search));
  // Index 0 is the search. If the cancel wins, first is 1 and the result, which may not exist yet,
  // is not read.
  co_return first == 0 && search.Result();
}

Task<> DuelMatchmakingTask::UntilCancelled(CancellationToken token, Task<bool> search) {
  // A dismissed popup ends the wait early, and without an error.
  co_await WaitUntil([token, search] { return token.IsCancelled() || search.IsDone(); });
}

// A dismissed search brings two calls, one from OnDismissButtonClicked and one from
// OnMatchMakingFailed after Execute has returned false. Before the first search there is no
// source, and just the matchmaking is told.
Task<> DuelMatchmakingTask::Cancel() {
  if (_cts) _cts->Cancel();
  co_await _matchmaking->CancelMatchmaking(Network::MatchmakingType::InstantDuel);
}

Task<bool> InitDuelTask::Execute() {
  const Task<> hideIcons = _icons->HideAllIconsTask(0);
  const Task<> hideHeader = _header->Hide(0, 0);
  co_await _scenes->CacheScene(std::string(DuelConstants::SceneKey));
  IDuelMainController& main = *_main;
  // A cached scene is not enough: GenerateLevels needs its controller, which arrives through
  // RegisterSceneController.
  co_await WaitUntil([&main] { return static_cast<DuelMainController&>(main).HasSceneController(); });
  co_await WhenAll(hideIcons, hideHeader);
  co_return true;
}

void DuelReadyTask::Initialize() {
  _signals->On<Network::InstantDuelStartedSignal>().Subscribe(this, [this](const auto&) { OnReadyResponse(); });
}

void DuelReadyTask::Dispose() { _signals->On<Network::InstantDuelStartedSignal>().Unsubscribe(this); }

// Listening and the wait both begin before the ready call, so a start message that comes while the
// call is under way still counts. The time the call takes is therefore part of ReadyTimeout. Each
// failure stops the listener here; on success OnReadyResponse has done so.
Task<DuelReadyStatus> DuelReadyTask::Execute() {
  _duelNetwork->Reset();
  _started.emplace();
  _longPolling->Start(std::string(ListenerName));
  const Task<bool> start = WaitForStart();
  if (!co_await _readyTask->Execute()) {
    _longPolling->Stop(std::string(ListenerName));
    co_return DuelReadyStatus::PlayerFailed;
  }
  if (co_await start) co_return DuelReadyStatus::Success;
  _longPolling->Stop(std::string(ListenerName));
  // No start came in time. The player's own missing or slow connection is blamed first, and the
  // opponent only when the player's is good.
  co_return !_network->IsConnected() || _network->IsSlowConnection() ? DuelReadyStatus::PlayerFailed
                                                                     : DuelReadyStatus::OpponentFailed;
}

Task<bool> DuelReadyTask::WaitForStart() {
  const Task<DuelReadyStatus> started = _started->GetTask();
  if (!co_await EndsWithin(started, DuelConstants::ReadyTimeout)) co_return false;
  co_return started.Result() == DuelReadyStatus::Success;
}

void DuelReadyTask::OnReadyResponse() {
  KelvoLogger::Info("[DuelReadyTask] DuelReady longPolling is starting");
  const auto& ready = _duelNetwork->readyResult;
  // The subscription lives from Initialize to Dispose, so a signal can come before Execute has
  // made _started, or carry another duel's id; both are ignored.
  if (!ready || ready->duel_id != _match->id || !_started) return;
  _started->Resolve(DuelReadyStatus::Success);
  _longPolling->Stop(std::string(ListenerName));
}

// Pauses what DuelExitTask later resumes. The expiry watch starts after the scene has opened, so
// loading does not use up the match's time.
Task<> OpenDuelTask::Execute() {
  _events->Pause();
  _catalogue->Pause();
  _queue->SwitchContext(App::QueueContexts::Duel);
  co_await _scenes->Open(std::string(DuelConstants::SceneKey));
  _checker->Start(static_cast<float>(_match->durationSeconds) + DuelConstants::MatchStartDuration);
  _audio->StopMusic();
  _audio->PlayLevelTheme();
}

void DuelExitTask::RestoreTown() {
  _icons->ShowAllIconsTask(0).RunSilent();
  _header->SetToModelValues();
  _header->SetHeaderSettings(MainScene::GameHeaderBuilder().ShowAll(true).Build());
  _header->Show(0, 0).RunSilent();
}

Task<> DuelExitTask::LeaveScene() {
  co_await _scenes->Open("Town");
  _scenes->ReleaseSceneAsync(std::string(DuelConstants::SceneKey));
}

// The town is restored and the scenes change under the loading screen. Events, catalogue and the
// Town queue come back after it has gone.
Task<> DuelExitTask::Execute() {
  co_await _loading->Show();
  RestoreTown();
  co_await LeaveScene();
  _audio->StopMusic();
  _audio->PlayMainThemeMusic();
  co_await _loading->Hide();
  _events->Resume(false);
  _catalogue->Resume(false);
  _queue->SwitchContext(App::QueueContexts::Town);
}

// Throws for Success, which has no failure text. OnReadyFailed gets here before OpenDuelTask has
// run, so the music is left alone.
Task<> DuelExitTask::ExecuteAfterFailedStart(DuelReadyStatus status) {
  if (status == DuelReadyStatus::Success) throw std::out_of_range("duelReadyStatus");
  _loading->OverrideSortingOrder(OverrideSortingOrder);
  co_await _loading->Show();
  // Queued before the text popup, which AddToFirst then puts ahead of it, so the player reads the
  // reason first and finds the entry popup after it.
  _popup->ShowPopup(true).RunSilent();
  const auto type = status == DuelReadyStatus::PlayerFailed ? Popups::GenericTextPopupType::DuelReadyPlayerFailed
                                                            : Popups::GenericTextPopupType::DuelReadyOpponentFailed;
  _queue->AddToFirst(
      App::QueueContexts::Town,
      Make<App::PopupTask>(Popups::PopupType::GenericTextPopup,
                           Popups::GenericTextPopupData(type, {DuelConstants::GroupedNumber(_event->cost)})));
  co_await _popup->Dismiss();
  RestoreTown();
  _transition->CancelReady();
  co_await LeaveScene();
  _loading->SetDefaultSortingOrder();
  co_await _loading->Hide();
  _events->Resume(false);
  _catalogue->Resume(false);
  _queue->SwitchContext(App::QueueContexts::Town);
}

void DuelMainController::Initialize() {
  _icon->SetDelegate(Weak<DuelMainController>(this));
  _networkController->SetListener(Weak<IDuelNetworkListener>(this));
  _countdown->onUpdate = [this](int remaining) { _popup->UpdateCountdown(static_cast<float>(remaining)); };
  // The countdown can run out a moment before the search ends. Play is then back while _entering
  // is still set, and OnPlayButtonClicked refuses it.
  _countdown->onComplete = [this] {
    _popup->ShowPlayButton();
    _popup->ShowReelDefault();
  };
}

void DuelMainController::Log(std::string_view text) { KelvoLogger::Info("[Duel][DuelMainController] {0}", text); }

void DuelMainController::RegisterSceneController(Weak<IDuelSceneController> sceneController) {
  _sceneController = std::move(sceneController);
}

void DuelMainController::DuelNetworkOnEventUpdateResponse() { RefreshAssets().RunSilent(); }

// Downloads just for an active event whose assets are missing. The icon is updated whether or not
// the download succeeded, since CanShowIcon checks event and assets again.
Task<> DuelMainController::RefreshAssets() {
  const bool isActive = _event->IsEventActive();
  const bool areAssetsReady = IsAssetDownloaded(*this, DuelConstants::AssetLabel);
  Log(fmt::format("event active: {0}, areAssetsReady: {1}", isActive, areAssetsReady));
  if (isActive && !areAssetsReady) {
    const bool downloaded = co_await Services::DownloadRemoteAsset(*this, AssetLabel());
    Log(fmt::format("Download result Duel Label: {0}", downloaded));
  }
  _icon->Update().RunSilent();
}

Task<> DuelMainController::TryShowFirstTime() {
  if (_event->isPreview) co_return;
  if (!IsAssetDownloaded(*this, DuelConstants::AssetLabel) || !_event->IsEventActive()) {
    Log("Can't show duel popup, return");
    co_return;
  }
  co_await _popup->TryShowFirstTime();
}

Task<> DuelMainController::OnDuelIconClicked() {
  _match->SetPlayer(*_player);
  co_await _popup->ShowPopup(false);
}

bool DuelMainController::OnPlayButtonClicked() {
  if (_entering) return false;
  _entering = true;
  StartMatchMaking().RunSilent();
  // The view is made during the search; StartMatchMaking calls CreateView again, which keeps a
  // view that is still there.
  _transition->CreateView().RunSilent();
  return true;
}

void DuelMainController::OnDismissButtonClicked() {
  // A stopped countdown does not reach onComplete, so the closing popup is not given its Play
  // button that way. The cancel makes Execute return false, and StartMatchMaking ends through
  // OnMatchMakingFailed.
  _countdown->Stop();
  _matchmakingTask->Cancel().RunSilent();
}

Task<> DuelMainController::StartMatchMaking() {
  // However the entry ends, also by an error, the next Play may start one.
  struct EntryEnd {
    bool& entering;
    ~EntryEnd() { entering = false; }
  } const entryEnd{_entering};
  _match->Reset();
  _match->SetPlayer(*_player);
  _countdown->Start(DuelConstants::MatchmakingDuration);
  if (!co_await _matchmakingTask->Execute()) {
    co_await OnMatchMakingFailed();
    co_return;
  }
  // The opponent is found, so the countdown must not run out and give Play back.
  _countdown->Stop();
  co_await _transition->CreateView();
  co_await _popup->OnMatchmakingSuccess();
  _transition->InitView();
  // Has to cover the screen before InitDuelTask hides the town's icons and header.
  co_await _transition->ShowLoadingScreen();
  // A failed load skips the boards. Either failure counts as the player's, since the server has
  // not yet been told that this side is ready.
  if (!co_await _initTask->Execute() || !co_await GenerateLevels()) {
    Log("[DuelMainController][OnDuelInitFailed]");
    co_await OnReadyFailed(DuelReadyStatus::PlayerFailed);
    co_return;
  }
  const DuelReadyStatus status = co_await _readyTask->Execute();
  if (status != DuelReadyStatus::Success) {
    co_await OnReadyFailed(status);
    co_return;
  }
  co_await StartMatch();
}

Task<bool> DuelMainController::GenerateLevels() {
  const Ref<IDuelSceneController> scene = _sceneController.Lock();
  if (!scene) co_return false;
  try {
    co_await scene->GenerateLevel();
  } catch (const std::exception& error) {
    // A level that cannot be built leaves the transition up with nothing behind it; the start is given up instead.
    KelvoLogger::Error("[DuelMainController] The duel's boards could not be built: {0}", error.what());
    co_return false;
  }
  co_return true;
}

Task<> DuelMainController::OnMatchMakingFailed() {
  _countdown->Stop();
  co_await _matchmakingTask->Cancel();
  _popup->ShowPlayButton();
  _popup->ShowReelDefault();
}

Task<> DuelMainController::StartMatch() {
  _popup->Dismiss().RunSilent();
  _analytics->OnDuelJoin();
  co_await _openTask->Execute();
  co_await _transition->ShowGameScreen();
  if (const Ref<IDuelSceneController> scene = _sceneController.Lock()) co_await scene->OnMatchStart();
  // Queued under Town, the context that DuelExitTask switches back to, so the entry popup is
  // offered after the match.
  _popup->ShowPopup(true).RunSilent();
}

Task<> DuelMainController::OnReadyFailed(DuelReadyStatus status) {
  Log("[DuelMainController][ReadyFailed]");
  co_await _exitTask->ExecuteAfterFailedStart(status);
}

}  // namespace Kelvo::Lumora::Duel
