/*
 * Runs the card collection's tutorial as five numbered steps over two views: steps 0 and 1 play
 * over the town, steps 2 to 4 inside the collection's scene. The main controller decides whether
 * it may start and queues a show task, which starts the tutorial and holds the town's queue until
 * it ends. The steps wait for a tap or for a change of the active panel, and their OnCancel puts
 * back what they changed. Scrolling of the shelf stays off from one scene step to the next, and
 * completion is recorded only at the end of the last.
 */
#include "meta/cards/tutorial/card_collection_tutorial.h"

#include "app/player/player_model.h"
#include "app/player/unlocks/feature_unlock_model.h"
#include "engine/scene/templates.h"
#include "foundation/log/kelvo_logger.h"
#include "kit/popups/popup_task.h"
#include "kit/popups/queue_contexts.h"
#include "meta/cards/controller/card_collection_controller.h"
#include "meta/cards/i_card_collection_analytics.h"
#include "meta/cards/i_card_collection_project_controller.h"
#include "meta/cards/view/bookshelf_view.h"
#include "meta/main_scene/i_footer_icons_view.h"
#include "tutorials/framework/tutorial_task.h"
#include "tutorials/i_tutorial_controller.h"
#include "tutorials/tutorial_model.h"
#include "tutorials/views/tutorial_tooltip.h"

namespace Kelvo::Lumora::Cards {
namespace {

using MainScene::FooterIconType;
using Tutorials::TutorialType;

const ViewRegistration<CardCollectionUnlockedPopup, CardCollectionMainTutorialView, CardCollectionSceneTutorialView>
    Registration;

// The footer's button draws above the town's overlay while the tutorial points at it.
constexpr int IconOrderLifted = 1340;
// Undo writes this value, not one read beforehand, so it has to agree with the order that the
// footer itself gives the button.
constexpr int IconOrderDefault = 120;
// The arrow stands above the button, pointing down.
constexpr Vec2 IconArrowOffset{0, 110};
// The first book draws above the scene's overlay, and its bubble stands under it.
constexpr int BookHighlightLayer = 200;
constexpr float HighlightTooltipOffsetY = -420;
constexpr float HighlightArrowOffsetY = -140;
constexpr float CollectAllDelaySeconds = 1;

void Log(std::string_view message) { KelvoLogger::Info("[CardCollectionTutorialMainController] {0}", message); }

// The unlock popup, unless skipped for this run of the app.
class OpenCardCollectionUnlockPopupStep final : public Tutorials::TutorialTask {
 private:
  Task<> Perform() override {
    // A skipped popup ends this wait at once, and the tutorial moves straight on to the footer's
    // button.
    co_await Await(_popup->TryShowPopupAndAwait());
    _analytics->LogCardCollectionTutorialShowMeButtonClickedEvent();
  }
  void OnCancel() override { _popup->Hide().RunSilent(); }

  Inject<UnlockCardCollectionPopupController> _popup{this};
  Inject<ICardCollectionTutorialAnalytics> _analytics{this};
};

// Darkens the town, lifts the footer's button and points at it until it is tapped; the tap opens the collection.
class PointCardCollectionButtonStep final : public Tutorials::TutorialTask {
 public:
  explicit PointCardCollectionButtonStep(Ref<CardCollectionMainTutorialView> view) : _view(std::move(view)) {}

 private:
  Task<> Perform() override {
    co_await Await(_view->ShowOverlay());
    _footer->SetCustomCanvasOrder(FooterIconType::CardCollection, IconOrderLifted);
    _view->ShowPointer(_footer->GetIconPosition(FooterIconType::CardCollection) + IconArrowOffset);
    const Completion<> tapped;
    // Subscribed once the overlay is up, so an earlier tap does not count. The lambda's copy of
    // the completion resolves the task awaited below.
    _mainController->IconClicked.Subscribe(this, [tapped] { tapped.Resolve(); });
    co_await Await(tapped.GetTask());
    _analytics->LogCardCollectionTutorialIconButtonClickedEvent();
    Undo();
  }
  void OnCancel() override { Undo(); }
  // Shared by the tap and by a cancel. A cancel can come while the overlay is still appearing,
  // before there is a subscription or a pointer, so whatever is added here must also work with
  // nothing to undo.
  void Undo() {
    _mainController->IconClicked.Unsubscribe(this);
    _view->HidePointer();
    _view->HideOverlay().RunSilent();
    _footer->SetCustomCanvasOrder(FooterIconType::CardCollection, IconOrderDefault);
  }

