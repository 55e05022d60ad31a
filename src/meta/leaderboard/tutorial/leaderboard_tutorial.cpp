/*
 * Runs the leaderboard tutorial as an item of the town's queue. A completed level may enqueue a
 * LeaderboardTutorialShowTask, which starts the tutorial and waits for its end. The first two
 * steps lead from the star counter through the stars popup, and the third runs in the leaderboard
 * scene. Each step subscribes, waits for a Completion that its callbacks resolve, and undoes its
 * changes both at its end and on cancel. The main controller records the tutorial as completed as
 * soon as the scene opens or the popup is dismissed, not when the last step ends.
 */
#include "meta/leaderboard/tutorial/leaderboard_tutorial.h"

#include "analytics/tutorial_analytics.h"
#include "app/player/player_model.h"
#include "app/player/unlocks/i_feature_tutorial_controller.h"
#include "app/popups/i_popup_controllers.h"
#include "app/shop/i_purchase_item_fetcher.h"
#include "engine/scene/templates.h"
#include "foundation/log/kelvo_logger.h"
#include "kit/header/game_header_builder.h"
#include "kit/header/i_game_header_controller.h"
#include "kit/popups/queue_contexts.h"
#include "meta/leaderboard/controller/leaderboard_main_controller.h"
#include "meta/leaderboard/i_open_leaderboard_scene_task.h"
#include "meta/live_events/i_pm_event_controller.h"
#include "tutorials/framework/tutorial_task.h"
#include "tutorials/i_tutorial_controller.h"
#include "tutorials/tutorial_model.h"
#include "tutorials/views/tutorial_tooltip.h"

namespace Kelvo::Lumora::Leaderboard {
namespace {

using Player::FeatureTutorial;
using Tutorials::TutorialType;

const ViewRegistration<LeaderboardTutorialView, LeaderboardSceneTutorialView> Registration;

constexpr float StepOpeningSeconds = 1;
constexpr float PointerDelaySeconds = 1.5f;
// The arrow points from the left at the stars popup's button, clear of the popup's words.
constexpr Vec2 ButtonArrowOffset{-320, 0};
// The scene's tabs are lifted above its tutorial overlay.
constexpr int SceneOverlayLayer = 200;
constexpr int LiftedTabsLayer = 201;

void Log(std::string_view message) { KelvoLogger::Info("[LeaderboardTutorialMainController] {0}", message); }

// Darkens the town and lifts the header's star counter, with an arrow and a bubble, until the player taps it.
class ShowStarButtonStep final : public Tutorials::TutorialTask {
 public:
  explicit ShowStarButtonStep(Ref<LeaderboardTutorialView> view) : _view(std::move(view)) {}

 private:
  Task<> Perform() override {
    _view->AddBlocker();
    co_await Wait(StepOpeningSeconds);
    _header->SetHeaderSettings(MainScene::GameHeaderBuilder().ShowAll(true).StarDrawOnTop().Build());
    co_await Await(_view->ShowOverlay());
    _analytics->LogTutorialStartedEvent();
    const Completion<> tapped;
    _starsPopup->OnWillShowPopup.Subscribe(this, [tapped] { tapped.Resolve(); });
    // The bubble and the arrow stand in for the counter.
    _view->StarButtonStandInClicked.Subscribe(this,
                                              [this] { _starsPopup->ShowPopup(Popups::StarsPopupLocation::Town); });
    co_await Await(_view->ShowStarButtonTooltip());
    co_await Await(tapped.GetTask());
    _analytics->LogStarsButtonClickedEvent();
    Undo();
  }
  void OnCancel() override { Undo(); }
  // Shared by the normal end and by OnCancel, which can come at any await of Perform, even before
  // the subscriptions are made. So nothing here may assume that an earlier line of Perform has
  // run. The hiding is not awaited, since OnCancel cannot wait.
  void Undo() {
    _starsPopup->OnWillShowPopup.Unsubscribe(this);
    _view->StarButtonStandInClicked.Unsubscribe(this);
    _view->HideStarButtonTooltip().RunSilent();
    _view->HideOverlay().RunSilent();
    // The same settings without StarDrawOnTop, which puts the counter back in its usual place in
    // the drawing order.
    _header->SetHeaderSettings(MainScene::GameHeaderBuilder().ShowAll(true).Build());
  }

