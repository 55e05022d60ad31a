/*
 * Runs the profile avatar tutorial from its trigger to its end. The first successful player sync
 * fetches the bundles on sale, and the avatar model's event then has them kept on the device.
 * Completed levels are counted, and once the conditions hold a `ProfileAvatarTutorialTask` enters
 * the town's queue. That task starts the tutorial, which pauses live events and the purchase
 * fetcher, and waits for the tutorial and the profile popup to end before both resume. The four
 * steps share one view and follow one pattern: block taps, highlight, explain or point, wait for
 * the player, undo.
 */
#include "meta/profile/tutorial/profile_avatar_tutorial_main_controller.h"

#include <functional>
#include <nlohmann/json.hpp>

#include "analytics/tutorial_analytics.h"
#include "app/player/i_player_sync_controller.h"
#include "app/player/player_model.h"
#include "app/player/unlocks/i_feature_tutorial_controller.h"
#include "app/shop/i_purchase_item_fetcher.h"
#include "app/shop/model/pm_purchase_model.h"
#include "engine/scene/templates.h"
#include "foundation/log/kelvo_logger.h"
#include "foundation/persistence/i_basic_data_persistence.h"
#include "kit/popups/queue_contexts.h"
#include "meta/live_events/i_pm_event_controller.h"
#include "meta/main_scene/i_main_menu_controller.h"
#include "meta/profile/controller/player_profile_popup_controller.h"
#include "meta/profile/i_avatar_controller.h"
#include "meta/profile/model/avatar_model.h"
#include "meta/profile/network/profile_tasks.h"
#include "meta/profile/tutorial/profile_avatar_tutorial_view.h"
#include "tutorials/framework/tutorial_task.h"
#include "tutorials/i_tutorial_controller.h"
#include "tutorials/tutorial_model.h"

namespace Kelvo::Lumora::Profile {
namespace {

using Player::FeatureTutorial;
using Tutorials::InteractionBlockerTypes;

// The flag stands beside the list so that the check after a win need not read the list itself.
// Both are written together and deleted together.
constexpr const char* CachedShopAvatarBundlesKey = "CachedShopAvatarBundles";
constexpr const char* DidCacheShopAvatarBundlesKey = "DidCacheShopAvatarBundles";
constexpr float StepOpeningSeconds = 1;

// A bundle on sale as the device keeps it: a store price by its product id, which the catalogue prices again.
struct CachedBundle {
  int bundleId = 0;
  Shop::CostType costType = Shop::CostType::None;
  int64_t amount = 0;
  std::string productId;
  int requiredAdWatchCount = 0;
  int watchedAdCount = 0;
};
// The member names are the JSON keys, so renaming one loses its kept value. A key missing from the
// stored text leaves the member at its default instead of failing the read.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(CachedBundle, bundleId, costType, amount, productId,
                                                requiredAdWatchCount, watchedAdCount)

void Log(std::string_view message) { KelvoLogger::Info("[ProfileAvatarTutorialMainController] {0}", message); }

// The steps, in the order in which the player meets them.

class ProfileTutorialStep : public Tutorials::TutorialTask {
 public:
  explicit ProfileTutorialStep(Ref<IProfileAvatarTutorialView> view) : _view(std::move(view)) {}

 protected:
  // The derived steps take down their own highlights and tooltips first and call this last. It
  // also ends a wait for the continue button and lifts the blocker.
  void OnCancel() override { _view->OnTutorialCanceled(); }

