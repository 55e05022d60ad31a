#include "meta/journey/controller/journey_main_controller.h"

#include "app/player/auth_model.h"
#include "app/player/i_life_countdown_service.h"
#include "app/player/player_model.h"
#include "foundation/log/kelvo_logger.h"
#include "meta/journey/controller/journey_asset_controller.h"
#include "meta/journey/i_journey_analytics.h"
#include "meta/journey/i_journey_cache_helper.h"
#include "meta/journey/model/journey_main_model.h"

namespace Kelvo::Lumora::Journey {

void JourneyMainController::Initialize() {
  _network->SetListener(Weak<IJourneyNetworkListener>(this));
  _icon->SetDelegate(Weak<IJourneyIconControllerDelegate>(this));
  _networkChecker->OnConnectionStatusChanged.Subscribe(
      this, [this](KelvoLib::NetworkStatus status) { OnConnectionStatusChanged(status); });
}

void JourneyMainController::OnLevelCompleted() {
  // A season past its end but not yet told so still counts.
  if (!_model->EventActive()) {
    KelvoLogger::Info("[Journey][MainController] SKIP SAVING JOURNEY STEP PROGRESS BECAUSE EVENT IS NOT ACTIVE");
    return;
  }
  KelvoLogger::Info("[Journey][MainController] LevelCompleted BEFORE => step:{0}, userState: {1}",
                    _model->CurrentStep(), _model->UserStateModel().ToString());
  const int level = _player->NextLevel();
  _model->TryToIncreaseCurrentStepProgress(level, [this](int step) { _analytics->StepWinEvent(step); });
  const bool isPreview = _model->IsPreview(level);
  if (!isPreview) {
    _analytics->PointEvent();
    _icon->OnScoreUpdate(1);
    _cache->SaveUserState();
    TrySync().RunSilent();
  }
  KelvoLogger::Info("[Journey][MainController] LevelCompleted AFTER => step:{0}, isPreview: {1}, userState: {2}",
                    _model->CurrentStep(), BoolText(isPreview), _model->UserStateModel().ToString());
}

Task<> JourneyMainController::TrySync() {
  if (_model->ShouldFinalizeEvent()) {
    _model->MarkAsFinished();
    _icon->OnEventEnded();
    _lives->AdjustMaxLife();
  }
  co_await _network->TrySyncData();
}

void JourneyMainController::OnNetworkListenerEventsFetched() {
  // The pass's lives last only as long as its season.
  _lives->AdjustMaxLife();
  if (_model->IsEventActiveForMe()) {
    StartSeason().RunSilent();
  } else if (_model->EventId() != -1 && _model->ShouldFinalizeEvent()) {
    EndSeason();
  }
}

// Safe to repeat after every fetch: what is there already is neither fetched nor made again.
Task<> JourneyMainController::StartSeason() {
  co_await _assets->DownloadIfAssetsNotReady();
  co_await _icon->InitAndUpdateIcon();
}

void JourneyMainController::EndSeason() { TrySync().RunSilent(); }

void JourneyMainController::OnJourneyTimerExpired() {
  _lives->AdjustMaxLife();
  _icon->OnEventEnded();
  KelvoLogger::Info("[Journey][MainController] Journey expired:Model:{0}", _model->ToString());
  EndSeason();
}

void JourneyMainController::OnConnectionStatusChanged(KelvoLib::NetworkStatus status) {
  if (status != KelvoLib::NetworkStatus::Connected || !_auth->IsAuthenticated()) return;
  if (const auto cached = _cache->GetUserState()) {
    _model->UpdateUserState(cached.get());
    _lives->AdjustMaxLife();
  }
  if (_model->DidInit()) TrySync().RunSilent();
}

Task<> JourneyMainController::OpenJourneyScene() { co_return; }

Task<> JourneyMainController::OnActivateGoldPassButtonClicked(std::string, bool,
                                                              std::function<void(bool, JourneyTicket)> onResult) {
  if (onResult) onResult(false, _model->UserStateModel().ticketType);
  co_return;
}

}  // namespace Kelvo::Lumora::Journey
