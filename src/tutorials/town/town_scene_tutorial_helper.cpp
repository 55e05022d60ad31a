/*
 * Supplies the three steps that bring the player to a first build: wait for the town, light up the
 * Build button, then light up the upgrade buttons until something has been built.
 * CreateTutorialHelper has to run before a step shows anything, because Views() dereferences what
 * it made without a check. The two town steps share a base for the spotlight and the pausing of
 * live events and shop fetching. That pause begins in the Build button step and is lifted at the
 * end of the upgrade step, or by a cancel of either.
 */
#include "tutorials/town/town_scene_tutorial_helper.h"

#include "app/shop/i_purchase_item_fetcher.h"
#include "engine/scene/templates.h"
#include "foundation/queue/i_queue_controller.h"
#include "kit/header/i_game_header_controller.h"
#include "kit/header/i_game_header_view.h"
#include "kit/icons/i_main_icon_controller.h"
#include "kit/popups/queue_contexts.h"
#include "meta/live_events/i_pm_event_controller.h"
#include "meta/main_scene/i_footer_icons_controller.h"
#include "meta/main_scene/i_footer_icons_view.h"
#include "meta/town/i_town_controller.h"
#include "meta/town/i_town_item_canvas_view.h"
#include "meta/town/i_town_title_view.h"
#include "tutorials/town/item_upgrade_tutorial_controller.h"
#include "tutorials/tutorial_model.h"
#include "tutorials/views/highlight.h"
#include "tutorials/views/tutorial_canvas.h"
#include "tutorials/views/tutorial_tooltip.h"

namespace Kelvo::Lumora::Tutorials {

// The root of the template "TownTutorials".
struct TownSceneTutorialTemplateReferenceHelper final : Component {
  Child<TutorialCanvas> canvas{this, "TutorialCanvas"};
  Child<TutorialArrowPointer> buildArrow{this, "BuildArrow"};
  Child<TutorialTooltip> buildTooltip{this, "BuildTooltip"};
  Child<TutorialTooltip> hammerTooltip{this, "HammerTooltip"};
  Child<InteractionBlocker> blocker{this, "InteractionBlocker"};
};

namespace {

const ViewRegistration<TownSceneTutorialTemplateReferenceHelper> Registration;

// Ends at once if the town is already the current context. Otherwise it sleeps between context
// changes and does not poll.
class WaitReturnToTownStep final : public TutorialTask {
  Task<> Perform() override {
    if (IsInTown()) co_return;
    do {
      // The level is looked at only after a change of context. With a maximum of 5, a return to
      // the town with level 5 still to play keeps the step waiting, and a return with level 6 next
      // ends it.
      co_await Await(_queue->OnContextChanged.Next(this));
    } while (!IsInTown() || _player->NextLevel() <= _tutorials->AlternativeTutorialMaxLevel());
  }

  bool IsInTown() const { return _queue->CurrentContextType() == App::QueueContexts::Town; }

  Inject<IQueueController> _queue{this};
  Inject<Player::PlayerModel> _player{this};
  Inject<TutorialModel> _tutorials{this};
};

// A step that darkens the town around what is to be tapped. It is left out for a player who can build nothing, since
// there would be no way on.
class TownStep : public TutorialTask {
 protected:
  const TownSceneTutorialTemplateReferenceHelper& Views() const { return _scene->Views(); }

  // The header lies above the overlay, and so is greyed by itself.
  void Spotlight(Node& target, bool dimHammers) {
    _highlight.Lift(target, SpotlightLayer);
    // The hammer count is the one part that the caller decides on: it is greyed while the Build
    // button is lit, and left bright while the tooltip talks about hammers.
    const MainScene::HeaderFade fade{.hammer = dimHammers,
                                     .life = true,
                                     .coin = true,
                                     .star = true,
                                     .exit = true,
                                     .settings = true,
                                     .mainMenu = true};
    _headerView->SetGameHeaderFade(fade, TutorialCanvas::DefaultDuration, HeaderGrey);
    // Not awaited, so the overlay comes in while the step goes on to its next line.
    Views().canvas->ShowOverlay().RunSilent();
  }

  void EndSpotlight() {
    _highlight.PutBack();
    _headerView->SetGameHeaderFade({}, TutorialCanvas::DefaultDuration, HeaderGrey);
    Views().canvas->HideOverlay().RunSilent();
  }

  // Stays in force across the change from the Build button step to the upgrade step, so a new way
  // out of either one must call ResumeFetching.
  void PauseFetching() {
    _liveEvents->Pause();
    _shopItems->Pause();
  }

  void ResumeFetching() {
    _liveEvents->Resume(true);
    _shopItems->Resume(true);
  }

  Inject<ItemUpgradeTutorialController> _hand{this};
  Inject<Town::ITownController> _town{this};
  Inject<MainScene::IGameHeaderController> _header{this};
  Inject<MainScene::IFooterIconsController> _footer{this};
  Inject<Analytics::TutorialAnalytics> _analytics{this};

 private:
  static constexpr int SpotlightLayer = 150;
  static constexpr float HeaderGrey = 0.3f;

  Inject<TownSceneTutorialHelper> _scene{this};
  Inject<MainScene::IGameHeaderView> _headerView{this};
  Lazy<LiveEvents::IPMEventController> _liveEvents{this};
  Lazy<Shop::IPurchaseItemFetcher> _shopItems{this};
  Highlight _highlight;
};

// Leads the player into the build view. On a normal end the header and footer stay closed and
// fetching stays paused, and the next step opens them again.
class ShowTownBuildButtonStep final : public TownStep {
  static constexpr float OverlayDelay = 0.4f;
  static constexpr float TooltipDelay = 0.15f;

