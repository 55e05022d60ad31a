#pragma once

#include "board/session/i_level_lifecycle.h"
#include "engine/view.h"
#include "foundation/queue/i_queue_controller.h"
#include "meta/cards/i_card_collection_tutorial_main_controller.h"
#include "meta/live_events/i_event_intro.h"
#include "tutorials/framework/overlay_tutorial_helper.h"
#include "tutorials/framework/scene_tutorial_helper.h"
#include "tutorials/views/tutorial_canvas.h"
#include "ui/popups/popup.h"

namespace Kelvo::Lumora::Player {
class FeatureUnlockModel;
class PlayerModel;
}  // namespace Kelvo::Lumora::Player
namespace Kelvo::Lumora::Tutorials {
class ITutorialController;
class TutorialArrowPointer;
class TutorialModel;
class TutorialTooltip;
}  // namespace Kelvo::Lumora::Tutorials

namespace Kelvo::Lumora::Cards {

class BookshelfView;
class ICardCollectionProjectController;

// Announces the newly open collection.
class CardCollectionUnlockedPopup final : public Ui::Popup {
 private:
  void OnAwake() override;

  Child<Button> _dismissButton{this, "Dismiss"};
};

// Shows the unlock popup for the tutorial's first step, outside the queue that the tutorial already holds. Once
// skipped it stays away until the app starts again.
class UnlockCardCollectionPopupController final : public Object {
 public:
  // Ends when the player has closed the popup, at once when it is skipped.
  Task<> TryShowPopupAndAwait();
  Task<> Hide();
  void SkipPopupInSession() { _skipPopupInSession = true; }

 private:
  Weak<Ui::IPopup> _popup;
  bool _skipPopupInSession = false;
};

// Introduces the collection to a player between its unlock level and level 60, once: the popup, the footer's button,
// the info page, the first book and the collect-all tooltip.
class CardCollectionTutorialMainController final : public Object,
                                                   public ICardCollectionTutorialMainController,
                                                   public LiveEvents::IEventIntro,
                                                   public Game::ILevelLifecycle {
 public:
  static constexpr int MaxLevel = 60;

  void TryShowTutorial() override;
  void TryShowTutorialAfterGame() override;
  void MarkTutorialAsCompleted() override;

  LiveEvents::EventIntroTurn Turn() const override { return LiveEvents::EventIntroTurn::CardCollectionTutorial; }
  Task<> TryShowIntro() override {
    TryShowTutorial();
    return {};
  }
  std::string_view LifecycleName() const override { return "CardCollectionTutorial"; }
  void OnLevelAdvanced(int) override { TryShowTutorialAfterGame(); }

  Task<> StartTutorial();
  void TryCancelTutorial() override;
  // The show task left the queue unrun, as when the town's queue is cleared: the next chance may queue it again.
  void OnShowTaskDropped() { _inQueue = false; }
  void OnIconClicked() override { IconClicked.Raise(); }
  Event<> IconClicked;

 private:
  bool CanShowTutorialOnStartUp() const;
  bool IsTutorialCompleted() const;
  int UnlockLevel() const;
  void TryPushTutorialToQueue();

  Inject<Tutorials::TutorialModel> _tutorialModel{this};
  Inject<Player::PlayerModel> _player{this};
  Inject<Player::FeatureUnlockModel> _featureUnlocks{this};
  Inject<ICardCollectionProjectController> _project{this};
  Inject<UnlockCardCollectionPopupController> _popup{this};
  Lazy<IQueueController> _queue{this};
  Lazy<Tutorials::ITutorialController> _tutorials{this};
  bool _inQueue = false;
};

// Holds the town's queue while the tutorial runs.
class CardCollectionTutorialShowTask final : public QueueTask {
 public:
  void OnRemove() override;

 protected:
  Task<> Execute() override;

 private:
  Inject<CardCollectionTutorialMainController> _mainController{this};
  Inject<Tutorials::ITutorialController> _tutorials{this};
};

// Over the town: the overlay and the arrow at the footer's button. Its template is "CardCollectionTutorials".
class CardCollectionMainTutorialView final : public Component {
 public:
  Task<> ShowOverlay() { return _tutorialCanvas->ShowOverlay(); }
  Task<> HideOverlay() { return _tutorialCanvas->HideOverlay(); }
  void ShowPointer(Vec2 icon);
  void HidePointer();

 private:
  Child<Tutorials::TutorialCanvas> _tutorialCanvas{this, "TutorialCanvas"};
  Child<Tutorials::TutorialArrowPointer> _arrowPointer{this, "IconArrow"};
  Child<Tutorials::TutorialTooltip> _tooltip{this, "IconTooltip"};
};

class CardCollectionMainTutorialHelper final : public Tutorials::OverlayTutorialHelper<CardCollectionMainTutorialView> {
 public:
  explicit CardCollectionMainTutorialHelper(Ref<Node> parent);

 private:
  std::vector<Tutorials::TutorialStepEntry> MakeSteps(const Ref<CardCollectionMainTutorialView>& view) override;
};

// The collection scene's part: the info button's stand-in over the overlay, the first book lifted with its bubble,
// and the closing bubble with its continue button.
class CardCollectionSceneTutorialView final : public Component {
 public:
  Task<> PointInfoButtonAndWaitClick(Ref<BookshelfView> shelf);
  Task<> HighlightFirstBook(Ref<BookshelfView> shelf);
  Task<> ResetFirstBook();
  Task<> ShowCollectAllTooltip();
  Task<> HideCollectAllTooltip();
  Task<> WaitForContinueButtonClick();
  void EnableOverlayAsBlocker() { _tutorialCanvas->EnableOverlayAsBlocker(); }
  void ResetBookshelfScroll();
  void OnTutorialCancelled();

 private:
  void OnAwake() override;

  Child<Tutorials::TutorialCanvas> _tutorialCanvas{this, "TutorialCanvas"};
  Child<Node> _infoStepParent{this, "InfoStep"};
  Child<Button> _infoButton{this, "InfoStep/Info"};
  Child<Tutorials::TutorialArrowPointer> _infoArrow{this, "InfoStep/Arrow"};
  Child<Tutorials::TutorialTooltip> _infoTooltip{this, "InfoStep/Tooltip"};
  Child<Node> _highlightStepParent{this, "HighlightStep"};
  Child<Tutorials::TutorialTooltip> _highlightTooltip{this, "HighlightStep/Tooltip"};
  Child<Tutorials::TutorialArrowPointer> _highlightArrow{this, "HighlightStep/Arrow"};
  Child<Tutorials::TutorialTooltip> _collectAllTooltip{this, "CollectAllTooltip"};
  Child<Button> _continueButton{this, "CollectAllTooltip/Continue"};
  Weak<BookshelfView> _bookShelf;
  Weak<Node> _liftedBook;
  Completion<> _onTutorialCancel;
  Event<> _infoClicked;
  Event<> _continueClicked;
};

class CardCollectionSceneTutorialHelper final : public Tutorials::SceneTutorialHelper {
 public:
  void CreateTutorialHelper() override {}
  bool TakesPartIn(Tutorials::TutorialType type) const override {
    return type == Tutorials::TutorialType::CardCollection;
  }
  std::vector<Tutorials::TutorialStepEntry> GetTutorialSteps(Tutorials::TutorialType type) override;

 private:
  Inject<CardCollectionSceneTutorialView> _view{this};
};

}  // namespace Kelvo::Lumora::Cards
