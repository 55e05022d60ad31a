#pragma once

#include "board/session/i_level_lifecycle.h"
#include "engine/view.h"
#include "foundation/queue/i_queue_controller.h"
#include "meta/leaderboard/i_leaderboard_tutorial_main_controller.h"
#include "tutorials/framework/overlay_tutorial_helper.h"
#include "tutorials/framework/scene_tutorial_helper.h"
#include "tutorials/views/tutorial_canvas.h"

namespace Kelvo::Lumora::Analytics {
class LeaderboardTutorialAnalytics;
}
namespace Kelvo::Lumora::LiveEvents {
class IPMEventController;
}
namespace Kelvo::Lumora::Player {
class IFeatureTutorialController;
class PlayerModel;
}  // namespace Kelvo::Lumora::Player
namespace Kelvo::Lumora::Popups {
class IStartsPopupController;
}
namespace Kelvo::Lumora::Shop {
class IPurchaseItemFetcher;
}
namespace Kelvo::Lumora::Town {
class TownModel;
}
namespace Kelvo::Lumora::Tutorials {
class ITutorialController;
class TutorialArrowPointer;
class TutorialModel;
class TutorialTooltip;
}  // namespace Kelvo::Lumora::Tutorials

namespace Kelvo::Lumora::Leaderboard {

class IOpenLeaderboardSceneTask;
class LeaderboardMainController;

// Shows a player of the first town who has won level 8 or a later one the way to the stars leaderboard, once: the star
// counter, the stars popup's button, and the scene's tabs. Opening the scene, or closing the stars popup, counts as
// seen.
class LeaderboardTutorialMainController final : public Object,
                                                public ILeaderboardTutorialMainController,
                                                public Game::ILevelLifecycle {
 public:
  static constexpr int FirstTown = 1;
  static constexpr int FromLevel = 8;

  std::string_view LifecycleName() const override { return "LeaderboardTutorial"; }
  // While the player's next level is still the one just won.
  void OnLevelCompleted() override;
  Task<> StartTutorial() override;
  // What `StartTutorial` paused runs again.
  void EndTutorial();
  // The show task left the queue unrun, as when the town's queue is cleared: the next win may queue it again.
  void OnShowTaskDropped() { _inQueue = false; }

 private:
  bool MayQueue() const;
  Task<> Enqueue();
  void OnLeaderboardSceneOpened();
  void OnWillLeaderboardSceneDismissed();
  void OnWillUserDismissPopup();
  void TryCancelTutorial();

  Inject<Player::PlayerModel> _player{this};
  Inject<Player::IFeatureTutorialController> _featureTutorials{this};
  Inject<Tutorials::TutorialModel> _tutorialModel{this};
  Inject<LeaderboardMainController> _mainController{this};
  Lazy<LiveEvents::IPMEventController> _events{this};
  Lazy<Shop::IPurchaseItemFetcher> _shopFetcher{this};
  Lazy<Popups::IStartsPopupController> _starsPopup{this};
  Lazy<IQueueController> _queue{this};
  Lazy<Tutorials::ITutorialController> _tutorials{this};
  Lazy<IOpenLeaderboardSceneTask> _openScene{this};
  Lazy<Analytics::LeaderboardTutorialAnalytics> _analytics{this};
  bool _inQueue = false;
  bool _paused = false;
};

// Holds the town's queue while the tutorial runs.
class LeaderboardTutorialShowTask final : public QueueTask {
 public:
  void OnRemove() override;

 protected:
  Task<> Execute() override;
  void OnCancel() override;

 private:
  Inject<LeaderboardTutorialMainController> _mainController{this};
  Inject<Tutorials::ITutorialController> _tutorials{this};
};

// The tutorial's overlay, arrows and bubble over the town and the stars popup. Its template is "LeaderboardTutorials".
class LeaderboardTutorialView final : public Component {
 public:
  Task<> ShowOverlay() { return _tutorialCanvas->ShowOverlay(); }
  Task<> HideOverlay() { return _tutorialCanvas->HideOverlay(); }
  Task<> ShowStarButtonTooltip();
  Task<> HideStarButtonTooltip();
  void AddBlocker() { _tutorialCanvas->EnableOverlayAsBlocker(); }
  // Points at the stars popup's button, where it is on the screen.
  void ShowLeaderboardButtonPointer(Vec2 button);
  void HideLeaderboardButtonPointer();
  // A tap on the bubble or the arrow counts as one on the star counter.
  Event<> StarButtonStandInClicked;

 private:
  void OnAwake() override;

  Child<Tutorials::TutorialCanvas> _tutorialCanvas{this, "TutorialCanvas"};
  Child<Tutorials::TutorialArrowPointer> _starButtonArrow{this, "StarButtonArrow"};
  Child<Tutorials::TutorialTooltip> _starButtonTooltip{this, "StarButtonTooltip"};
  Child<Button> _starButtonTooltipButton{this, "StarButtonTooltip"};
  Child<Tutorials::TutorialArrowPointer> _leaderboardButtonArrow{this, "LeaderboardButtonArrow"};
};

// The main scene's two steps of the tutorial, over a view made when it is first needed.
class LeaderboardTutorialHelper final : public Tutorials::OverlayTutorialHelper<LeaderboardTutorialView> {
 public:
  explicit LeaderboardTutorialHelper(Ref<Node> parent);

 private:
  std::vector<Tutorials::TutorialStepEntry> MakeSteps(const Ref<LeaderboardTutorialView>& view) override;
};

// The leaderboard scene's step: once a board has come, a bubble over the tabs, which a got-it or a tab ends.
class LeaderboardSceneTutorialView final : public Component {
 public:
  Task<> ShowLeaderboardTooltip();
  Task<> HideLeaderboardTooltip();
  void HighlightTabs(bool isHighlighted);

  Event<> GotItClicked;

 private:
  void OnAwake() override;

  Child<Tutorials::TutorialCanvas> _tutorialCanvas{this, "TutorialCanvas"};
  Child<Tutorials::TutorialTooltip> _tooltip{this, "LeaderboardTooltip"};
  Child<Button> _gotIt{this, "LeaderboardTooltip/GotIt"};
};

class LeaderboardSceneTutorialHelper final : public Tutorials::SceneTutorialHelper {
 public:
  void CreateTutorialHelper() override {}
  bool TakesPartIn(Tutorials::TutorialType type) const override { return type == Tutorials::TutorialType::Leaderboard; }
  std::vector<Tutorials::TutorialStepEntry> GetTutorialSteps(Tutorials::TutorialType type) override;

 private:
  Inject<LeaderboardSceneTutorialView> _view{this};
};

}  // namespace Kelvo::Lumora::Leaderboard
