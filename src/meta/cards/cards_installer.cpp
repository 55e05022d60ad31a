/*
 * Binds the card collection into two scopes. `InstallCardsRoot` fills the root scope with the
 * data, server commands and controllers that do not depend on a scene; `InstallCards` adds the
 * main scene's layers, tasks and icon. The small classes at the top join the collection to the
 * rest of the game through interfaces for level progress, the main menu and the shop. They have
 * the root's objects injected, so the root's bindings must be in place before these classes are
 * used.
 */
#include "meta/cards/cards_installer.h"

#include "app/shop/i_shop_offers.h"
#include "board/session/i_level_lifecycle.h"
#include "engine/runtime/scope.h"
#include "engine/scene/templates.h"
#include "meta/cards/card_cache.h"
#include "meta/cards/controller/card_collection_icon_controller.h"
#include "meta/cards/controller/card_collection_project_controller.h"
#include "meta/cards/controller/card_pack_open_animation_controller.h"
#include "meta/cards/controller/card_reward_controller.h"
#include "meta/cards/controller/i_card_pack_open_animation_controller.h"
#include "meta/cards/controller/late_card_pack_opener.h"
#include "meta/cards/controller/open_scene_task.h"
#include "meta/cards/controller/pending_trade_controller.h"
#include "meta/cards/controller/set_complete_controller.h"
#include "meta/cards/i_buy_shop_card_pack_task.h"
#include "meta/cards/i_card_collection_analytics.h"
#include "meta/cards/i_card_content_gate.h"
#include "meta/cards/i_card_reward_controller.h"
#include "meta/cards/i_open_scene_task.h"
#include "meta/cards/model/card_collection_model.h"
#include "meta/cards/model/trade_with_system_model.h"
#include "meta/cards/network/card_collection_commands.h"
#include "meta/cards/network/card_collection_interactor.h"
#include "meta/cards/tutorial/card_collection_tutorial.h"
#include "meta/cards/view/card_content_provider.h"
#include "meta/cards/view/card_pack_animation.h"
#include "meta/cards/view/gift_box_open_animation.h"
#include "meta/cards/view/set_complete_view.h"
#include "meta/main_scene/i_footer_icons_controller.h"
#include "meta/main_scene/i_loading_view_controller.h"
#include "meta/main_scene/i_main_menu_item.h"

namespace Kelvo::Lumora::Cards {
namespace {

// Every book keeps the player's level.
class CardCollectionLevelProgress final : public Object, public Game::ILevelLifecycle {
 public:
  std::string_view LifecycleName() const override { return "CardCollection"; }
  // The level is passed on as it comes, with no check whether it changed.
  void OnLevelAdvanced(int nextLevel) override { _cards->UpdatePlayerLevel(nextLevel); }

 private:
  Inject<CardCollectionModel> _cards{this};
};

// The collection opens only once its content is there; otherwise the gate tells the player why.
class CardCollectionMenuEntry final : public Object, public MainScene::IMainMenuEntry {
 public:
  MainScene::MenuEntry Entry() const override { return MainScene::MenuEntry::CardCollection; }
  // Runs in a fixed order: the content gate, then the scene, then the analytics. A refusal by the
  // gate ends it before anything is opened or logged. The menu's callback is not used.
  Task<> ShowInternalFromMenu(std::function<void()>) override {
    if (!co_await _content->CardContentAvailable(/*showNetworkPopupInternal=*/true, _loading.Get())) co_return;
    // Logged only when the task reports that the scene opened, so a failed attempt does not count
    // as a visit.
    if (co_await _openScene->ExecuteOpenScene("CardCollection"))
      _analytics->LogEventCollectionOpen(CollectionOpenLocation::Menu);
  }