  Ref<CardCollectionMainTutorialView> _view;
  Inject<CardCollectionTutorialMainController> _mainController{this};
  Inject<MainScene::IFooterIconsView> _footer{this};
  Inject<ICardCollectionTutorialAnalytics> _analytics{this};
};

// Points at the shelf's info button; the info page opens without its way out, until the player is back on the shelf.
class PointCardCollectionInfoStep final : public Tutorials::TutorialTask {
 public:
  explicit PointCardCollectionInfoStep(Ref<CardCollectionSceneTutorialView> view) : _view(std::move(view)) {}

 private:
  Task<> Perform() override {
    co_await Await(_view->PointInfoButtonAndWaitClick(Ref(_shelf.Get())));
    _analytics->LogCardCollectionTutorialInfoButtonClickedEvent();
    // Switched off before the page opens, so the page does not appear with a working exit first.
    _controller->SetEnableInfoExitButtonForTutorial(false);
    _controller->OpenInfoForTutorial();
    // Relies on OpenInfoForTutorial having changed the active panel by the first check; with the
    // shelf still active then, the exit button would come back at once.
    co_await Until([this] { return _controller->GetActivePanel() == StampCollectionPanelType::Bookshelf; });
    _controller->SetEnableInfoExitButtonForTutorial(true);
  }
  void OnCancel() override {
    _controller->SetEnableInfoExitButtonForTutorial(true);
    _view->OnTutorialCancelled();
  }

  Ref<CardCollectionSceneTutorialView> _view;
  Inject<CardCollectionController> _controller{this};
  Inject<BookshelfView> _shelf{this};
  Inject<ICardCollectionTutorialAnalytics> _analytics{this};
};

// Lifts the first book with a bubble until its page is open; taps then stay blocked for the closing step.
class HighlightFirstBookStep final : public Tutorials::TutorialTask {
 public:
  explicit HighlightFirstBookStep(Ref<CardCollectionSceneTutorialView> view) : _view(std::move(view)) {}

 private:
  Task<> Perform() override {
    co_await Await(_view->HighlightFirstBook(Ref(_shelf.Get())));
    // The cell's tap is not subscribed to here: the shelf handles it as usual, and the step learns
    // of it from the page becoming active. A locked cell raises no click, so this needs an open
    // first book.
    co_await Until([this] { return _controller->GetActivePanel() == StampCollectionPanelType::StampPage; });
    _analytics->LogCardCollectionTutorialBookButtonClickedEvent();
    // Awaited before the blocker is switched on, because ResetFirstBook ends by hiding the same
    // overlay.
    co_await Await(_view->ResetFirstBook());
    _view->EnableOverlayAsBlocker();
  }
  void OnCancel() override {
    _view->ResetFirstBook().RunSilent();
    // A finished step leaves scrolling off for the closing step to restore; after a cancel that
    // step does not come, so it is restored here.
    _view->ResetBookshelfScroll();
  }

  Ref<CardCollectionSceneTutorialView> _view;
  Inject<CardCollectionController> _controller{this};
  Inject<BookshelfView> _shelf{this};
  Inject<ICardCollectionTutorialAnalytics> _analytics{this};
};

// Over the book's page: the closing bubble, whose continue button completes the tutorial.
class ShowCardCollectionCollectAllStep final : public Tutorials::TutorialTask {
 public:
  explicit ShowCardCollectionCollectAllStep(Ref<CardCollectionSceneTutorialView> view) : _view(std::move(view)) {}