  // Nothing may be tapped while a step comes in.
  Task<> Open() {
    // The block outlasts this method: `AwaitTap` lifts it and `AwaitContinue` narrows it to the
    // tooltip, so a step that opens this way has to end in one of the two.
    _view->EnableInteractionBlocker(InteractionBlockerTypes::BlockAll);
    co_await Wait(StepOpeningSeconds);
  }
  // A step that points at a button: the arrow and the tooltip are in; the step ends at the player's tap on it.
  Task<> AwaitTap(Task<> tapped, std::function<void()> logTap, std::function<void()> undo) {
    // The caller has obtained `tapped` before this line lets taps through. Afterwards `undo` runs
    // ahead of the overlay's hiding, the reverse of `AwaitContinue`.
    _view->DisableInteractionBlocker();
    co_await Await(std::move(tapped));
    logTap();
    undo();
    co_await _view->HideOverlay();
  }
  // A step that explains: its tooltip is in, and the step ends when the player taps the tooltip's continue button.
  Task<> AwaitContinue(std::function<void()> logContinue, std::function<Task<>()> hideTooltip,
                       std::function<void()> removeHighlight) {
    _view->EnableInteractionBlocker(InteractionBlockerTypes::BlockExceptTooltip);
    co_await Await(_view->WaitForContinueButtonClick());
    logContinue();
    co_await hideTooltip();
    co_await _view->HideOverlay();
    // The highlight goes only once the overlay is hidden, and the blocker last, so nothing but the
    // tooltip takes taps until the step has cleaned up.
    removeHighlight();
    _view->DisableInteractionBlocker();
  }

  Ref<IProfileAvatarTutorialView> _view;
  Inject<PlayerProfilePopupController> _popup{this};
  Inject<Analytics::ProfileAvatarTutorialAnalytics> _analytics{this};
};

// Brings the side menu in and ends when the player taps its highlighted profile button.
class ShowProfileButtonStep final : public ProfileTutorialStep {
 public:
  using ProfileTutorialStep::ProfileTutorialStep;

 private:
  Task<> Perform() override {
    _view->SetOverPopup(false);
    co_await Open();
    co_await Await(_menu->ShowMenu());
    _menu->HighlightProfileButton();
    co_await Await(_view->ShowOverlay());
    _view->ShowProfileButtonArrow();
    co_await Await(_view->ShowProfileButtonTooltip());
    // The handler holds a copy of this completion while the awaited task comes from the original;
    // the two share one state.
    const Completion<> clicked;
    // Subscribed while the blocker is still on, so the first tap that gets through is caught. The
    // handler is removed before the tap is logged, which keeps it to one event.
    _menu->OnDidProfileButtonClicked.Subscribe(this, [clicked] { clicked.Resolve(); });
    co_await AwaitTap(
        clicked.GetTask(),
        [this] {
          _menu->OnDidProfileButtonClicked.Unsubscribe(this);
          _analytics->LogProfileButtonOnMainMenuClickedEvent();
        },
        [this] { Undo(); });
  }
  // Undoes the whole step however far `Perform` came, and drops the click subscription first, as
  // no tap is awaited any more. The hiding runs unawaited because this method is no coroutine.
  void OnCancel() override {
    _menu->OnDidProfileButtonClicked.Unsubscribe(this);
    Undo();
    _view->HideOverlay().RunSilent();
    ProfileTutorialStep::OnCancel();
  }
  void Undo() {
    _menu->RemoveHighlightOnProfileButton();
    _view->HideProfileButtonTooltip().RunSilent();
    _view->HideProfileButtonArrow();
  }

  Inject<MainScene::IMainMenuController> _menu{this};
};

// Explains the profile popup that the tap of the step before opens.
class ShowProfileDetailsStep final : public ProfileTutorialStep {
 public:
  using ProfileTutorialStep::ProfileTutorialStep;

 private:
  Task<> Perform() override {
    _view->SetOverPopup(true);
    // `Open` does not fit here: the block has to stand while the popup is still coming in, and the
    // pause counts from the moment it is shown.
    _view->EnableInteractionBlocker(InteractionBlockerTypes::BlockAll);
    co_await Await(_popup->GetShownAwaiter());
    _analytics->LogProfilePopupShownEvent();
    co_await Wait(StepOpeningSeconds);
    // Set before the first highlight, so a cancel from here on takes everything down, while a
    // cancel during the popup's opening leaves the popup's highlight and the tooltip alone.
    _isShown = true;
    _popup->HighlightMainView();
    // Not awaited, so the tooltip comes in together with the overlay; only the overlay holds the
    // step up.
    _view->ShowProfileDetailsTooltip().RunSilent();
    co_await Await(_view->ShowOverlay());
    co_await AwaitContinue([this] { _analytics->LogProfilePopupDetailsTooltipClickedEvent(); },
                           [this] { return _view->HideProfileDetailsTooltip(); },
                           [this] { _popup->RemoveHighlightOnMainView(); });
  }
  void OnCancel() override {
    if (_isShown) {
      _view->HideProfileDetailsTooltip().RunSilent();
      _view->HideOverlay().RunSilent();
      _popup->RemoveHighlightOnMainView();
    }
    ProfileTutorialStep::OnCancel();
  }

