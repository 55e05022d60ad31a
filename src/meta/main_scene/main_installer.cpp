/*
 * Sets up what the main scene offers to its controllers and features. The views already stand in
 * the scene as children of the installer and are bound as instances, while controllers are bound
 * by class, most of them behind an interface. `InstallBindings` first binds the scene's own parts,
 * group by group, and then lets each feature add its bindings to the same scope. Features meet the
 * scene through these interfaces: a feature's `IIconsPanelPart`, for example, is found by the
 * `IconsPanelController` and slides along with the icons.
 */
#include "app/installers/web_installer.h"
#include "app/popups/i_popup_controllers.h"
#include "app/popups/popups_installer.h"
#include "app/shop/shop_installer.h"
#include "board/presentation/particles/lumora_particle_system.h"
#include "board/session/level_end/level_end_view.h"
#include "developer_build.h"
#include "engine/runtime/scope.h"
#include "engine/scene/scene.h"
#include "engine/scene/templates.h"
#include "kit/loading/level_loading_controller.h"
#include "kit/loading/level_loading_view.h"
#include "meta/car_race/car_race_installer.h"
#include "meta/cards/cards_installer.h"
#include "meta/duel/duel_installer.h"
#include "meta/journey/journey_installer.h"
#include "meta/knights/knights_challenge_installer.h"
#include "meta/ladybug/lady_bug_installer.h"
#include "meta/leaderboard/leaderboard_installer.h"
#include "meta/league/league_installer.h"
#include "meta/live_events/live_events_installer.h"
#include "meta/main_scene/close_level_task.h"
#include "meta/main_scene/footer/footer_icons_controller.h"
#include "meta/main_scene/header/game_header_controller.h"
#include "meta/main_scene/header/infinite_life_mod_controller.h"
#include "meta/main_scene/icons/icon_score_animation_manager.h"
#include "meta/main_scene/icons/icons_panel_controller.h"
#include "meta/main_scene/icons/main_icon_controller.h"
#include "meta/main_scene/main_view.h"
#include "meta/main_scene/menu/main_menu_controller.h"
#include "meta/main_scene/open_level_task.h"
#include "meta/main_scene/overlays/loading_canvas_view.h"
#include "meta/main_scene/rewards/reward_claim_controller.h"
#include "meta/main_scene/rewards/reward_sprite_animation_player.h"
#include "meta/offers/offers_installer.h"
#include "meta/profile/profile_installer.h"
#if PEBBLEMOOR_DEVELOPER
#include "devtools/developer_panels_installer.h"
#endif
#include "ui/popups/popup_canvas_view.h"
#include "ui/popups/popup_provider.h"
#include "ui/widgets/in_game_notification_controller.h"

namespace Kelvo::Lumora::MainScene {

// Fills the scope of the scene "Main", which holds the town and the level. A feature adds one call at the end of
// `InstallBindings`; if it has layers of its own, it instantiates them under `GetNode()`.
class MainInstaller final : public SceneInstaller {
 public:
  void InstallBindings(Scope& scope) override {
    // Bound under its own class, so whoever needs it must ask for `MainView` itself.
    scope.BindInstance(Ref(_mainView.Get()));
    BindTasks(scope);
    BindLoadingScreens(scope);
    BindPopups(scope);
    BindHeader(scope);
    BindIcons(scope);
    BindMainMenu(scope);
    BindRewardAnimations(scope);

    Ui::InstallInGameNotifications(scope, GetNode());
    App::InstallEventWebCommands(scope);
    Popups::InstallMainPopups(scope);
    Shop::InstallShop(scope, GetNode());
    CarRace::InstallCarRace(scope);
    Cards::InstallCards(scope, GetNode());
    Journey::InstallJourney(scope);
    Knights::InstallKnightsChallenge(scope);
    Duel::InstallDuel(scope, GetNode());
    LadyBug::InstallLadyBug(scope, GetNode());
    Leaderboard::InstallLeaderboard(scope, GetNode());
    League::InstallLeague(scope);
    Offers::InstallOffers(scope);
    Profile::InstallProfile(scope, GetNode());
    LiveEvents::InstallLiveEvents(scope);
    Game::InstallLevelEndViews(scope, GetNode());
#if PEBBLEMOOR_DEVELOPER
    // Under the same condition as the include above, so other builds need neither the header nor
    // the call.
    Devtools::InstallDeveloperPanels(scope, GetNode());
#endif
  }

 private:
  void BindTasks(Scope& scope) {
    // Both tasks are bound without an interface, so a user names the class itself.
    scope.Bind<OpenLevelTask>().Export();
    scope.Bind<CloseLevelTask>().Export();
  }