  Ref<LeaderboardTutorialView> _view;
  Inject<MainScene::IGameHeaderController> _header{this};
  Inject<Popups::IStartsPopupController> _starsPopup{this};
  Inject<Analytics::LeaderboardTutorialAnalytics> _analytics{this};
};

// Points at the stars popup's leaderboard button until the scene is about to open.
class PointLeaderboardButtonStep final : public Tutorials::TutorialTask {
 public:
  explicit PointLeaderboardButtonStep(Ref<LeaderboardTutorialView> view) : _view(std::move(view)) {}

 private:
  Task<> Perform() override {
    const Completion<> willLoad;
    // Subscribed before the popup is awaited, so a quick tap on its button is not missed.
    _starsPopup->OnWillLoadLeaderboardScene.Subscribe(this, [willLoad] { willLoad.Resolve(); });
    co_await Await(_starsPopup->GetPopupShownAwaiter());
    _analytics->LogStarsPopupShownEvent();
    // Offline the button makes way for the no-connection popup: the arrow goes with the stars popup, and once that
    // has happened it does not point at a button that would only fail again.
    _starsPopup->OnDidHideStarsPopup.Subscribe(this, [this] { _view->HideLeaderboardButtonPointer(); });
    co_await Wait(PointerDelaySeconds);
    // Asked only after the delay, when the popup may have changed. Without a position no arrow is
    // shown, but the step still waits for the scene to load.
    if (const std::optional<Vec2> button = _starsPopup->LeaderboardButtonPosition();
        button && !_starsPopup->DidShowNoConnectionPopupOnce()) {
      // A button at x 500 gets its arrow at x 180, on the same height.
      _view->ShowLeaderboardButtonPointer(*button + ButtonArrowOffset);
    }
    co_await Await(willLoad.GetTask());
    _analytics->LogStarsPopupButtonClickedEvent();
    Undo();
  }
  void OnCancel() override { Undo(); }
  // Leaves the popup itself open; only this step's subscriptions and arrow go.
  void Undo() {
    _starsPopup->OnWillLoadLeaderboardScene.Unsubscribe(this);
    _starsPopup->OnDidHideStarsPopup.Unsubscribe(this);
    _view->HideLeaderboardButtonPointer();
  }

  Ref<LeaderboardTutorialView> _view;
  Inject<Popups::IStartsPopupController> _starsPopup{this};
  Inject<Analytics::LeaderboardTutorialAnalytics> _analytics{this};
};

// In the scene, once a board has come: the tabs are lifted under a bubble, which a got-it or a tab ends.
class ShowLeaderboardTooltipStep final : public Tutorials::TutorialTask {
 public:
  explicit ShowLeaderboardTooltipStep(Ref<LeaderboardSceneTutorialView> view) : _view(std::move(view)) {}

 private:
  Task<> Perform() override {
    _analytics->LogLeaderboardSceneShownEvent();
    // Until a board has come there is nothing for the bubble to explain, so the step's waiting
    // starts here.
    co_await Await(_mainController->GetFetchCompleteAwaiter());
    co_await Wait(StepOpeningSeconds);
    const Completion<> done;
    _view->GotItClicked.Subscribe(this, [done] { done.Resolve(); });
    // These are single callback slots and not events: assigning one replaces what it held, and
    // Undo must empty both. The scene controller invokes the first when the tab changes and the
    // second when the active tab is tapped again, and either ends the step.
    _mainController->OnWillTabChange = [done] { done.Resolve(); };
    _mainController->OnWillStayActiveTab = [done] { done.Resolve(); };
    _view->HighlightTabs(true);
    co_await Await(_view->ShowLeaderboardTooltip());
    co_await Await(done.GetTask());
    _analytics->LogLeaderboardSceneTooltipClickedEvent();
    Undo();
  }
  void OnCancel() override { Undo(); }
  void Undo() {
    _view->GotItClicked.Unsubscribe(this);
    _mainController->OnWillTabChange = {};
    _mainController->OnWillStayActiveTab = {};
    // The tabs drop back at once, while the bubble and the overlay take their time to hide.
    _view->HighlightTabs(false);
    _view->HideLeaderboardTooltip().RunSilent();
  }