  bool _isShown = false;
};

// Points at the button that leads to more avatars. The popup itself supplies the task for the tap,
// so unlike in the first step there is no subscription to end.
class ShowAddMoreButtonStep final : public ProfileTutorialStep {
 public:
  using ProfileTutorialStep::ProfileTutorialStep;

 private:
  Task<> Perform() override {
    co_await Open();
    _popup->HighlightAddMoreButton();
    co_await Await(_view->ShowOverlay());
    _view->ShowAddMoreButtonArrow();
    co_await Await(_view->ShowAddMoreButtonTooltip());
    co_await AwaitTap(
        _popup->GetAddMoreButtonClickAwaiter(), [this] { _analytics->LogProfilePopupAddMoreButtonClickedEvent(); },
        [this] { Undo(); });
  }
  void OnCancel() override {
    Undo();
    _view->HideOverlay().RunSilent();
    ProfileTutorialStep::OnCancel();
  }
  void Undo() {
    _view->HideAddMoreButtonArrow();
    _view->HideAddMoreButtonTooltip().RunSilent();
    _popup->RemoveHighlightOnAddMoreButton();
  }
};

// The last step. Its continue tap ends the tutorial but not the queue item, which goes on holding
// the queue until the player closes the popup.
class ShowBrowseAvatarsTooltipStep final : public ProfileTutorialStep {
 public:
  using ProfileTutorialStep::ProfileTutorialStep;

 private:
  Task<> Perform() override {
    co_await Open();
    co_await Await(_view->ShowOverlay());
    _popup->HighlightBundleContentView();
    co_await Await(_view->ShowBrowseAvatarsTooltip());
    co_await AwaitContinue([this] { _analytics->LogProfilePopupShopViewTooltipClickedEvent(); },
                           [this] { return _view->HideBrowseAvatarsTooltip(); },
                           [this] { _popup->RemoveHighlightOnBundleContentView(); });
  }
  void OnCancel() override {
    _view->HideBrowseAvatarsTooltip().RunSilent();
    _view->HideOverlay().RunSilent();
    _popup->RemoveHighlightOnBundleContentView();
    ProfileTutorialStep::OnCancel();
  }
};

}  // namespace

void ProfileAvatarTutorialMainController::Initialize() {
  // A sync can reveal that the tutorial is already done; the kept list is then deleted and no
  // later one is stored.
  _featureTutorials->OnTutorialsSynced.Subscribe(this, [this] {
    if (_featureTutorials->IsTutorialCompleted(FeatureTutorial::ProfileAvatar)) DisposeTutorial();
  });
  _avatarModel->OnShopAvatarBundleListSet.Subscribe(this, &ProfileAvatarTutorialMainController::CacheShopList);
  // The handler removes itself at its first call, so later syncs of the run fetch nothing. The
  // model's event is subscribed above, ahead of the fetch that sets the list.
  _playerSync->OnPlayerSyncSuccess.Subscribe(this, [this](bool) {
    _playerSync->OnPlayerSyncSuccess.Unsubscribe(this);
    FetchShopList().RunSilent();
  });
}

void ProfileAvatarTutorialMainController::Dispose() {
  _playerSync->OnPlayerSyncSuccess.Unsubscribe(this);
  DisposeTutorial();
}

// Serves both the end of the controller and a sync that finds the tutorial done. Only a completed
// tutorial loses its kept list; otherwise the list stays on the device for the next run.
void ProfileAvatarTutorialMainController::DisposeTutorial() {
  _featureTutorials->OnTutorialsSynced.Unsubscribe(this);
  _avatarModel->OnShopAvatarBundleListSet.Unsubscribe(this);
  if (!_featureTutorials->IsTutorialCompleted(FeatureTutorial::ProfileAvatar)) return;
  _persistence->Delete(CachedShopAvatarBundlesKey);
  _persistence->Delete(DidCacheShopAvatarBundlesKey);
}