 private:
  Task<> Perform() override {
    _view->EnableOverlayAsBlocker();
    co_await Wait(CollectAllDelaySeconds);
    co_await Await(_view->ShowCollectAllTooltip());
    co_await Await(_view->WaitForContinueButtonClick());
    _analytics->LogCardCollectionTutorialContinueButtonClickedEvent();
    co_await Await(_view->HideCollectAllTooltip());
    _view->ResetBookshelfScroll();
    // Recorded after the bubble has gone, so a cancel at an earlier point leaves the tutorial
    // uncompleted and open to another start.
    _mainController->MarkTutorialAsCompleted();
  }
  void OnCancel() override {
    _view->HideCollectAllTooltip().RunSilent();
    _view->ResetBookshelfScroll();
    _view->OnTutorialCancelled();
  }

  Ref<CardCollectionSceneTutorialView> _view;
  Inject<ICardCollectionTutorialMainController> _mainController{this};
  Inject<ICardCollectionTutorialAnalytics> _analytics{this};
};

}  // namespace

void CardCollectionUnlockedPopup::OnAwake() {
  OnTap(*_dismissButton, [this] {
    // A second tap during the closing animation would otherwise call Dismiss again.
    _dismissButton->SetInteractable(false);
    Dismiss().RunSilent();
  });
}

Task<> UnlockCardCollectionPopupController::TryShowPopupAndAwait() {
  if (_skipPopupInSession) co_return;
  const auto task = Make<App::PopupTask>(Popups::PopupType::CardCollectionUnlockedPopup);
  task->Run().RunSilent();
  const Ref<Ui::IPopup> popup = co_await task->GetPopup();
  // Held weakly for Hide, and assigned before the null check, so a failed showing also clears the
  // popup of an earlier one.
  _popup = popup;
  if (!popup) co_return;
  co_await popup->GetDismissAwaiter();
}

Task<> UnlockCardCollectionPopupController::Hide() {
  if (const auto popup = _popup.Lock()) co_await popup->Dismiss();
}

void CardCollectionTutorialMainController::TryShowTutorial() {
  if (CanShowTutorialOnStartUp()) TryPushTutorialToQueue();
}

bool CardCollectionTutorialMainController::CanShowTutorialOnStartUp() const {
  const int nextLevel = _player->NextLevel();
  // Until the server's configuration has named the unlock level, the collection counts as locked.
  const int unlockLevel = UnlockLevel();
  // With an unlock level of 25, next levels 25 to 59 pass, while 24 is too early and 60, MaxLevel
  // itself, is too late.
  if (unlockLevel < 0 || nextLevel >= MaxLevel || nextLevel < unlockLevel || _inQueue) return false;
  return !IsTutorialCompleted();
}

void CardCollectionTutorialMainController::TryShowTutorialAfterGame() {
  // Asks for equality where the start-up check takes a range: with an unlock level of 25, a next
  // level of 25 goes on, and a player at 26 is left to the start-up check.
  if (UnlockLevel() != _player->NextLevel() || IsTutorialCompleted()) return;
  // Set before queueing, since step 0 reads the flag when it runs. Nothing clears it, so later
  // attempts in the same run go without the popup too.
  _popup->SkipPopupInSession();
  TryPushTutorialToQueue();
}

void CardCollectionTutorialMainController::TryPushTutorialToQueue() {
  // Returning here leaves _inQueue unset, so a later call can try again.
  if (!_project->IsCardCollectionReady()) {
    Log("CardCollection Tutorial Is not ready, return");
    return;
  }
  Log("CardCollection Tutorial Show Task added to Queue Controller");
  const auto task = Make<CardCollectionTutorialShowTask>();
  task->itemName = "CardCollectionTutorialShowTask";
  _queue->Enqueue(App::QueueContexts::Town, App::PebblemoorQueueItemType::Tutorial, task);
  // Makes the start-up check refuse a second task until OnShowTaskDropped or TryCancelTutorial
  // clears the flag.
  _inQueue = true;
}

Task<> CardCollectionTutorialMainController::StartTutorial() {
  Log("CardCollection Tutorial started.");
  co_await _tutorials->StartTutorial(TutorialType::CardCollection);
}

void CardCollectionTutorialMainController::TryCancelTutorial() {
  _inQueue = false;
  // CancelTutorial takes no type and would stop whichever tutorial is running, hence the check
  // that it is this one.
  if (_tutorials->IsTutorialStepsRunning() && _tutorials->CurrentTutorialType() == TutorialType::CardCollection) {
    _tutorials->CancelTutorial();
  }
}

void CardCollectionTutorialMainController::MarkTutorialAsCompleted() {
  _tutorialModel->OnTutorialCompleted(TutorialType::CardCollection);
}

bool CardCollectionTutorialMainController::IsTutorialCompleted() const {
  return _tutorialModel->IsCardCollectionTutorialCompleted();
}

int CardCollectionTutorialMainController::UnlockLevel() const {
  return _featureUnlocks->GetUnlockLevelForFeature(Player::FeatureUnlockType::CardCollection);
}

Task<> CardCollectionTutorialShowTask::Execute() {
  co_await _mainController->StartTutorial();
  // If the tutorial is no longer current, or another one is, there is nothing of ours to wait for,
  // and the task completes without holding the queue.
  if (_tutorials->CurrentTutorialType() == TutorialType::CardCollection) {
    co_await _tutorials->GetTutorialCompleteAwaiter();
  }
  KelvoLogger::Info("[CardCollectionTutorialShowTask] Tutorial ended.");
  Complete();
}

void CardCollectionTutorialShowTask::OnRemove() {
  // Without this the flag would outlive the task, and the start-up check would keep refusing until
  // a cancel or a restart.
  _mainController->OnShowTaskDropped();
  QueueTask::OnRemove();
}

void CardCollectionMainTutorialView::ShowPointer(Vec2 icon) {
  // The position already includes the arrow's offset. Only the arrow moves; the tooltip stays
  // where the template puts it.
  _arrowPointer->GetNode().SetWorldPosition(icon);
  _arrowPointer->Play();
  _tooltip->Show().RunSilent();
}

void CardCollectionMainTutorialView::HidePointer() {
  _arrowPointer->Stop();
  // Undo also comes here when the tooltip was never shown, and then there is nothing to hide.
  if (_tooltip->GetNode().IsActive()) _tooltip->Hide().RunSilent();
}

CardCollectionMainTutorialHelper::CardCollectionMainTutorialHelper(Ref<Node> parent)
    : OverlayTutorialHelper(std::move(parent), "CardCollectionTutorials", Tutorials::TutorialType::CardCollection) {}

std::vector<Tutorials::TutorialStepEntry> CardCollectionMainTutorialHelper::MakeSteps(
    const Ref<CardCollectionMainTutorialView>& view) {
  // The numbering runs on into the scene helper's 2, 3 and 4, so a step added here means
  // renumbering there.
  return {{0, Make<OpenCardCollectionUnlockPopupStep>()}, {1, Make<PointCardCollectionButtonStep>(view)}};
}

void CardCollectionSceneTutorialView::OnAwake() {
  _infoStepParent->SetActive(false);
  _highlightStepParent->SetActive(false);
  _collectAllTooltip->GetNode().SetActive(false);
  // Both buttons are bound once and relay to events that a wait subscribes to only while it lasts,
  // so a tap at another time resolves nothing.
  _infoButton->Clicked.Subscribe(this, [this] { _infoClicked.Raise(); });
  _continueButton->Clicked.Subscribe(this, [this] { _continueClicked.Raise(); });
}

Task<> CardCollectionSceneTutorialView::PointInfoButtonAndWaitClick(Ref<BookshelfView> shelf) {
  _bookShelf = shelf;
  // Stays off after this method returns; ResetBookshelfScroll turns it on again.
  shelf->SetScrollEnable(false);
  co_await _tutorialCanvas->ShowOverlay();
  _infoStepParent->SetActive(true);
  _infoArrow->Play();
  _infoTooltip->Show().RunSilent();
  const Completion<> tapped;
  _infoClicked.Subscribe(this, [tapped] { tapped.Resolve(); });
  // The cancel has to end the wait as well: OnTutorialCancelled clears _infoClicked, after which
  // no tap could. The cleanup below serves both outcomes.
  co_await WhenAny(tapped.GetTask(), _onTutorialCancel.GetTask());
  _infoClicked.Unsubscribe(this);
  _tutorialCanvas->HideOverlay().RunSilent();
  _infoArrow->Stop();
  _infoStepParent->SetActive(false);
}

Task<> CardCollectionSceneTutorialView::HighlightFirstBook(Ref<BookshelfView> shelf) {
  _bookShelf = shelf;
  shelf->SetScrollEnable(false);
  CardBookCell* cell = shelf->GetCellAtIndex(0);
  if (cell) {
    // Lifted before the overlay appears, so the book is not darkened along with the rest of the
    // shelf.
    cell->GetNode().SetLayer(BookHighlightLayer);
    _liftedBook = Weak(&cell->GetNode());
  }
  co_await _tutorialCanvas->ShowOverlay();
  if (!cell) co_return;
  _highlightStepParent->SetActive(true);
  // The bubble stands in the middle, clear of the screen's edges; the arrow stays under the book.
  const Vec2 book = cell->GetNode().WorldPosition();
  _highlightStepParent->SetWorldPosition({0, book.y + HighlightTooltipOffsetY});
  // Placed after its parent, whose move would carry the arrow along. For a book at (-300, 500) the
  // parent goes to (0, 80) and the arrow to (-300, 360).
  _highlightArrow->GetNode().SetWorldPosition({book.x, book.y + HighlightArrowOffsetY});
  co_await _highlightTooltip->Show();
  _highlightArrow->Play();
}

Task<> CardCollectionSceneTutorialView::ResetFirstBook() {
  _highlightStepParent->SetActive(false);
  _highlightArrow->Stop();
  if (const auto book = _liftedBook.Lock()) book->SetLayer(std::nullopt);
  // Forgotten so that a repeated reset, as on a cancel, leaves alone a cell that the list may have
  // reused.
  _liftedBook = {};
  co_await _tutorialCanvas->HideOverlay();
}

Task<> CardCollectionSceneTutorialView::ShowCollectAllTooltip() {
  co_await _tutorialCanvas->ShowOverlay();
  co_await _collectAllTooltip->Show();
}

Task<> CardCollectionSceneTutorialView::HideCollectAllTooltip() {
  // The bubble goes before the overlay, the reverse of how they were shown.
  co_await _collectAllTooltip->Hide();
  co_await _tutorialCanvas->HideOverlay();
}

Task<> CardCollectionSceneTutorialView::WaitForContinueButtonClick() {
  const Completion<> tapped;
  _continueClicked.Subscribe(this, [tapped] { tapped.Resolve(); });
  co_await WhenAny(tapped.GetTask(), _onTutorialCancel.GetTask());
  _continueClicked.Unsubscribe(this);
}

void CardCollectionSceneTutorialView::ResetBookshelfScroll() {
  // The shelf is held weakly, so this does nothing if it is gone or if no step has stored it yet.
  if (const auto shelf = _bookShelf.Lock()) shelf->SetScrollEnable(true);
}

void CardCollectionSceneTutorialView::OnTutorialCancelled() {
  _infoArrow->Stop();
  _infoStepParent->SetActive(false);
  ResetFirstBook().RunSilent();
  ResetBookshelfScroll();
  _infoClicked.Clear();
  _continueClicked.Clear();
  // Resolved last: a wait that this wakes finds the view already reset and its own subscription
  // already dropped.
  _onTutorialCancel.Resolve();
}

std::vector<Tutorials::TutorialStepEntry> CardCollectionSceneTutorialHelper::GetTutorialSteps(TutorialType type) {
  if (!TakesPartIn(type)) return {};
  // The three steps share one view, which carries the shelf, the lifted book and the overlay's
  // state from each to the next.
  const Ref<CardCollectionSceneTutorialView> view(_view.Get());
  return {{2, Make<PointCardCollectionInfoStep>(view)},
          {3, Make<HighlightFirstBookStep>(view)},
          {4, Make<ShowCardCollectionCollectAllStep>(view)}};
}

}  // namespace Kelvo::Lumora::Cards
