/*
 * Runs the town screen: it loads the town's view, opens and closes the build view, upgrades items,
 * moves on to the next town and starts levels. The queue's context is the shared state that
 * decides which of these may start: Town, TownBuild while building, TownComplete during the
 * celebration. An upgrade spends hammers and updates the player first, then plays its view task;
 * the one that completes the town goes on through rewards, celebration, loading and InitTown. Play
 * passes the context, cache and queue checks, then those for level, lives and tutorial, before the
 * level's task joins the queue.
 */
#include "meta/town/controller/town_controller.h"

#include "analytics/firebase_recommended_analytics.h"
#include "analytics/town_analytics.h"
#include "app/player/player_model.h"
#include "app/popups/i_popup_controllers.h"
#include "app/popups/level/i_new_blocker_tutorial_popup_controller.h"
#include "app/services/ads/i_interstitial_ad_controller.h"
#include "app/startup/i_prepare_level_task.h"
#include "app/startup/i_town_data_load_task.h"
#include "app/startup/limits/i_cache_checker.h"
#include "foundation/log/kelvo_logger.h"
#include "foundation/queue/queue_controller.h"
#include "kit/header/i_game_header_controller.h"
#include "kit/header/i_game_header_view.h"
#include "kit/icons/i_main_icon_controller.h"
#include "kit/loading/level_loading_controller.h"
#include "kit/popups/queue_contexts.h"
#include "meta/main_scene/close_level_task.h"
#include "meta/main_scene/i_footer_icons_controller.h"
#include "meta/main_scene/i_icons_panel_controller.h"
#include "meta/main_scene/open_level_task.h"
#include "meta/offers/i_remove_interstitial_ad_offer_controller.h"
#include "meta/town/controller/build_item_view_task.h"
#include "meta/town/controller/town_complete_controller.h"
#include "meta/town/i_town_canvas_view.h"
#include "meta/town/model/town_view_container.h"
#include "meta/town/view/town_item_canvas_view.h"
#include "meta/town/view/town_title_view.h"
#include "meta/town/view/town_view.h"
#include "tutorials/i_item_upgrade_tutorial_controller.h"
#include "tutorials/i_new_blocker_tutorial_game_controller.h"
#include "ui/assets/remote_assets.h"

namespace Kelvo::Lumora::Town {
namespace {

namespace Contexts = App::QueueContexts;
using MainScene::ChromeSlideDuration;

// Ends at once, since the opening of the level needs the queue for itself.
class PlayNextLevelTask final : public QueueTask {
  Task<> Execute() override {
    _townController->OpenLevel().RunSilent();
    Complete();
    return {};
  }