 private:
  Inject<ICardContentGate> _content{this};
  Inject<IOpenSceneTask> _openScene{this};
  Inject<ICardCollectionAnalytics> _analytics{this};
  Inject<MainScene::ILoadingViewController> _loading{this};
};

// The shop's card packs, which the server opens. A pack whose reply comes after the shop has given up waiting for it
// is the player's all the same, so it opens, with the books it completes, once the player is back where packs open.
class CardPackShopSeller final : public Object, public Shop::IShopCardPackSeller {
 public:
  // A pack can come back in two ways: through the returned task while the shop still waits, or
  // through the callback once it has given up.
  Task<std::optional<Shop::RewardBaseModel>> BuyCardPack(Shop::PMCardPackPurchaseItem item) override {
    // The callback may run after this seller is gone, since it belongs to the main scene. The weak
    // reference is then empty and the callback does nothing, where a plain `this` would dangle.
    return _buy->Execute(std::move(item), [self = Weak(this)](const Shop::RewardBaseModel& pack) {
      if (self) self->OpenLatePack(pack);
    });
  }
  void OnCardPackSold(const Shop::RewardBaseModel& pack, std::string_view location) override {
    _analytics->LogPossibleCardPackWin({pack}, location);
  }

 private:
  void OpenLatePack(const Shop::RewardBaseModel& pack) {
    // The late pack is reported here with the shop as its location, because the shop is no longer
    // waiting to do so itself.
    OnCardPackSold(pack, PackWinLocation::Shop);
    _latePacks->Open({pack});
  }

  Inject<IBuyShopCardPackTask> _buy{this};
  Inject<ICardCollectionAnalytics> _analytics{this};
  Inject<LateCardPackOpener> _latePacks{this};
};

}  // namespace

void InstallCardsRoot(Scope& root) {
  root.Bind<TradeWithSystemModel>();
  root.Bind<CardCollectionDataProvider>();
  root.Bind<BookshelfCommand>();
  root.Bind<BuyShopCardPackCommand>();
  root.Bind<FetchTradeCornerCommand>();
  root.Bind<StartCardTradeForGiftBoxCommand>();
  root.Bind<FinishCardTradeWithSystemCommand>();
  root.Bind<BuyShopCardPackTask, IBuyShopCardPackTask>();
  root.Bind<CardTradeTasks>();
  root.Bind<CardCollectionInteractor>().Eager();
  // One binding under three types, so that the menu entry's content gate and the project
  // controller are the same object and share its state.
  root.Bind<CardCollectionProjectController, ICardCollectionProjectController, ICardContentGate>().Eager();
  root.Bind<CardRewardController, ICardRewardController>().Eager();
  root.Bind<PendingTradeController>().Eager();
  root.Bind<LateCardPackOpener>().Eager();
  root.Bind<UnlockCardCollectionPopupController>();
  root.Bind<CardContentProvider, ICardContentProvider>();
  // Needs no early start, as the cache does nothing until it is asked for a picture.
  root.Bind<CardCache>();
}

void InstallCards(Scope& main, Node& parent) {
  // An instance is bound, not a type, so this layer and the two below are created during the
  // install itself. Users of this one know it only by its interface.
  main.BindInstance<ICardPackAnimation>(Instantiate<CardPackAnimation>(parent, "CardPackAnimation", parent));
  main.Bind<CardPackOpenAnimationController, ICardPackOpenAnimationController>().Export();
  main.BindInstance(Instantiate<SetCompleteView>(parent, "SetCompleteView", parent)).Export();
  main.BindInstance(Instantiate<GiftBoxOpenAnimation>(parent, "GiftBoxOpenAnimation", parent)).Export();
  main.Bind<SetCompleteController, ISetCompleteController>().Eager().Export();
  main.Bind<OpenSceneTask, IOpenSceneTask>().Export();
  // Exported because it is needed outside the main scene's scope: the collection scene's own
  // controller leaves for "Town" by a scene switch.
  main.Bind<SwitchBetweenSceneTask, ISwitchBetweenSceneTask>().Export();
  main.Bind<CardCollectionIconController, MainScene::IFooterIconController>().Eager();
  main.Bind<CardPackShopSeller, Shop::IShopCardPackSeller>();
  // `ILevelLifecycle` is bound a second time below, for the tutorial controller; the two stand
  // side by side, and neither replaces the other.
  main.Bind<CardCollectionLevelProgress, Game::ILevelLifecycle>();
  main.Bind<CardCollectionMenuEntry, MainScene::IMainMenuEntry>();
  main.Bind<CardCollectionTutorialMainController, ICardCollectionTutorialMainController, LiveEvents::IEventIntro,
            Game::ILevelLifecycle>();
  // Given the same parent node under which the layers above were created.
  main.Bind<CardCollectionMainTutorialHelper>(Ref(&parent));
}

}  // namespace Kelvo::Lumora::Cards