  Task<> Perform() override {
    // Asked before anything is hidden or blocked, so that a skipped step has nothing to undo.
    if (!_hand->CanUpgradeAnyItem()) co_return;
    PauseFetching();
    _icons->Hide(0, Ease::Linear).RunSilent();
    SetChromeInteraction(false);
    _footer->HideCardCollectionButton();
    // Or a quick tap on Play would leave the tutorial behind.
    Views().canvas->EnableOverlayAsBlocker();
    co_await Wait(OverlayDelay);

    Spotlight(_canvas->GetBuildButtonNode(), true);
    _footerView->FadeOut();
    co_await Wait(TooltipDelay);
    Views().buildArrow->Play();
    co_await Await(Views().buildTooltip->Show());
    _analytics->SendTutorialTownContinue();

    // Not the click itself, which the town ignores while it is busy.
    co_await Until([this] { return _town->BuildViewActive(); });
    _analytics->SendTutorialTownButtonTap();
    // Waits for the tooltip to be gone, so that it does not overlap with the next step.
    co_await UndoPresentation();
  }

  // The next step's Finish cannot be relied on after a cancel, so what a normal end leaves closed
  // or paused is released here.
  void OnCancel() override {
    SetChromeInteraction(true);
    UndoPresentation().RunSilent();
    ResumeFetching();
  }

  // Not a coroutine: the spotlight, arrow and footer are dealt with during the call itself, and
  // only the tooltip's hiding is handed back as a task. The cancel can therefore drop the task,
  // while the normal path awaits it.
  Task<> UndoPresentation() {
    EndSpotlight();
    Views().buildArrow->Stop();
    _footerView->FadeIn();
    return Views().buildTooltip->Hide();
  }

  void SetChromeInteraction(bool isInteractable) {
    _header->SetInteraction(isInteractable);
    _footer->SetInteraction(isInteractable);
  }

  Inject<Town::ITownCanvasView> _canvas{this};
  Inject<MainScene::IFooterIconsView> _footerView{this};
  Inject<MainScene::IMainIconController> _icons{this};
};

// Explains the hammers, then lets the player build. A normal end leaves the hand running for
// further builds, and only a cancel stops it here.
class ShowTownItemUpgradeButtonsStep final : public TownStep {
  static constexpr float OverlayDelay = 0.5f;

  Task<> Perform() override {
    if (!_hand->CanUpgradeAnyItem()) co_return;
    _title->SetShown(false);
    // The town stays closed until the hand is about to start. A build made earlier would not raise
    // OnItemUpgraded, and the step would go on waiting for a second one.
    _town->SetInteraction(false);
    Views().blocker->SetInteractionBlockerTo(InteractionBlockerTypes::BlockAll);
    _header->SetInteraction(false);
    co_await Wait(OverlayDelay);

    _analytics->SendTutorialTownArrive();
    _footer->ShowCardCollectionButton();
    // The previous step closed the footer. It opens again here, while the header has to wait for
    // Finish.
    _footer->SetInteraction(true);
    Spotlight(_items->UpgradeButtonsParent(), false);
    co_await Await(Views().hammerTooltip->Show());

    ReleaseTown();
    _header->SetInteraction(false);
    // Must come before the wait below, as the controller raises its event only while the hand is
    // active.
    _hand->StartTutorial();
    co_await Await(_hand->OnItemUpgraded.Next(this));
    Finish();
  }

  void OnCancel() override {
    // Does nothing if the cancel comes before the hand was started.
    _hand->StopTutorial();
    ReleaseTown();
    Finish();
  }

  void ReleaseTown() {
    _town->SetInteraction(true);
    Views().blocker->Disable();
  }

  // Shared by the normal end and the cancel. It also opens the header and resumes the fetching
  // that the Build button step had stopped.
  void Finish() {
    _title->SetShown(true);
    Views().hammerTooltip->Hide().RunSilent();
    EndSpotlight();
    _header->SetInteraction(true);
    ResumeFetching();
  }

  Inject<Town::ITownTitleView> _title{this};
  Inject<Town::ITownItemCanvasView> _items{this};
};

}  // namespace

TownSceneTutorialHelper::TownSceneTutorialHelper(Ref<Node> parent) : _parent(std::move(parent)) {}

// Defined here, where the struct that `_views` refers to is complete; the header only declares it.
TownSceneTutorialHelper::~TownSceneTutorialHelper() = default;

void TownSceneTutorialHelper::CreateTutorialHelper() {
  // Later calls keep the views that the first one made.
  if (!_views) _views = Instantiate<TownSceneTutorialTemplateReferenceHelper>(*this, "TownTutorials", *_parent);
}

std::vector<TutorialStepEntry> TownSceneTutorialHelper::GetTutorialSteps(TutorialType type) {
  if (!TakesPartIn(type)) return {};
  // The indexes 0 to 2 go with the 3 that TutorialController::GetStepCount gives for TownBuild, so
  // a step added or removed here means a change there too.
  return {{0, Make<WaitReturnToTownStep>()},
          {1, Make<ShowTownBuildButtonStep>()},
          {2, Make<ShowTownItemUpgradeButtonsStep>()}};
}

const TownSceneTutorialTemplateReferenceHelper& TownSceneTutorialHelper::Views() const { return *_views; }

}  // namespace Kelvo::Lumora::Tutorials
