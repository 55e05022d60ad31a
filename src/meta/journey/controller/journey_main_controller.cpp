#include "meta/journey/controller/journey_main_controller.h"

#include "app/player/auth_model.h"
#include "app/player/i_life_countdown_service.h"
#include "app/player/player_model.h"
#include "app/shop/i_pm_purchase_controller.h"
#include "app/shop/model/pm_purchase_model.h"
#include "engine/text/glyph_predrawer.h"
#include "foundation/log/kelvo_logger.h"
#include "foundation/queue/i_queue_controller.h"
#include "kit/header/i_game_header_controller.h"
#include "kit/popups/queue_contexts.h"
#include "kit/store/i_purchase_service.h"
#include "meta/cards/i_open_scene_task.h"
#include "meta/journey/controller/journey_asset_controller.h"
#include "meta/journey/controller/journey_gold_pass_popup_controller.h"
#include "meta/journey/controller/journey_scene_controller.h"
#include "meta/journey/i_journey_analytics.h"
#include "meta/journey/i_journey_cache_helper.h"
#include "meta/journey/model/journey_main_model.h"

namespace Kelvo::Lumora::Journey {

void JourneyMainController::Initialize() {
  _network->SetListener(Weak<IJourneyNetworkListener>(this));
  _icon->SetDelegate(Weak<IJourneyIconControllerDelegate>(this));
  _networkChecker->OnConnectionStatusChanged.Subscribe(
      this, [this](KelvoLib::NetworkStatus status) { OnConnectionStatusChanged(status); });
  _purchases->OnProductsFetched.Subscribe(this, &JourneyMainController::RegisterPassProducts);
  if (_store->IsInitialized()) RegisterPassProducts();
}

void JourneyMainController::RegisterPassProducts() {
  if (_areProductsRegistered) return;
  JourneyPurchaseModel& passes = _model->PurchaseModel();
  if (passes.skuList.empty()) return;
  std::vector<const Services::PurchaseItem*> products;
  for (const std::string& sku : passes.skuList) products.push_back(_shop->ProductBySku(sku));
  passes.SetStoreProducts(products);
  if (!passes.journeyProductList.empty()) _shop->AddExternalItems(passes.journeyProductList);
  _areProductsRegistered = true;
}

// Once in each season, whether the pass was bought here or its purchase was delivered again after a kill and reached
// the game through the server's state.
void JourneyMainController::FillLivesForNewPass() {
  if (!_model->UserStateModel().HasGoldPass() || !_model->EventActive()) return;
  const std::string season = std::to_string(_model->EventId());
  if (_persistence->GetString(PassLivesKey, "") == season) return;
  _persistence->SetString(PassLivesKey, season, true);
  _lives->MaxLifeIncreased();
  _header->UpdateAll();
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
  FillLivesForNewPass();
  // A season only shown to a player below its level shows its icon, and is not theirs to close.
  if (_model->IsEventActiveForMe() || _model->IsPreview(_player->NextLevel())) {
    StartSeason().RunSilent();
    if (_model->IsEventActiveForMe()) RegisterPassProducts();
  } else if (_model->EventId() != -1 && _model->ShouldFinalizeEvent()) {
    EndSeason();
  }
}

// Safe to repeat after every fetch: what is there already is neither fetched nor made again.
Task<> JourneyMainController::StartSeason() {
  co_await _assets->DownloadIfAssetsNotReady();
  co_await _icon->InitAndUpdateIcon();
}

void JourneyMainController::EndSeason() {
  if (const Ref<JourneySceneController> scene = _sceneController.Lock()) {
    scene->OnEventEnded();
  } else {
    _header->UpdateAll();
  }
  _passPopup->DismissPopup();
  TrySync().RunSilent();
  // The next season's passes are registered anew.
  _areProductsRegistered = false;
}

void JourneyMainController::OnJourneyTimerExpired() {
  _lives->AdjustMaxLife();
  _icon->OnEventEnded();
  KelvoLogger::Info("[Journey][MainController] Journey expired:Model:{0}", _model->ToString());
  EndSeason();
  // An ended season with rewards left opens so that they can be claimed.
  if (!_sceneController) TryOpenJourney().RunSilent();
}

void JourneyMainController::OnConnectionStatusChanged(KelvoLib::NetworkStatus status) {
  if (status != KelvoLib::NetworkStatus::Connected || !_auth->IsAuthenticated()) return;
  if (const auto cached = _cache->GetUserState()) {
    _model->UpdateUserState(cached.get());
    _lives->AdjustMaxLife();
  }
  if (_model->DidInit()) TrySync().RunSilent();
}

bool JourneyMainController::IsNewEventStarted() const {
  return _persistence->GetString(JourneySceneController::NewSeasonShownKey, "") != std::to_string(_model->EventId());
}

Task<bool> JourneyMainController::CanShow() {
  if (!_model->IsEventActiveForMe() || _model->IsPreview(_player->NextLevel())) co_return false;
  const bool isReady = co_await _assets->AllAssetsReady();
  const bool isVisible = _queue->CurrentContextType() == App::QueueContexts::Journey;
  KelvoLogger::Debug(
      "[Journey] [MainController] can show => isAssetReady: {0}, sceneAlreadyVisible: {1}, Finalized: "
      "{2}, EventActive: {3}",
      BoolText(isReady), BoolText(isVisible), BoolText(_model->UserStateModel().finalized),
      BoolText(_model->EventActive()));
  if (!isReady || isVisible) co_return false;
  if (!_model->EventActive()) co_return _model->EventFinished();
  const JourneyUserStateModel& user = _model->UserStateModel();
  const bool isFirstVisit =
      IsNewEventStarted() && user.claimedRewardIds.empty() && user.currentStep == 1 && user.currentPoints == 0;
  _model->startFromInitialStep = isFirstVisit;
  co_return isFirstVisit;
}

Task<> JourneyMainController::TryOpenJourney() {
  if (co_await CanShow()) co_await OpenJourney();
}

Task<> JourneyMainController::OpenJourney() {
  // One opening at a time.
  if (_showTask && !_showTask->IsCompleted()) co_return;
  co_await OpenJourneyScene();
  while (_queue->CurrentContextType() == App::QueueContexts::Journey) co_await NextFrame();
}

Task<> JourneyMainController::OpenJourneyScene() {
  const auto task = Make<Cards::OpenSceneQueueTask>(_openScene.Get(), std::string(App::QueueContexts::Journey));
  task->itemName = "JourneySceneOpen";
  _showTask = task;
  if (!_queue->Enqueue(App::QueueContexts::Town, App::PebblemoorQueueItemType::SceneOpen, task)) co_return;
  // The road opens by itself behind the town's other popups, with words that the language's most shown terms leave
  // out: they are drawn while those popups show, rather than in the road's first frame.
  _glyphs->DrawAheadTerms({"Journey/footer_step", "Journey/activate"});
  if (co_await task->GetAwaiter()) _analytics->OpenEvent();
}

Task<> JourneyMainController::OnActivateGoldPassButtonClicked(std::string location, bool showInternal,
                                                              std::function<void(bool, JourneyTicket)> onResult) {
  const int initialStep = _model->CurrentStep();
  co_await _passPopup->TryToShowPopup(std::move(location), showInternal,
                                      [this, initialStep, onResult](bool isSuccess, JourneyTicket ticket) {
                                        ApplyPassResult(isSuccess, ticket, initialStep, onResult).RunSilent();
                                      });
}

Task<> JourneyMainController::ApplyPassResult(bool isSuccess, JourneyTicket ticket, int initialStep,
                                              std::function<void(bool, JourneyTicket)> onResult) {
  if (isSuccess) {
    _model->UpdateTicketType(ticket);
    FillLivesForNewPass();
    _icon->TicketTypeUpdated();
    _cache->SaveUserState();
    // The reply holds the player as the server keeps them after the purchase: an ultimate pass skips steps.
    co_await TrySync();
    if (_model->CurrentStep() > initialStep) {
      for (int step = initialStep; step <= _model->CurrentStep(); ++step) _analytics->StepWinEvent(step);
    }
  }
  if (onResult) onResult(isSuccess, ticket);
}

}  // namespace Kelvo::Lumora::Journey
