/*
 * Brings together the town model, the town's views, the player's caches, the popups and the action
 * queue behind ITownController. Calls come from two sides: start-up, the level flow and the
 * tutorials use ITownController, while the canvas and the item buttons report clicks through the
 * two listener interfaces. Longer work is a Task that the caller can await; where an interface
 * method returns void, the inline bodies start the task with RunSilent and return at once. The
 * current town's data stays in TownModel, so this class itself keeps little more than the parent
 * node and two flags.
 */
#pragma once

#include "engine/core.h"
#include "engine/graphics/picture_gate.h"
#include "meta/town/i_town_controller.h"
#include "meta/town/town_button_listeners.h"

namespace Kelvo::Engine {
// Forward declarations are enough here because the class holds these types through Inject, Lazy or
// Ref, or names them in parameters. Code that calls into one of them must include its full header.
class Node;
}
namespace Kelvo::KelvoLib::inline ActionQueue {
class QueueController;
}
namespace Kelvo::Lumora {
namespace Analytics {
class FirebaseRecommendedAnalytics;
class TownAnalytics;
}  // namespace Analytics
namespace App {
class ITownDataLoadTask;
class IPrepareLevelTask;
}  // namespace App
namespace MainScene {
class CloseLevelTask;
class IFooterIconsController;
class IGameHeaderController;
class IGameHeaderView;
class IIconsPanelController;
class IMainIconController;
class LevelLoadingController;
class OpenLevelTask;
}  // namespace MainScene
namespace Offers {
class IRemoveInterstitialAdOfferController;
}
namespace Player {
class ILevelCacheController;
class ITownCacheController;
class PlayerModel;
}  // namespace Player
namespace Popups {
class IGetHammersPopupController;
class IGetLivesPopupController;
class INewBlockerTutorialPopupController;
}  // namespace Popups
namespace Services {
class IInterstitialAdController;
}
namespace Tutorials {
class IItemUpgradeTutorialController;
class INewBlockerTutorialGameController;
}  // namespace Tutorials
}  // namespace Kelvo::Lumora