// Once a run, even when the tutorial is behind the player: the profile popup uses the list too.
Task<> ProfileAvatarTutorialMainController::FetchShopList() {
  co_await _avatarController->GetAllAvatarBundlesDownloadedAwaiter();
  // A failure is logged and not tried again in this run. What an earlier run kept on the device
  // stays usable.
  if (!co_await _getShopBundlesTask->Execute()) Log("The avatar bundles on sale could not be fetched");
}

// Inside the handling of a reply, so nothing here may throw.
void ProfileAvatarTutorialMainController::CacheShopList() {
  const auto& list = _avatarModel->ShopAvatarBundleList();
  // Without a list in the model, the copy already on the device is left as it is.
  if (!list) return;
  std::vector<CachedBundle> cached;
  for (const ShopAvatarBundleData& offer : *list) {
    // The store item itself is not kept, only its product id, since
    // `GetShopAvatarBundleListFromCache` looks the item up again.
    const Shop::CostBaseModel& cost = offer.cost;
    cached.push_back({offer.avatarBundle.id, cost.type, cost.amount, cost.productId, cost.requiredAdWatchCount,
                      cost.watchedAdCount});
  }
  try {
    // The list goes first: if storing it throws, the flag is not set for a list that was never
    // written. An empty list still sets the flag.
    _persistence->SetObject(CachedShopAvatarBundlesKey, cached);
    _persistence->SetBool(DidCacheShopAvatarBundlesKey, true);
  } catch (const std::exception& error) {
    KelvoLogger::Error("[ProfileAvatarTutorialMainController] The avatar bundles could not be kept: {0}", error.what());
  }
}

// Gives no list when nothing is kept or the kept text cannot be read. The result can also be a
// list that is empty, when none of the kept bundles is known any more.
std::optional<std::vector<ShopAvatarBundleData>>
ProfileAvatarTutorialMainController::GetShopAvatarBundleListFromCache() {
  std::optional<std::vector<CachedBundle>> cached;
  try {
    cached = _persistence->GetObject<std::vector<CachedBundle>>(CachedShopAvatarBundlesKey);
  } catch (const std::invalid_argument&) {
    KelvoLogger::Error("[ProfileAvatarTutorialMainController] The kept avatar bundles cannot be read");
  }
  if (!cached) return std::nullopt;
  std::vector<ShopAvatarBundleData> list;
  for (const CachedBundle& entry : *cached) {
    const AvatarBundle bundle = _avatarModel->GetAvatarsFromBundle(entry.bundleId);
    // Id 0 marks a bundle that the model does not know, and such an entry is dropped: three kept
    // bundles with one unknown give a list of two.
    if (bundle.id == 0) continue;
    Shop::CostBaseModel cost{.type = entry.costType,
                             .amount = entry.amount,
                             .productId = entry.productId,
                             .requiredAdWatchCount = entry.requiredAdWatchCount,
                             .watchedAdCount = entry.watchedAdCount};
    if (cost.type == Shop::CostType::Purchase) cost.purchaseItem = _catalogue->ItemByProductId(cost.productId);
    list.push_back({bundle, std::move(cost)});
  }
  return list;
}

void ProfileAvatarTutorialMainController::OnLevelCompleted() {
  // Carries a completion recorded in the tutorial model over to the feature tutorials first, so
  // the check below already sees it.
  if (_tutorialModel->IsProfileAvatarTutorialCompleted()) {
    _featureTutorials->CompleteTutorial(FeatureTutorial::ProfileAvatar);
  }
  if (_featureTutorials->IsTutorialCompleted(FeatureTutorial::ProfileAvatar)) {
    KelvoLogger::Info("Player already completed tutorial");
    return;
  }
  // Counted before the check, so the win just made is included: the first gives 1 and is refused,
  // the second gives 2 and passes. The count is not reset, so each later win tries again.
  ++_winCountInSession;
  if (CanEnqueueTutorial()) Enqueue().RunSilent();
}