  Ref<LeaderboardSceneTutorialView> _view;
  Inject<LeaderboardMainController> _mainController{this};
  Inject<Analytics::LeaderboardTutorialAnalytics> _analytics{this};
};

}  // namespace

void LeaderboardTutorialMainController::OnLevelCompleted() {
  // Brings the two records into line: what the tutorial model holds as completed is marked among
  // the feature tutorials too. This comes before MayQueue, which reads only the latter.
  if (_tutorialModel->IsLeaderboardTutorialCompleted()) {
    _featureTutorials->CompleteTutorial(FeatureTutorial::StarLeaderboard);
  }
  if (MayQueue()) Enqueue().RunSilent();
}

bool LeaderboardTutorialMainController::MayQueue() const {
  // The _inQueue flag keeps further completed levels from adding a second task while one is
  // waiting or running. Once the tutorial has been recorded as completed, that record alone is
  // enough to refuse.
  return _player->TownData().id == FirstTown && _player->NextLevel() >= FromLevel && !_inQueue &&
         !_featureTutorials->IsTutorialCompleted(FeatureTutorial::StarLeaderboard);
}

Task<> LeaderboardTutorialMainController::Enqueue() {
  Log("Leaderboard Tutorial Show Task added to Queue Controller");
  const auto task = Make<LeaderboardTutorialShowTask>();
  task->itemName = "LeaderboardTutorialShowTask";
  _queue->Enqueue(App::QueueContexts::Town, App::PebblemoorQueueItemType::Tutorial, task);
  _inQueue = true;
  // The caller does not wait for this coroutine; it stays suspended here, holding its reference to
  // the task, until the task is done.
  co_await task->GetAwaiter();
}

Task<> LeaderboardTutorialMainController::StartTutorial() {
  Log("Leaderboard Tutorial started.");
  // Raised along with the pauses, because EndTutorial resumes only when it finds this flag set.
  _paused = true;
  _events->Pause();
  _shopFetcher->Pause();
  // Both subscriptions are made before the steps start, so that neither way out of the town's part
  // can slip by.
  _openScene->OnLeaderboardSceneOpened.Subscribe(this, &LeaderboardTutorialMainController::OnLeaderboardSceneOpened);
  _starsPopup->OnWillUserDismissPopup.Subscribe(this, &LeaderboardTutorialMainController::OnWillUserDismissPopup);
  co_await _tutorials->StartTutorial(TutorialType::Leaderboard);
}

// Whichever way the tutorial ends, the hub and the shop's catalogue poll again: closing the stars popup ends it too.
void LeaderboardTutorialMainController::EndTutorial() {
  _openScene->OnLeaderboardSceneOpened.Unsubscribe(this);
  _starsPopup->OnWillUserDismissPopup.Unsubscribe(this);
  // The task can call this twice, from its scope guard and from OnCancel, and also without the
  // tutorial having started. The exchange lets each pause be resumed once, and nothing be resumed
  // that was not paused here.
  if (!std::exchange(_paused, false)) return;
  _events->Resume(false);
  _shopFetcher->Resume(false);
}

void LeaderboardTutorialMainController::OnLeaderboardSceneOpened() {
  Log("Leaderboard Scene Opened. Tutorial will be marked as complete.");
  // The first opening settles the matter, so later ones need not be heard.
  _openScene->OnLeaderboardSceneOpened.Unsubscribe(this);
  // Recorded before the scene's own step has run: a player who quits during that step is not led
  // through the tutorial again.
  _featureTutorials->CompleteTutorial(FeatureTutorial::StarLeaderboard);
  // The slot belongs to the main controller, which may outlive this object, hence the weak
  // reference.
  _mainController->OnWillSceneDismiss = [self = Weak(this)] {
    if (self) self->OnWillLeaderboardSceneDismissed();
  };
}

void LeaderboardTutorialMainController::OnWillLeaderboardSceneDismissed() {
  Log("Leaderboard Scene dismissed. Tutorial is canceled to clean up the queue.");
  _mainController->OnWillSceneDismiss = {};
  TryCancelTutorial();
}

void LeaderboardTutorialMainController::OnWillUserDismissPopup() {
  Log("User dismissed Stars Popup. Tutorial will be marked as complete.");
  _analytics->LogStarsPopupDismissedEvent();
  _starsPopup->OnWillUserDismissPopup.Unsubscribe(this);
  // Closing the popup counts as having seen the tutorial. It is recorded before TryCancelTutorial
  // lowers _inQueue, so MayQueue stays false throughout.
  _featureTutorials->CompleteTutorial(FeatureTutorial::StarLeaderboard);
  TryCancelTutorial();
}

void LeaderboardTutorialMainController::TryCancelTutorial() {
  // Lowered even when there is nothing to cancel.
  _inQueue = false;
  // The type is checked because the running steps may belong to another tutorial, which must go on
  // undisturbed.
  if (_tutorials->IsTutorialStepsRunning() && _tutorials->CurrentTutorialType() == TutorialType::Leaderboard) {
    _tutorials->CancelTutorial();
  }
}

Task<> LeaderboardTutorialShowTask::Execute() {
  // A scope guard and not a closing call, so that the hub and the shop are resumed even if the
  // coroutine is left early at one of its awaits.
  const Finally ended([this] { _mainController->EndTutorial(); });
  co_await _mainController->StartTutorial();
  // If the leaderboard's tutorial is not the current one after the start, there is no end of it to
  // wait for, and the task completes at once.
  if (_tutorials->CurrentTutorialType() == TutorialType::Leaderboard) {
    co_await _tutorials->GetTutorialCompleteAwaiter();
  }
  Log("Leaderboard Tutorial ended.");
  Complete();
}

void LeaderboardTutorialShowTask::OnRemove() {
  _mainController->OnShowTaskDropped();
  QueueTask::OnRemove();
}

void LeaderboardTutorialShowTask::OnCancel() {
  // Ends the pause without relying on Execute to get there; a later call from its guard finds the
  // flag down and resumes nothing.
  _mainController->EndTutorial();
  QueueTask::OnCancel();
}

void LeaderboardTutorialView::OnAwake() {
  // The view only passes the tap on; opening the popup is left to the step that subscribes.
  _starButtonTooltipButton->Clicked.Subscribe(this, [this] { StarButtonStandInClicked.Raise(); });
}

Task<> LeaderboardTutorialView::ShowStarButtonTooltip() {
  _starButtonArrow->Play();
  co_await _starButtonTooltip->Show();
}

Task<> LeaderboardTutorialView::HideStarButtonTooltip() {
  _starButtonArrow->Stop();
  co_await _starButtonTooltip->Hide();
}

void LeaderboardTutorialView::ShowLeaderboardButtonPointer(Vec2 button) {
  // Set in world coordinates, because the button belongs to the stars popup and not to this view.
  _leaderboardButtonArrow->GetNode().SetWorldPosition(button);
  _leaderboardButtonArrow->Play();
}

void LeaderboardTutorialView::HideLeaderboardButtonPointer() { _leaderboardButtonArrow->Stop(); }

LeaderboardTutorialHelper::LeaderboardTutorialHelper(Ref<Node> parent)
    : OverlayTutorialHelper(std::move(parent), "LeaderboardTutorials", Tutorials::TutorialType::Leaderboard) {}

std::vector<Tutorials::TutorialStepEntry> LeaderboardTutorialHelper::MakeSteps(
    const Ref<LeaderboardTutorialView>& view) {
  // The numbering goes on in LeaderboardSceneTutorialHelper, which supplies step 2, so a step
  // added here means renumbering there.
  return {{0, Make<ShowStarButtonStep>(view)}, {1, Make<PointLeaderboardButtonStep>(view)}};
}

void LeaderboardSceneTutorialView::OnAwake() {
  _gotIt->Clicked.Subscribe(this, [this] { GotItClicked.Raise(); });
  _tutorialCanvas->GetNode().SetLayer(SceneOverlayLayer);
}

Task<> LeaderboardSceneTutorialView::ShowLeaderboardTooltip() {
  // The overlay is fully shown before the bubble starts; hiding goes the other way round.
  co_await _tutorialCanvas->ShowOverlay();
  co_await _tooltip->Show();
}

Task<> LeaderboardSceneTutorialView::HideLeaderboardTooltip() {
  co_await _tooltip->Hide();
  co_await _tutorialCanvas->HideOverlay();
}

void LeaderboardSceneTutorialView::HighlightTabs(bool isHighlighted) {
  // The tabs are not part of this view but are looked up by name under its parent. If no node has
  // that name, the tabs are simply not lifted.
  if (Node* tabs = GetNode().Parent()->Find("Tabs")) {
    // With nullopt the tabs carry no layer of their own, instead of being given some fixed lower
    // number.
    tabs->SetLayer(isHighlighted ? std::optional<int>(LiftedTabsLayer) : std::nullopt);
  }
}

std::vector<Tutorials::TutorialStepEntry> LeaderboardSceneTutorialHelper::GetTutorialSteps(TutorialType type) {
  // For any other tutorial the scene adds no steps.
  if (!TakesPartIn(type)) return {};
  return {{2, Make<ShowLeaderboardTooltipStep>(Ref(_view.Get()))}};
}

}  // namespace Kelvo::Lumora::Leaderboard