  Inject<TownController> _townController{this};
};

}  // namespace

TownController::TownController(Ref<Node> townRoot) : _townRoot(std::move(townRoot)) {}

void TownController::Initialize() {
  _townCache->OnConnectionRestored.Subscribe(this, &TownController::UpgradeTownForCompletedCase);
}

Task<bool> TownController::Init() {
  _canvas->Init(this);
  _title->Hide(/*animate=*/false);
  return InitTown();
}

// Loads the view for the town in _town and swaps it in. The old view is destroyed only after the
// new one has loaded, so a failed load returns false and leaves the old view, canvas and title as
// they were.
Task<bool> TownController::InitTown() {
  const std::string key = TownKey(_town->Id());
  KelvoLogger::Info("[TownController] InitTown addressableKey : {}", key);
  const Ref<TownView> view = co_await Services::InstantiateComponent<TownView>(*this, key, _townRoot);
  if (!view) co_return false;

  _town->backgroundSprite = view->Background();
  _town->backgroundSpriteBlur = view->BackgroundBlur();
  if (const auto& previous = _townViewContainer->TownView()) previous->DestroySelf();
  _townViewContainer->SetTownView(view);

  view->SetData(_town->Items());
  _itemCanvas->SetData(*view);
  _itemCanvas->SetButtonsVisibility(false, /*animated=*/false);
  _canvas->UpdateBuildButtonHammerCountIndicator();
  _canvas->UpdateView();
  _title->SetTown(_town->AssetId());
  _title->Hide(/*animate=*/true);
  _iconsPanel->ShowAllIcons(ChromeSlideDuration);
  co_return true;
}

void TownController::SetInteraction(bool isInteractable) {
  _header->SetInteraction(isInteractable);
  _canvas->SetInteraction(isInteractable);
  _eventIcons->SetInteraction(isInteractable);
  _footerIcons->SetInteraction(isInteractable);
}

Task<> TownController::ShowBottomContainer() { return _canvas->ShowBottomContainer(); }

Task<> TownController::HideBottomContainer() { return _canvas->HideBottomContainer(); }

bool TownController::IsInContext(std::string_view context) const { return _queue->CurrentContextType() == context; }

// An active item counts as busy in whatever context, while waiting items count only in Town. In
// TownBuild with two items waiting and none active the result is false, so Play is let through
// there.
bool TownController::IsQueueBusy() const {
  return _queue->ActiveItem() || (IsInContext(Contexts::Town) && !_queue->CurrentContext()->IsQueueEmpty());
}

// Building.

Task<> TownController::EnterBuildView() {
  if (!IsInContext(Contexts::Town)) {
    KelvoLogger::Info("[TownController][BuildButtonClicked] Current context is not Town");
    co_return;
  }
  if (IsQueueBusy()) {
    KelvoLogger::Info("[TownController][BuildButtonClicked] current context is town and queue is not empty");
    co_return;
  }
  if (_itemTutorial) _itemTutorial->BuildButtonClicked();
  // A completed town has nothing left to build, so Build asks for the next town instead and the
  // build view stays closed.
  if (_town->IsCompleted()) {
    if (co_await _townCache->Check(_town->NextTownId(), /*showPopup=*/true)) TownUpgradeWithoutAnimation();
    co_return;
  }

  _isBuildViewActive = true;
  _queue->SwitchContext(Contexts::TownBuild);
  // The header takes no input until the slide has ended and the pictures are ready; only then do
  // the title and the item buttons appear.
  _headerView->SetInteraction(false);
  _header->SwitchHeaderToHammer(true).RunSilent();
  _iconsPanel->HideAllIcons(ChromeSlideDuration);
  // The items' buttons draw the kit's cards, which the town holds none of: they are made ready while the town's
  // buttons slide away, rather than in the frame that first shows them, as the canvas does its back button and title.
  co_await WhenAll({_canvas->HideBottomContainer(), _pictures->Ready(Ref(&_itemCanvas->GetNode()))});
  _headerView->SetInteraction(true);
  _title->Show();
  _itemCanvas->SetButtonsVisibility(true, /*animated=*/true);
}

Task<> TownController::LeaveBuildView() {
  _headerView->SetInteraction(false);
  _header->SwitchHeaderToHammer(false).RunSilent();
  if (_itemTutorial) _itemTutorial->BackButtonClicked();
  _canvas->UpdateView();
  // Upgrades only mark the badge as stale, and the count is refreshed on the way out. The exchange
  // clears the mark, so leaving again without an upgrade skips it.
  if (std::exchange(_isHammerBadgeStale, false)) _canvas->UpdateBuildButtonHammerCountIndicator();

  HideBuildView();
  co_await WhenAll({_canvas->ShowBottomContainer(), _iconsPanel->ShowAllIconsTask(ChromeSlideDuration)});
  _headerView->SetInteraction(true);
  // Play works while the buttons slide in, and its level has a context of its own.
  if (IsInContext(Contexts::TownBuild)) _queue->SwitchContext(Contexts::Town);
}

// Also used when a level opens out of the build view, so it leaves the queue's context to the
// caller.
void TownController::HideBuildView() {
  _isBuildViewActive = false;
  _title->Hide(/*animate=*/true);
  _itemCanvas->SetButtonsVisibility(false, /*animated=*/true);
  _canvas->HideBackButtonForLevelOpen();
}

Task<> TownController::TownItemUpdateRequested(int itemId) {
  if (_itemTutorial) _itemTutorial->TownItemUpgradeRequested();
  TownItemModel& item = _town->Items().at(itemId);
  if (!TryUpgradeItem(item)) {
    _getHammersPopup->ShowPopup();
    KelvoLogger::Info("[TownController] Upgrade failed");
    co_return;
  }
  _isHammerBadgeStale = true;
  if (_itemTutorial) _itemTutorial->TownItemUpgraded();

  // The task takes the item by value, after the level has gone up, so a later upgrade cannot
  // change what this step shows.
  Task<bool> step = Make<BuildItemViewTask>(item, _townRoot)->Execute();
  if (_town->IsCompleted()) {
    co_await CompleteTown(step);
  } else {
    step.RunSilent();
  }
}

// Having exactly the price is enough. With 5 hammers and a price of 3 the level goes up by one, 3
// hammers go and one star comes; with 2 hammers the failure is reported and the level and hammers
// stay.
bool TownController::TryUpgradeItem(TownItemModel& item) {
  const int price = item.UpgradePrice();
  if (_player->Hammer() < price) {
    _analytics->ItemUpgradeFailed(item);
    return false;
  }
  ++item.level;
  _analytics->ItemUpgrade(item, true);
  // The level has gone up first so that Levels() passes on the new one, and levels, star and
  // hammers go in a single update rather than in separate ones.
  _player->Update({.townItemLevels = _town->Levels(), .starToAdd = 1, .hammerToAdd = -price});
  _header->UpdateHammer(/*animate=*/true).RunSilent();
  _currencyAnalytics->EarnStarCurrency(Analytics::EarnLocation::TownUpgrade, 1);
  return true;
}

// Moving on.

Task<> TownController::CompleteTown(Task<bool> lastStep) {
  // In this context neither Build nor Play gets past its check, so neither can cut into the
  // celebration.
  _queue->SwitchContext(Contexts::TownComplete);
  // Paid before anything is awaited, so that quitting during the celebration loses nothing.
  ApplyLevelCompleteRewards();
  SetInteraction(false);
  co_await lastStep;

  _townCache->TryDownloadRequiredTownsForTownCompletion();
  co_await PlayTownUpgradeAnimation();
  co_await _interstitials->TryShowAd(Services::AdMonPlacement::TownComplete);
  SetInteraction(true);
  _queue->SwitchContext(Contexts::Town);
  co_await _removeAdsOffer->TryToShowAfterInterstitial();
}

void TownController::ApplyLevelCompleteRewards() {
  for (const RewardModel& reward : _town->Rewards()) {
    // A reward without a booster model is only logged. The boosters change one by one, and a
    // single player update follows the loop.
    if (auto* stock = _player->PlayerBooster().GetBoosterModel(reward.type)) stock->Update(reward.amount);
    KelvoLogger::Info("[TownController] Apply town complete reward Type:{0} Amount:{1}", EnumName(reward.type),
                      reward.amount);
  }
  _player->Update();
}

Task<> TownController::PlayTownUpgradeAnimation() {
  _analytics->TownComplete();
  co_await _completeScreen->Show();
  co_await _loadingScreen->Show();
  // If the next town may not be loaded, the finished one stays in place and stays completed; a
  // later Build or a restored connection tries again.
  const bool canContinue = co_await _townCache->Check(_town->NextTownId(), /*showPopup=*/true);
  KelvoLogger::Info("[TownController] canContinue : {0}", canContinue);
  if (canContinue) {
    co_await LoadNextTown();
  } else {
    _canvas->UpdateBuildButtonHammerCountIndicator();
  }
  co_await _loadingScreen->Hide();
  co_await _completeScreen->Hide();
  _analytics->TownStart();
}

void TownController::UpdateModelToNextTown() {
  _player->Update({.userTownData = Player::UserTownData{.id = static_cast<uint8_t>(_town->NextTownId())}});
}

Task<> TownController::LoadNextTown() {
  // Two reasons to move on can come together, and the second must not skip the town that the first has loaded.
  if (!_town->IsCompleted()) co_return;
  // The order matters: the player's town id moves on, the load task runs, and InitTown then builds
  // from what _town holds. InitTown before the load would still take the key of the old town.
  UpdateModelToNextTown();
  co_await _townDataLoadTask->Execute();
  co_await InitTown();
}

// The test for a completed town is inside LoadNextTown, so for any other town the loading screen
// only shows and hides.
Task<> TownController::MoveOnBehindLoadingScreen() {
  co_await _loadingScreen->Show();
  co_await LoadNextTown();
  co_await _loadingScreen->Hide();
}

Task<> TownController::TownUpgradeWithoutAnimationAndLoading() { co_await InitTown(); }

void TownController::UpgradeTownForCompletedCase() {
  KelvoLogger::Info("[TownController] OnConnectionRestored, town Model : {0}", _town->ToString());
  if (!_town->IsCompleted()) return;
  KelvoLogger::Info("[TownController] OnConnectionRestored trying to update view with new town info!");
  TownUpgradeWithoutAnimation();
}

// Levels.

void TownController::PlayButtonClicked() {
  _canvas->UpdateBuildButtonHammerCountIndicator();
  OpenLevelIfAllowed(/*ignoreQueue=*/false).RunSilent();
}

Task<> TownController::OpenLevelIfAllowed(bool ignoreQueue) {
  // The checks go from context to cache to queue, and the first that fails logs its reason and
  // drops the request.
  if (!IsInContext(Contexts::Town) && !IsInContext(Contexts::TownBuild)) {
    KelvoLogger::Info("[TownController][PlayButtonClicked] Current context is not Town");
  } else if (!_prepareLevelTask->IsCached()) {
    KelvoLogger::Info("[TownController][PlayButtonClicked] Level not cached! Play button click ignored");
  } else if (!ignoreQueue && IsQueueBusy()) {
    KelvoLogger::Info("[TownController][PlayButtonClicked] current context is town and queue is not empty");
  } else {
    SetInteraction(false);
    // A Play that found the town idle keeps it so until the level has opened.
    co_await OpenLevel(/*holdQueue=*/!ignoreQueue);
    SetInteraction(true);
  }
}

Task<> TownController::OpenLevel(bool holdQueue) {
  // Three checks can end the opening before a life is spent: the level's cache, at least one life
  // left, and the new-blocker popup while its flow is active.
  if (!co_await _levelCache->Check(_player->NextLevel(), /*showPopup=*/true)) co_return;
  if (_player->Life() == 0) {
    co_await _getLivesPopup->ShowPopup(/*showInternal=*/false);
    co_return;
  }
  if (_newBlockerTutorial && _newBlockerTutorial->IsFlowActive() && !co_await _newBlockerPopup->ShowPopup(holdQueue)) {
    co_return;
  }

  if (_itemTutorial) _itemTutorial->StopTutorial();
  if (IsInContext(Contexts::TownBuild)) HideBuildView();
  // The same task object serves one opening after another, so it is reset before it is queued
  // again; its awaiter then gives the result of this run.
  _openLevelTask->ResetTaskForReuse();
  _queue->AddToFirst(_queue->CurrentContextType(), Ref<QueueTask>(_openLevelTask.Get()));
  // A level that did not open costs no life.
  if (!co_await _openLevelTask->GetAwaiter()) co_return;

  _player->Update({.lifeToAdd = -1});
  _header->UpdateLife(/*animate=*/false).RunSilent();
  _town->isLevelOpenedInSession = true;
}

void TownController::EnqueuePlayNextLevel() {
  // Clearing first drops what was waiting in Town, so that nothing queued earlier comes between
  // the player and the next level.
  _queue->ClearQueueContext(Contexts::Town);
  _queue->AddToFirst(Contexts::Town, Make<PlayNextLevelTask>());
}

// The tutorial level goes round the queue and the checks of OpenLevel: the level is prepared, then
// the task runs directly, and no life is taken here.
Task<> TownController::ShowGameTutorialLevel() {
  co_await _prepareLevelTask->Execute();
  _openLevelTask->ResetTaskForReuse();
  co_await _openLevelTask->Run();
}

Task<> TownController::WarmUpTownReturnAnimations() { return _closeLevelTask->WarmUpAnimations(); }

void TownController::OnReturnToTownScene() { _closeLevelTask->Execute().RunSilent(); }

}  // namespace Kelvo::Lumora::Town