bool ProfileAvatarTutorialMainController::CanEnqueueTutorial() const {
  // Each entry pairs what must hold with the text logged when it does not. All are evaluated, so
  // one log message names every reason at once.
  const std::pair<bool, const char*> conditions[] = {
      {_persistence->GetBool(DidCacheShopAvatarBundlesKey), "Shop avatar bundles are not cached"},
      {!_avatarModel->IsPlayerUnlockedAnyAvatarBundle(), "Player already unlocked an avatar bundle"},
      {_player->ProfileIsSetup(), "Player profile setup is not complete"},
      {!_isProfileSetupWithPopupInThisSession, "Player profile setup is completed in this session"},
      {_winCountInSession >= 2, "Player not won at least two levels in session"},
      {!_inQueue, "Profile avatar tutorial is already in queue"},
  };
  std::string reasons;
  for (const auto& [holds, reason] : conditions) {
    if (!holds) reasons += fmt::format("\n{0}", reason);
  }
  if (reasons.empty()) return true;
  Log("Profile avatar tutorial task cannot be enqueued because" + reasons);
  return false;
}

Task<> ProfileAvatarTutorialMainController::Enqueue() {
  Log("Profile Avatar Tutorial Show Task added to Queue Controller");
  const auto task = Make<ProfileAvatarTutorialTask>();
  task->itemName = "ProfileAvatarTutorialTask";
  _queue->Enqueue(App::QueueContexts::Town, App::PebblemoorQueueItemType::Tutorial, task);
  _inQueue = true;
  // Clears the mark however the wait ends, so a later win can queue a tutorial that was refused or
  // cancelled.
  const Finally done([this] { _inQueue = false; });
  co_await task->GetAwaiter();
}

Task<> ProfileAvatarTutorialMainController::StartTutorial() {
  Log("Profile Avatar Tutorial Started");
  // Set before anything is paused, so that `EndTutorial` also resumes after a start that fails
  // halfway.
  _paused = true;
  _events->Pause();
  _purchaseItemFetcher->Pause();
  co_await _tutorialController->StartTutorial(Tutorials::TutorialType::ProfileAvatar);
}

void ProfileAvatarTutorialMainController::EndTutorial() {
  // Lets the first call after a start resume and makes further ones do nothing. A cancelled task
  // can get here twice, from its `OnCancel` and from the guard in `Execute`.
  if (!std::exchange(_paused, false)) return;
  _events->Resume(false);
  _purchaseItemFetcher->Resume(false);
}

Task<> ProfileAvatarTutorialTask::Execute() {
  // Made before the start, so a start that throws still resumes what it paused. On the normal path
  // it runs after `Complete`.
  const Finally ended([this] { _mainController->EndTutorial(); });
  co_await _mainController->StartTutorial();
  // A start while another tutorial runs starts nothing, and that one may wait for the town's queue, which this item
  // holds: the town's first build waits for its button, which answers only when the queue is empty. A later win
  // queues this tutorial again.
  if (_tutorialController->CurrentTutorialType() == Tutorials::TutorialType::ProfileAvatar) {
    co_await _tutorialController->GetTutorialCompleteAwaiter();
  }
  // A tutorial that was refused or cancelled before the popup opened has no popup to wait for.
  if (_profilePopup->IsPopupShown()) co_await _profilePopup->GetDismissAwaiter();
  Complete();
}

void ProfileAvatarTutorialTask::OnCancel() {
  // The popup may be open at a cancel, and the queue item must not leave it behind.
  _profilePopup->ForceDismiss();
  _mainController->EndTutorial();
  QueueTask::OnCancel();
}

ProfileAvatarTutorialHelper::ProfileAvatarTutorialHelper(Ref<Node> parent)
    : OverlayTutorialHelper(std::move(parent), "ProfileAvatarTutorials", Tutorials::TutorialType::ProfileAvatar) {}

std::vector<Tutorials::TutorialStepEntry> ProfileAvatarTutorialHelper::MakeSteps(
    const Ref<ProfileAvatarTutorialView>& view) {
  // Clears the cancellation of an earlier run, which would otherwise end every wait for a continue
  // button at once.
  view->Reset();
  // The steps are made anew for each run, so `_isShown` in the details step starts out false.
  return {{0, Make<ShowProfileButtonStep>(view)},
          {1, Make<ShowProfileDetailsStep>(view)},
          {2, Make<ShowAddMoreButtonStep>(view)},
          {3, Make<ShowBrowseAvatarsTooltipStep>(view)}};
}

}  // namespace Kelvo::Lumora::Profile