namespace Kelvo::Lumora::Town {

class ITownCanvasView;
class TownCompleteController;
class TownItemCanvasView;
class TownModel;
class TownTitleView;
class TownViewContainer;
struct TownItemModel;

// Runs the home screen: shows the town, sells its build steps, moves on to the next town and opens levels.
class TownController final : public Object,
                             public ITownController,
                             public ITownCanvasButtonListener,
                             public ITownItemButtonListener,
                             public IInitializable {
 public:
  // Towns are placed below `townRoot`.
  explicit TownController(Ref<Node> townRoot);

  void Initialize() override;
  // A false result is not final: start-up may try again, so whatever is set up on this path must
  // bear being set up twice. TownCanvasView::Init does so by unsubscribing before it subscribes.
  Task<bool> Init() override;

  void UpdateModelToNextTown() override;
  // The caller gets control back before the move is over and is not told when it ends. Code that
  // has to wait needs a method that returns a Task.
  void TownUpgradeWithoutAnimation() override { MoveOnBehindLoadingScreen().RunSilent(); }
  Task<> TownUpgradeWithoutAnimationAndLoading() override;

  Task<> ShowGameTutorialLevel() override;
  // Shares its path with the other callers of OpenLevelIfAllowed and differs by the argument. As
  // the method returns void, the caller does not learn whether a level was opened.
  void TryToOpenLevel() override { OpenLevelIfAllowed(/*ignoreQueue=*/true).RunSilent(); }
  void EnqueuePlayNextLevel() override;
  // Whatever the queue is doing. It still takes a level that exists, and a life. With `holdQueue`, what is queued
  // while the level is being prepared waits for the town.
  Task<> OpenLevel(bool holdQueue = false);
  Task<> WarmUpTownReturnAnimations() override;
  void OnReturnToTownScene() override;

  Task<> ShowBottomContainer() override;
  Task<> HideBottomContainer() override;
  bool BuildViewActive() const override { return _isBuildViewActive; }
  // Stores the flag and moves no view. It is also separate from the canvas's own build mode, which
  // TownCanvasView changes as its buttons slide, so setting one does not update the other.
  void SetBuildViewActive(bool isActive) override { _isBuildViewActive = isActive; }
  void HideBuildView() override;
  Task<> LeaveBuildView() override;
  void SetInteraction(bool isInteractable) override;

  void BuildButtonClicked() override { EnterBuildView().RunSilent(); }
  // The button takes the same way out as code that awaits LeaveBuildView, so a change to that
  // method reaches both.
  void BackButtonClicked() override { LeaveBuildView().RunSilent(); }
  void PlayButtonClicked() override;
  // The id doubles as an index into TownModel::Items, so it has to lie between 0 and the number of
  // items less one.
  Task<> TownItemUpdateRequested(int itemId) override;

 private:
  Task<bool> InitTown();
  Task<> EnterBuildView();
  // The item is a reference into the model's vector, which TownModel::Update clears. It must not
  // be kept across the loading of another town.
  bool TryUpgradeItem(TownItemModel& item);
  // Takes the last step as a task, not as a finished result, so that step may still be running
  // when this is called.
  Task<> CompleteTown(Task<bool> lastStep);
  void ApplyLevelCompleteRewards();
  Task<> PlayTownUpgradeAnimation();
  Task<> LoadNextTown();
  Task<> MoveOnBehindLoadingScreen();
  void UpgradeTownForCompletedCase();
  Task<> OpenLevelIfAllowed(bool ignoreQueue);
  bool IsInContext(std::string_view context) const;
  bool IsQueueBusy() const;

  Inject<TownModel> _town{this};
  Inject<TownViewContainer> _townViewContainer{this};
  Inject<ITownCanvasView> _canvas{this};
  Inject<TownItemCanvasView> _itemCanvas{this};
  Inject<TownTitleView> _title{this};
  Inject<PictureGate> _pictures{this};
  Inject<TownCompleteController> _completeScreen{this};

  Inject<Player::PlayerModel> _player{this};
  Inject<Player::ITownCacheController> _townCache{this};
  Inject<Player::ILevelCacheController> _levelCache{this};
  Inject<App::ITownDataLoadTask> _townDataLoadTask{this};
  Inject<App::IPrepareLevelTask> _prepareLevelTask{this};
  Inject<KelvoLib::QueueController> _queue{this};

  Inject<MainScene::IGameHeaderController> _header{this};
  Inject<MainScene::IGameHeaderView> _headerView{this};
  Inject<MainScene::IIconsPanelController> _iconsPanel{this};
  Inject<MainScene::IMainIconController> _eventIcons{this};
  Inject<MainScene::IFooterIconsController> _footerIcons{this};
  Inject<MainScene::LevelLoadingController> _loadingScreen{this};
  Inject<MainScene::OpenLevelTask> _openLevelTask{this};
  Inject<MainScene::CloseLevelTask> _closeLevelTask{this};

  Inject<Popups::IGetLivesPopupController> _getLivesPopup{this};
  Lazy<Popups::IGetHammersPopupController> _getHammersPopup{this};
  Lazy<Popups::INewBlockerTutorialPopupController> _newBlockerPopup{this};
  Lazy<Services::IInterstitialAdController> _interstitials{this};
  Lazy<Offers::IRemoveInterstitialAdOfferController> _removeAdsOffer{this};
  Lazy<Tutorials::IItemUpgradeTutorialController> _itemTutorial{this};
  Lazy<Tutorials::INewBlockerTutorialGameController> _newBlockerTutorial{this};
  Inject<Analytics::TownAnalytics> _analytics{this};
  Lazy<Analytics::FirebaseRecommendedAnalytics> _currencyAnalytics{this};

  // The installer passes in the scene's "TownRoot" node.
  Ref<Node> _townRoot;
  bool _isBuildViewActive = false;
  bool _isHammerBadgeStale = false;
};

}  // namespace Kelvo::Lumora::Town