  void BindLoadingScreens(Scope& scope) {
    // The one binding of this group that is not exported, unlike the controller and the loading
    // canvas below.
    scope.BindInstance<ILevelLoadingView>(Ref(_levelLoadingView.Get()));
    scope.Bind<LevelLoadingController>().Export();
    // The view itself serves as the `ILoadingViewController`; there is no controller between them.
    scope.BindInstance<ILoadingViewController>(Ref(_loadingCanvasView.Get())).Export();
  }

  void BindPopups(Scope& scope) {
    // The popup canvas gets the loading canvas's node directly rather than through the scope, and
    // has it before it is bound.
    _popupCanvas->SetLoadingCanvas(_loadingCanvasView->GetNode());
    scope.BindInstance<Ui::IPopupCanvas>(Ref(_popupCanvas.Get())).Export();
    scope.Bind<Ui::PopupProvider, Ui::IPopupProvider>().Export();
  }

  void BindHeader(Scope& scope) {
    // The same header is used by `InfiniteLifeModController`, which reaches the life counter
    // through this interface, and by `BindRewardAnimations`, which takes its elements from the
    // view directly.
    scope.BindInstance<IGameHeaderView>(Ref(_header.Get())).Export();
    // Bound by its class and not exported, unlike the two header controllers below.
    scope.Bind<GameHeaderViewModel>();
    scope.Bind<GameHeaderController, IGameHeaderController>().Export();
    scope.Bind<InfiniteLifeModController, IInfiniteLifeController>().Export();
  }

  void BindIcons(Scope& scope) {
    // `MainIconController` injects this view by its class, so binding it under an interface alone
    // would leave that injection without a match. Features go through `IMainIconController`
    // instead.
    scope.BindInstance(Ref(_mainIconView.Get()));
    scope.Bind<MainIconController, IMainIconController>().Export();
    // `MainIconController` asks this manager for new durations before each show, and the icons'
    // controllers register with it through the interface.
    scope.Bind<IconScoreAnimationManager, IIconScoreAnimationManager>().Export();
    scope.BindInstance<IFooterIconsView>(Ref(_footer.Get())).Export();
    scope.Bind<FooterIconsController, IFooterIconsController>().Export();
    // Depends on the icon and footer controllers bound above, which it injects by their
    // interfaces.
    scope.Bind<IconsPanelController, IIconsPanelController>().Export();
  }

  void BindMainMenu(Scope& scope) {
    // Bound by its class, while the menu's controller below is offered through its interface.
    scope.BindInstance(Ref(_mainMenuParentView.Get()));
    scope.Bind<MainMenuController, IMainMenuController>().Export();
  }

  void BindRewardAnimations(Scope& scope) {
    // Passes the addresses of four header elements, which still belong to the header. `Element` is
    // called during the installation, so the header must be able to give out its elements by then.
    Game::LumoraParticleSystem::Install(scope, GetNode(),
                                        {.coinView = &_header->Element(HeaderViewType::Coin),
                                         .lifeView = &_header->Element(HeaderViewType::Life),
                                         .starView = &_header->Element(HeaderViewType::Star),
                                         .menuButtonView = &_header->Element(HeaderViewType::Menu)});
    scope.Bind<RewardClaimController, IRewardClaimController>().Export();
    // The player is one of the scene's own views, so it is bound as an instance and not by class.
    scope.BindInstance<IRewardSpriteAnimationPlayer>(Ref(_rewardSprites.Get())).Export();
  }

  // All but the first are looked up by name, so a renamed node in the scene needs the same change
  // here. The helpers above hand these views to the scope and create none themselves.
  Child<MainView> _mainView{this};
  Child<GameHeaderView> _header{this, "Header"};
  Child<MainIconView> _mainIconView{this, "EventIcons"};
  Child<FooterIconsView> _footer{this, "Footer"};
  Child<MainMenuParentView> _mainMenuParentView{this, "MenuHolder"};
  Child<RewardSpriteAnimationPlayer> _rewardSprites{this, "RewardSprites"};
  Child<LevelLoadingView> _levelLoadingView{this, "LevelLoading"};
  Child<LoadingCanvasView> _loadingCanvasView{this, "LoadingCanvas"};
  Child<Ui::PopupCanvasView> _popupCanvas{this, "PopupCanvas"};
};

namespace {

// Stands at namespace scope, so it is constructed without a call from elsewhere.
const ViewRegistration<MainInstaller> Registration;

}  // namespace

}  // namespace Kelvo::Lumora::MainScene
